/*
 * Finds the unit an item is shown in and converts the shown numbers when the temperature unit
 * changes. Types and their units come from the value image and the definition's option sections,
 * whereas conversion works on the text boxes. A box's unit label doubles as the record of the unit
 * its number is in, so ApplyInputTemperatureUnit converts first and sets the labels from the
 * current units afterwards.
 */
#include "items/universal_input_units.h"

#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/setpoint_units.h"
#include "items/temperature_conversion.h"

namespace virdal {

namespace {

constexpr std::string_view kGroup = "01";
constexpr int kTypeUnitField = 5;
constexpr std::string_view kOutputTypeSection = "$I11";

// The items converted as temperatures and as temperature differences.
constexpr std::string_view kTemperatureItems[] = {"14", "15", "26", "29", "04", "06", "07"};
constexpr std::string_view kDifferenceItems[] = {"27", "30"};
// The monitor values, read-only boxes that an edit leaves in the normal colours.
constexpr std::string_view kMonitorItems[] = {"04", "06", "07"};

// The order in which a unit change converts, then relabels, the items.
constexpr std::string_view kConvertedItems[] = {"14", "15", "04", "06", "07"};
// Kept apart from the items above because an alarm may hold its values in percent, which a change
// of temperature unit must not convert; ApplySetpointUnitLabels handles these.
constexpr std::string_view kAlarmItems[] = {"26", "29", "27", "30"};
constexpr std::string_view kRelabelledItems[] = {"14", "15", "26", "29", "27", "30", "04", "06", "07"};

int RowOfItem(const ScreenState& screen, std::string_view item) {
  return FindItemRow(screen.Definition.Data, kGroup, item);
}

// The stored input type is a thermocouple or an RTD.
bool InputIsTemperature(const ScreenState& screen) {
  const std::string& type = screen.Image.Value(kItemGroup, kInputTypeItem);
  return type.starts_with("Tc-") || type.starts_with("RB");
}

// The unit column of a type's row in a section; "" for a name the section does not hold.
std::string TypeUnit(const ScreenState& screen, std::string_view section, int item) {
  const TextTable& types = screen.Definition.Option(section);
  const int row = FindOptionRow(types, screen.Image.Value(kItemGroup, item), InputTypeField::kName);
  return row < 0 ? std::string() : types.Cell(row, kTypeUnitField);
}

}  // namespace

std::string GetInputUnit(const ScreenState& screen) {
  const std::string& type = screen.Image.Value(kItemGroup, kInputTypeItem);
  // Tested before the prefixes, so an "mV-" or "POT" name that the section does not hold also
  // gives "" and not a unit taken from its prefix.
  if (FindInputTypeRow(screen, type) < 0) return "";
  if (type.starts_with("mV-")) return TypeUnit(screen, kInputTypeSection, kInputTypeItem);
  if (type.starts_with("POT")) return "%";
  return ChosenTemperatureUnit(screen);
}

std::string GetOutputUnit(const ScreenState& screen) { return TypeUnit(screen, kOutputTypeSection, kOutputItem); }

std::string UniversalUnitText(const ScreenState& screen, const std::string& unit_column) {
  if (unit_column == "$in") return GetInputUnit(screen);
  if (unit_column == "$ou") return GetOutputUnit(screen);
  if (unit_column == "$inA1") return GetSetpointUnit(screen, 1);
  if (unit_column == "$inA2") return GetSetpointUnit(screen, 2);
  return unit_column;
}

// Changes nothing until the row, its box, its group, its item and the input type have all passed.
// The negative row is turned away first because an ItemRow is built from the number.
void ApplyTemperatureUnit(ScreenState& screen, int number, const std::string& unit) {
  if (number < 0) return;
  const ItemRow row(screen, number);
  auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
  const std::string& item = row.Field(DefinitionColumn::kItem);
  const bool difference = IsOneOf(kDifferenceItems, item);
  if (!box || !row.FieldIs(DefinitionColumn::kGroup, kGroup)) return;
  if ((!difference && !IsOneOf(kTemperatureItems, item)) || !InputIsTemperature(screen)) return;
  std::string shown_unit;
  if (auto* label = ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex))) {
    // The old caption must be read before the new one is written, since it is the only record here
    // of the unit to convert from.
    shown_unit = label->Caption();
    label->SetCaption(unit);
  }
  // A caption that is no temperature unit gives no starting point, so the number stays as it is
  // although the label has changed.
  if (TemperatureUnitOf(shown_unit)) {
    // A difference takes the factor but not the offset: from deg C to deg F a scale end of 100
    // becomes 212, while a hysteresis width of 10 becomes 18, not 50.
    const double value = LeadingNumber(box->Text());
    box->SetText(FormatNumber(difference ? ConvertTemperatureSpan(shown_unit, unit, value)
                                         : ConvertTemperature(shown_unit, unit, value)));
  }
  if (IsOneOf(kMonitorItems, item))
    SetItemColors(screen, kItemGroup, row.Address().item, ItemColors::kReadOnlyBack, ItemColors::kNormalFore);
}

void ApplyInputTemperatureUnit(ScreenState& screen, const std::string& unit) {
  if (!screen.ItemBuildRunning) {
    // An item without a row passes -1 on, which ApplyTemperatureUnit skips.
    for (std::string_view item : kConvertedItems) ApplyTemperatureUnit(screen, RowOfItem(screen, item), unit);
    for (std::string_view item : kAlarmItems) ApplySetpointUnitLabels(screen, item, unit);
  }
  // Runs during a build of the screen too, when no value is converted. It has to follow the
  // conversions, which still need the old captions.
  for (std::string_view item : kRelabelledItems)
    if (const int row = RowOfItem(screen, item); row >= 0) SetItemUnitLabel(screen, row);
}

}  // namespace virdal
