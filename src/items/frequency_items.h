#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The value boxes of the screens whose stored values carry their unit (ValueText::kNumberWithUnit):
// the box shows the number, the row's unit label and unit list box (`cbo_unit`) the unit, and an
// edit joins number and unit again. A stored value is shown as it is; no scaling between units
// happens on the screen.

// How a row whose unit column is a placeholder ("$in", "$ou") is treated: as a unit like any other,
// or as a row whose box shows, and whose edits store, the number alone.
enum class UnitPlaceholders { kAsUnits, kNumberAlone };

// Shows the row's stored value in value box `text_box`: with a unit column, the value's unit goes
// into the unit label and list box and the box shows the value without it (or the whole value when
// it does not end in that unit); without one, the value as stored, so that a unit a file put after
// a number ("1000kHz" for a display scale, a tag) shows, as CHECK judges it and DOWNLOAD sends it.
void ShowFrequencyValue(ScreenState& screen, int row, int text_box, UnitPlaceholders placeholders);

// The unit to append to the row's number: the unit column, trimmed; on a row in "Hz" with a unit
// list box, that box's text, trimmed, where "Hz" is written " Hz".
std::string ApplyUnitToValue(const ScreenState& screen, int row);

// What an edit stores for the box's text: its numeric head joined with ApplyUnitToValue (alone on
// a placeholder row where those store the number alone); the text itself for an empty text, a row
// without unit, or a text that begins with no number.
std::string ValueWithUnit(const ScreenState& screen, int row, const std::string& text, UnitPlaceholders placeholders);

// Unit list box `unit_list` was clicked: the row's value box text, as it stands, joined with the
// chosen unit (" Hz" with a blank) is stored; an empty box stores "". The number is not converted.
// A list box that no row names is ignored.
void cbo_unit_Click(ScreenState& screen, int unit_list);

// A typed letter a to z becomes its capital; other keys pass unchanged.
void Text_KeyPress(int& key);

}  // namespace virdal
