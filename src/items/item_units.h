#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/screen_state.h"
#include "items/item_rows.h"

namespace virdal {

// The unit labels (`lbl_unit`) of the item lines. A row's own label shows its unit column; rows
// marked in their unit-source column follow the chosen input type, output range or output, and
// rows marked "Item21" the chosen temperature unit. Later writes win, so a build leaves each label
// as the last row in build order set it.

// The option group of the temperature unit, a button per unit.
inline constexpr std::string_view kTemperatureUnitGroup = "optTempUnit";
inline constexpr int kTemperatureUnitButtons = 3;

// The rows whose unit follows the input type: the unit text of the type, shown.
void ShowInputTypeUnit(ScreenState& screen, std::string_view type_text);

// The same rows read "V" when the range list box holds the range list of title 2 and `range_text`
// is its fifth entry, "mV" for another entry of that list; under any other list they stay.
void ShowOutputUnitByType(ScreenState& screen, std::string_view range_text);

// The rows marked with an output table: the unit (field 2) of the output named `output_text`.
void ShowOutputUnitFromTable(ScreenState& screen, std::string_view section, std::string_view output_text);

// The rows marked "Item21": the caption of the temperature-unit button, shown.
void ShowTempUnitOptions(ScreenState& screen, int chosen_index);

// The row shows the temperature unit (it is marked "Item21").
bool ShowsTemperatureUnit(const ItemRow& row);

// The caption of temperature-unit button `index`; "" when the screen has no such button.
std::string TemperatureUnitCaption(const ScreenState& screen, int index);

// The caption of the first chosen temperature-unit button; "" when none is chosen.
std::string ChosenTemperatureUnit(const ScreenState& screen);

// Shows the label with the unit as its caption.
void ShowUnit(Label& label, const std::string& unit);

// The row's own unit label, then (where the screen has one) the output table's pass. On the screens
// whose rows have unit list boxes, only a row with a unit shows its label, with the unit as written,
// and its unit list box.
void SetItemUnitLabel(ScreenState& screen, int row);

// The units a list box's choice stored at `address` steers (group 1 only): the input type's unit
// for item 10; for an output chosen on one of the screen's output-unit lists that table's unit;
// for the output (item 11) chosen on another list "V" or "mV" by the range list.
void ShowUnitsOfChoice(ScreenState& screen, ItemAddress address, int combo);

// The unit list boxes (`cbo_unit`) beside the value boxes of the screens whose values keep their
// unit in the text.
inline constexpr std::string_view kUnitListArray = "cbo_unit";

// The row's unit: its unit column without blanks at either end; "" for none.
std::string GetRowUnitSpec(const ScreenState& screen, int row);

// The units the row's value box may hold after its number (ReadTypedNumber): none where a unit list
// box beside it holds the unit, which the box's own unit would contradict; otherwise the row's unit,
// as written and in the capitals the frequency screen types, and the unit its label shows.
std::vector<std::string> TypedUnitsOf(const ScreenState& screen, int row);

// The number a stored value holds in the row's form: the value without its unit where nothing
// but the row's unit (as its label shows it) follows the number (ReadTypedNumber), as the device
// answers it ("4.00 mA", "0.00deg C"); on a row whose unit a placeholder stands for, any unit the
// placeholder may stand for. Nothing for any other text ("1e2", "1 0", "20 kHz" on a row in mA),
// which a box then shows whole, so that CHECK judges what the value says.
std::optional<std::string> NumberInRowForm(const ScreenState& screen, int row, std::string_view value);

// The value a build has just shown in the row's box, shown again without the row's unit where it
// has one (NumberInRowForm); a text with anything else after its number stays whole. It is read from
// the box, not the value image, which the box's change may have given the number alone.
void ShowNumberWithoutRowUnit(const ScreenState& screen, int row, TextBox& box);

// Writes the unit into the row's unit label and unit list box, where it has them.
void SetItemUnitCaption(ScreenState& screen, const std::string& unit, int row);

}  // namespace virdal
