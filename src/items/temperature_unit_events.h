#pragma once

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The temperature-unit option group: a choice stores the device's unit item and changes the unit
// of the temperature values the screen shows, converting them so that they keep their meaning.

// The click of temperature-unit button `index`. While an UPLOAD runs it only clears UploadRunning.
// Otherwise it stores the button's value text and changes the unit of the rows the group's click
// names ("Item21" rows, the universal input's items: ApplyInputTemperatureUnit, or the screen's
// temperature rows on the models that convert: temperature_rows.h); a click that
// the item build raises, showing stored values in their stored unit, relabels those rows and
// converts nothing.
void optTempUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index);

// Relabels every row marked "Item21" with the unit of button `index` and converts its value from
// the unit its label showed: an empty box reads "0" first, and the result is a whole number (halves
// away from zero). On the temperature-input models a scale end that lies on the stored input
// type's limit is rounded inward, so that it stays inside the type's range. A row without a value
// box or a unit label is skipped; a label that shows no temperature unit keeps the row's value.
void ApplyTemperatureUnit(ScreenState& screen, int index);

// Chooses the first temperature-unit button captioned "deg C", which raises its click; nothing
// when no button is.
void SetTempUnitOption(ScreenState& screen);

}  // namespace virdal
