/*
 * Works out which unit belongs to a compact screen's input and output values, and keeps labels and
 * boxes in step with it. Unit texts come from the definition's type rows, with the chosen
 * temperature unit standing in where a type has none of its own. A change of temperature unit goes
 * through the affected rows one by one, using each label as the record of the unit its value is
 * in. The output scale boxes are handled apart, since the model decides whether they can be
 * edited.
 */
#include "items/compact_units.h"

#include <algorithm>
#include <optional>

#include "common/eeprom/model_families.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/input_kinds.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/temperature_conversion.h"

namespace virdal {

namespace {

// Placeholders in a definition row's unit column, replaced by CompactUnitText; a unit such as "mV"
// passes through unchanged.
constexpr std::string_view kInputUnitMarker = "$in";
constexpr std::string_view kOutputUnitMarker = "$ou";
constexpr std::string_view kOutputTypeSection = "$I11";
constexpr int kOutputUnitField = 5;
struct ScaleItem {
  std::string_view code;
  int item;
};
// Both forms of the number are needed: the box is looked up by the code text, the row by the
// number.
constexpr ScaleItem kOutputScaleItems[] = {{"12", 12}, {"13", 13}};

// The items a temperature unit change relabels and converts, in this order; the monitor values
// among them are read-only.
constexpr std::string_view kTemperatureItems[] = {"14", "15", "04", "07"};
constexpr std::string_view kMonitorItems[] = {"04", "07"};

// Relabels one item and converts its value from the unit its label showed.
void ApplyTemperatureUnit(ScreenState& screen, int number, const std::string& unit) {
  const ItemRow row(screen, number);
  auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
  // Without a box the row is left before its label is touched, so the label never changes alone.
  if (!box) return;
  std::string shown_unit;
  if (auto* label = ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex))) {
    // Read before it is overwritten, because the old caption is the only source here for the unit
    // to convert from.
    shown_unit = label->Caption();
    label->SetCaption(unit);
  }
  // From Celsius to Fahrenheit, "100" becomes "212". A label with any other unit, such as a
  // voltage, leaves the number alone.
  if (!screen.ItemBuildRunning && TemperatureUnitOf(shown_unit))
    box->SetText(FormatShortestDecimal(ConvertTemperature(shown_unit, unit, LeadingNumber(box->Text()))));
  const std::string& item = row.Field(DefinitionColumn::kItem);
  // Stands outside the conversion test, so the monitor values get their colours during an item
  // build too.
  if (IsOneOf(kMonitorItems, item))
    SetItemColors(screen, kItemGroup, row.Address().item, ItemColors::kReadOnlyBack, ItemColors::kNormalFore);
}

// One matching pattern is enough, and an empty list matches no model.
bool ModelMatchesOneOf(const ScreenState& screen, std::span<const std::string_view> patterns) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](std::string_view pattern) { return MatchesNamePattern(screen.DefFileName, pattern); });
}

}  // namespace

std::string GetCompactInputUnit(const ScreenState& screen) {
  if (ItemProfileOf(screen).input_types_by_kind) {
    const std::optional<std::string> kind_section = InputKindSection(screen);
    if (!kind_section) return "";
    // Such a kind has no type row to ask, so the stored input type is not looked at.
    if (!IsInputKindTypeSection(*kind_section)) return ChosenTemperatureUnit(screen);
  }
  const std::optional<std::string> unit = StoredInputTypeUnit(screen);
  if (!unit) return "";
  // No value means that the type was not found; an empty text means that it was found and is a
  // temperature type.
  return unit->empty() ? ChosenTemperatureUnit(screen) : *unit;
}

std::string GetCompactOutputUnit(const ScreenState& screen) {
  const TextTable& outputs = screen.Definition.Option(kOutputTypeSection);
  const int row = FindOptionRow(outputs, screen.Image.Value(kItemGroup, kOutputItem), CompactTypeField::kName);
  return row < 0 ? std::string() : outputs.Cell(row, kOutputUnitField);
}

std::string CompactUnitText(const ScreenState& screen, const std::string& unit_column) {
  if (unit_column == kInputUnitMarker) return GetCompactInputUnit(screen);
  if (unit_column == kOutputUnitMarker) return GetCompactOutputUnit(screen);
  return unit_column;
}

void ApplyScaleTemperatureUnit(ScreenState& screen, const std::string& unit) {
  for (std::string_view item : kTemperatureItems)
    if (const int row = FindItemRow(screen.Definition.Data, "01", item); row >= 0)
      ApplyTemperatureUnit(screen, row, unit);
}

void LockOutputScaleForModel(ScreenState& screen) {
  // With no output type stored, the boxes keep both their text and their lock state.
  if (screen.Image.Value(kItemGroup, kOutputItem).empty()) return;
  const bool locked = ModelMatchesOneOf(screen, ItemProfileOf(screen).output_scale_locked_models);
  for (const ScaleItem& scale : kOutputScaleItems) {
    auto* box = ItemControl<TextBox>(screen, "Text", GetItemTextIndex(screen.Definition.Data, "01", scale.code));
    if (!box) continue;
    ShowNumberWithoutRowUnit(screen, FindItemRowByNumber(screen, kItemGroup, scale.item), *box);
    // Set on each call in both directions, so a box locked earlier becomes editable again once the
    // model matches no pattern.
    if (locked)
      ShowLocked(*box);
    else
      ShowEditable(*box);
  }
}

}  // namespace virdal
