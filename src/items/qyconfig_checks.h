#pragma once

#include "files/screen_state.h"
#include "linearizer/linearizer_table_check.h"

namespace virdal::QyConfigChecks {

// The CHECK rules of the first-generation screen. Which rules apply is chosen by the model's
// definition name. Every item is of group 1; values are read from the value image by their leading
// number. Each rule paints what it judges (item_validation.h) and returns true when all is valid.

// Runs every rule of the model, also after one has failed, with the progress bar at 5 before and at
// 10 after; the linearizer table is checked (through `table_checks`) when the model uses it or its
// linearizer tab flag is "True". True when everything passed.
bool ValidateAllItems(ScreenState& screen,
                      const LinearizerTableChecks& table_checks = ProgramLinearizerTableChecks());

// The input scale (items 14 and 15) of the temperature and voltage models; passes when either box
// is locked, and on every other model.
bool ValidateInputScale(ScreenState& screen);

// The scale must lie within the input type's limits in the shown temperature unit (the deg F and K
// limits rounded inwards to whole numbers) and span at least the type's least span. A stored type
// that is empty or unknown passes unpainted.
bool ValidateTemperatureScale(ScreenState& screen, double high, double low);

// Valid when (high - low) x 3 >= low; both scale items painted either way.
bool ValidateVoltageScale(ScreenState& screen, double high, double low);

// Items 19 and 20: 20 above 19, both within -299.99 to 299.99. Passes when either box is locked;
// fails unpainted when either value is empty.
bool ValidateFineAdjust(ScreenState& screen);

// The alarm items 24 to 30 that the model sends, in the order of the definition table; a locked
// item is skipped.
bool ValidateAlarmItems(ScreenState& screen);

// The item of the first definition row, in table order, of group 1 with a send slot and an item
// number above `item`; -1 when there is none.
int NextSendItemAfter(const ScreenState& screen, int item);

// One alarm item against its range on this model; an item without one passes unjudged.
bool CheckAlarmItem(ScreenState& screen, int item);

// The input scale within the limits of the chosen input range. A stored type not in "$I10", a type
// whose range list has no limits, and a range box text that is no range of the list pass unjudged;
// so do locked scale boxes and empty values.
bool ValidateScaleByRangeTable(ScreenState& screen);

// The range (item 11) must be one of the ranges its list box offers now: a range kept from another
// input type, or read from a file, names nothing the device measures with the type chosen. The box
// is painted inverted when it is not; a box that offers nothing, or a locked one, passes.
bool ValidateRangeChoice(ScreenState& screen);

// The model settings of QR, QH and QHC: when any item of the rule is locked, none is judged;
// otherwise every item with a value is judged against its range.
bool ValidateQRItems(ScreenState& screen);
bool ValidateQHItems(ScreenState& screen);
bool ValidateQHCItems(ScreenState& screen);

// QDE: item 13 within 0 to 100; for an output of "$I11QDE", item 18 rounded to a whole number
// (halves to even) within the output's range, and item 15 at most 1.5 times its limit. Passes
// when any of the three boxes is locked; empty values are not judged.
bool ValidateQDEItems(ScreenState& screen);

}  // namespace virdal::QyConfigChecks
