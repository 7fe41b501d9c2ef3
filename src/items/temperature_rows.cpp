/*
 * Carries a temperature-unit choice to the rows listed in the screen's profile. A row's label is
 * the record of the unit its box is in, so conversion starts from the old caption and changes
 * caption and value in one go. The click stores the choice first, then visits the rows,
 * relabelling them during a build and converting them otherwise.
 */
#include "items/temperature_rows.h"

#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/option_events.h"
#include "items/temperature_conversion.h"

namespace virdal {

namespace {

constexpr std::string_view kGroup = "01";

Label* UnitLabelOf(const ScreenState& screen, const ItemRow& row) {
  return ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex));
}

// Runs `step` in the order of the profile's keys and skips a key that has no row in the
// definition.
template <class Step>
void ForEachTemperatureRow(ScreenState& screen, Step step) {
  for (std::string_view key : ItemProfileOf(screen).temperature_rows.keys)
    if (const int row = FindItemRow(screen.Definition.Data, kGroup, key); row >= 0) step(row);
}

void RelabelRow(ScreenState& screen, int row, const std::string& unit) {
  if (Label* label = UnitLabelOf(screen, ItemRow(screen, row))) label->SetCaption(unit);
}

}  // namespace

void ApplyRowTemperatureUnit(ScreenState& screen, int number, const std::string& unit) {
  if (number < 0) return;
  const ItemRow row(screen, number);
  const TemperatureRows& rows = ItemProfileOf(screen).temperature_rows;
  const std::string& key = row.Field(DefinitionColumn::kItem);
  auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
  if (!box || !row.FieldIs(DefinitionColumn::kGroup, kGroup) || !IsOneOf(rows.keys, key)) return;
  Label* label = UnitLabelOf(screen, row);
  // Copied before the caption is overwritten, because nothing else here tells which unit the value
  // is in.
  const std::string shown_unit = label ? label->Caption() : std::string();
  if (label) label->SetCaption(unit);
  // A row without a label, or with one such as "%", keeps its value; a label has already taken the
  // new unit by then.
  if (!TemperatureUnitOf(shown_unit)) return;
  // `unit` has to be a temperature unit's text, since ConvertTemperature returns 0 for any other.
  // A box of "100" under "deg C" becomes 212 for "deg F".
  box->SetText(FormatShortestDecimal(ConvertTemperature(shown_unit, unit, LeadingNumber(box->Text()))));
  if (IsOneOf(rows.monitors, key))
    SetItemColors(screen, kItemGroup, row.Address().item, ItemColors::kReadOnlyBack, ItemColors::kNormalFore);
}

void TemperatureRowsUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index) {
  if (!ModelIsOneOf(screen, ItemProfileOf(screen).temperature_rows.models)) return;
  StoreOptionValue(screen, group, index);
  const std::string unit = TemperatureUnitCaption(screen, index);
  if (screen.ItemBuildRunning)
    ForEachTemperatureRow(screen, [&](int row) { RelabelRow(screen, row, unit); });
  else
    ForEachTemperatureRow(screen, [&](int row) { ApplyRowTemperatureUnit(screen, row, unit); });
}

}  // namespace virdal
