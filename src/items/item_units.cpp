/*
 * Works out the unit text of an item row, writes it into unit labels and list boxes, and takes it
 * off stored values again. RowUnit is the core: it resolves placeholders first and the profile's
 * kind of marker second, and the labelling, typed-unit and stored-unit code goes through it. The
 * functions that follow a choice work the other way round, walking the definition rows by mark and
 * relabelling those that depend on the changed item. They rely on the value image, the profile and
 * the controls, so a choice has to be stored, and the range list box filled, before they run.
 */
#include "items/item_units.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "items/compact_units.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/type_units.h"
#include "items/universal_input_units.h"

namespace virdal {

namespace {

constexpr std::string_view kTemperatureUnitMark = "Item21";
constexpr std::string_view kTemperatureUnitMarker = "$in";
// The column that marks the rows showing the temperature unit.
constexpr DefinitionColumn kTemperatureMarkColumn = DefinitionColumn::kValueForm;
// The range list whose last entry is in volts.
constexpr int kVoltRangeList = 2;
constexpr int kOutputUnitField = 2;

// Runs `label_of` on the unit label of every definition row whose column holds the mark.
void ForEachMarkedLabel(ScreenState& screen, DefinitionColumn column, std::string_view mark,
                        const std::function<void(Label&)>& label_of) {
  // Every definition row is visited in order, so when two marked rows name the same label, the
  // callback runs on it twice. Marked rows without a label control are passed over.
  for (int number = 0; number < DefinitionRows(screen); ++number) {
    const ItemRow row(screen, number);
    if (!row.FieldIs(column, mark)) continue;
    if (auto* label = ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex)))
      label_of(*label);
  }
}

// True when the range list box lists exactly the entries of the volt range list.
bool RangeBoxListsVoltRanges(const ScreenState& screen) {
  // The box is recognised by its contents: its first five entries must equal those of the volt
  // list in the same order. A screen without the box counts as not listing them.
  const auto* box = ItemControl<ComboBox>(screen, "Combo", ItemProfileOf(screen).range_combo);
  if (!box) return false;
  for (int entry = 0; entry < kRangeEntries; ++entry)
    if (box->List(entry) != RangeEntry(screen, kVoltRangeList, entry)) return false;
  return true;
}

Label* UnitLabelOf(const ScreenState& screen, const ItemRow& row) {
  return ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex));
}

ComboBox* UnitListOf(const ScreenState& screen, const ItemRow& row) {
  return ItemControl<ComboBox>(screen, kUnitListArray, row.ControlIndex(DefinitionColumn::kUnitComboIndex));
}


// The screen's placeholder that the row's unit column holds; nullptr when it holds none.
const UnitPlaceholder* PlaceholderOf(const ScreenState& screen, std::string_view unit) {
  // The marker must equal the unit column exactly, blanks included, and the first match in the
  // profile's order wins.
  for (const UnitPlaceholder& placeholder : ItemProfileOf(screen).unit_placeholders)
    if (placeholder.marker == unit) return &placeholder;
  return nullptr;
}

// The unit a placeholder stands for; nothing when the unit is none of the screen's placeholders.
std::optional<std::string> PlaceholderUnit(const ScreenState& screen, const std::string& unit) {
  const UnitPlaceholder* placeholder = PlaceholderOf(screen, unit);
  if (!placeholder) return std::nullopt;
  const std::string& stored = screen.Image.Value(kItemGroup, placeholder->item);
  const TextTable& section = screen.Definition.Option(placeholder->section);
  // The stored value picks the section row through match_column, and unit_column of that row is
  // the answer. With first_part set, only the first token of the stored value is searched for, so
  // the rest of a two-part value does not spoil the match.
  const int row = FindOptionRow(section, placeholder->first_part ? FirstToken(stored) : stored, placeholder->match_column);
  return section.Cell(row, placeholder->unit_column);
}

std::string RowUnit(const ScreenState& screen, const ItemRow& row) {
  const std::string& unit = row.Field(DefinitionColumn::kUnit);
  // Placeholders are tried before the profile's unit kind, so a unit text that is one of the
  // screen's placeholders never reaches the switch.
  if (std::optional<std::string> chosen = PlaceholderUnit(screen, unit)) return *chosen;
  switch (ItemProfileOf(screen).unit_column) {
    case UnitColumn::kLiteral:
    case UnitColumn::kWithUnitList: break;
    case UnitColumn::kTemperatureMarker:
      // On these screens only the "$in" marker is replaced by the chosen button's caption. Another
      // unit text leaves the switch and is returned as written.
      if (unit == kTemperatureUnitMarker) return ChosenTemperatureUnit(screen);
      break;
    case UnitColumn::kUniversalMarkers: return UniversalUnitText(screen, unit);
    case UnitColumn::kCompactMarkers: return CompactUnitText(screen, unit);
    case UnitColumn::kTypeMarkers: return TypeUnitText(screen, row.number());
  }
  return unit;
}

// The units a stored value of the row may carry after its number: the row's unit, and on a row whose
// unit a placeholder stands for, every unit the placeholder's section holds, since the device
// answers such a value in a unit of its own ("4.000mA" of an output scale after a voltage output
// was chosen).
std::vector<std::string> StoredUnitsOf(const ScreenState& screen, const ItemRow& row) {
  std::vector<std::string> units;
  // Trims before comparing, so that "mA" and "mA " count as one unit, and drops empty texts. An
  // empty unit in the list would stand for no unit at all.
  const auto add = [&units](const std::string& unit) {
    const std::string trimmed = TrimBlanks(unit);
    if (!trimmed.empty() && std::ranges::find(units, trimmed) == units.end()) units.push_back(trimmed);
  };
  // The row's current unit goes in first, and the section's units follow in table order without
  // repeating it.
  add(RowUnit(screen, row));
  if (const UnitPlaceholder* placeholder = PlaceholderOf(screen, row.Field(DefinitionColumn::kUnit))) {
    const TextTable& section = screen.Definition.Option(placeholder->section);
    for (int option = section.first_row(); option < section.end_row(); ++option)
      add(section.Cell(option, placeholder->unit_column));
  }
  return units;
}

// A row with a unit shows it in its label (as written, or what its placeholder stands for), and
// shows its unit list box.
void ShowUnitWithList(ScreenState& screen, const ItemRow& row) {
  // A row without a unit is left exactly as it is: neither its label nor its list box is hidden
  // here.
  if (row.Field(DefinitionColumn::kUnit).empty()) return;
  if (Label* label = UnitLabelOf(screen, row)) ShowUnit(*label, RowUnit(screen, row));
  if (ComboBox* list = UnitListOf(screen, row)) list->SetVisible(true);
}

}  // namespace

bool ShowsTemperatureUnit(const ItemRow& row) { return row.FieldIs(kTemperatureMarkColumn, kTemperatureUnitMark); }

std::string TemperatureUnitCaption(const ScreenState& screen, int index) {
  const auto* button = ItemControl<OptionButton>(screen, kTemperatureUnitGroup, index);
  return button ? button->Caption() : std::string();
}

std::string ChosenTemperatureUnit(const ScreenState& screen) {
  // Buttons are tried from index 0 upwards and missing ones are skipped, so the lowest chosen
  // index decides.
  for (int index = 0; index < kTemperatureUnitButtons; ++index) {
    const auto* button = ItemControl<OptionButton>(screen, kTemperatureUnitGroup, index);
    if (button && button->Value()) return button->Caption();
  }
  return "";
}

void ShowUnit(Label& label, const std::string& unit) {
  label.SetVisible(true);
  label.SetCaption(unit);
}

void ShowInputTypeUnit(ScreenState& screen, std::string_view type_text) {
  const std::string unit = InputTypes(screen).Cell(InputTypeRowWithCode(screen, type_text), InputTypeField::kUnit);
  ForEachMarkedLabel(screen, DefinitionColumn::kUnitOptionKey, kInputTypeSection,
                     [&](Label& label) { ShowUnit(label, unit); });
}

void ShowOutputUnitByType(ScreenState& screen, std::string_view range_text) {
  // Under another range list nothing is written, and the labels keep the unit they had.
  if (!RangeBoxListsVoltRanges(screen)) return;
  // Entries are counted from 0, so the volt entry is kRangeEntries - 1 = 4. Texts equal to entries
  // 0 to 3 give "mV", and so does a text that is in no entry. Only the caption changes; a hidden
  // label stays hidden.
  const std::string unit = range_text == RangeEntry(screen, kVoltRangeList, kRangeEntries - 1) ? "V" : "mV";
  ForEachMarkedLabel(screen, DefinitionColumn::kUnitOptionKey, kInputTypeSection,
                     [&](Label& label) { label.SetCaption(unit); });
}

void ShowOutputUnitFromTable(ScreenState& screen, std::string_view section, std::string_view output_text) {
  const TextTable& outputs = screen.Definition.Option(section);
  // The name is compared exactly, with no trimming, and the first row holding it in field 1
  // supplies the unit. An unknown name leads to the end row, one past the last, and whatever Cell
  // gives there becomes the caption.
  const std::string unit = outputs.Cell(FirstRowHolding(outputs, output_text, 1), kOutputUnitField);
  ForEachMarkedLabel(screen, DefinitionColumn::kUnitOptionKey, section,
                     [&](Label& label) { label.SetCaption(unit); });
}

void ShowTempUnitOptions(ScreenState& screen, int chosen_index) {
  const std::string unit = TemperatureUnitCaption(screen, chosen_index);
  ForEachMarkedLabel(screen, kTemperatureMarkColumn, kTemperatureUnitMark, [&](Label& label) { ShowUnit(label, unit); });
}

void ShowUnitsOfChoice(ScreenState& screen, ItemAddress address, int combo) {
  // The type choices of those screens label their rows themselves (type_defaults.h).
  if (address.group != kItemGroup || ItemProfileOf(screen).unit_column == UnitColumn::kTypeMarkers) return;
  const std::string value = screen.Image.Value(kItemGroup, address.item);
  const auto& lists = ItemProfileOf(screen).output_unit_lists;
  // Both the combo and the item must match, since the same item can be chosen from different list
  // boxes with different output tables.
  const auto list = std::find_if(lists.begin(), lists.end(),
                                 [&](const OutputUnitList& l) { return l.combo == combo && l.item == address.item; });
  // The order of the cases matters. Item 10 always takes the input type's unit, and a listed
  // output box takes its table's unit. Only an item 11 choice from an unlisted box falls through
  // to the "V" or "mV" rule.
  if (address.item == kInputTypeItem)
    ShowInputTypeUnit(screen, value);
  else if (list != lists.end())
    ShowOutputUnitFromTable(screen, list->section, value);
  else if (address.item == kOutputItem)
    ShowOutputUnitByType(screen, value);
}

void SetItemUnitLabel(ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  // With unit lists the label is shown only for a row that has a unit. On other screens the label
  // is shown in any case, even with an empty caption.
  if (ItemProfileOf(screen).unit_column == UnitColumn::kWithUnitList)
    ShowUnitWithList(screen, row);
  else if (Label* label = UnitLabelOf(screen, row))
    ShowUnit(*label, RowUnit(screen, row));
  const FixedUnitCaption& fixed = ItemProfileOf(screen).fixed_unit_caption;
  // Written after the row's own unit, so that the fixed caption replaces it. A negative label
  // number in the profile switches this step off.
  if (fixed.label >= 0 && row.ControlIndex(DefinitionColumn::kUnitLabelIndex) == fixed.label)
    if (Label* label = UnitLabelOf(screen, row)) ShowUnit(*label, std::string(fixed.caption));
  const std::string_view section = ItemProfileOf(screen).output_unit_section;
  // This pass covers all rows marked with the section, not just row `number`, and comes last so
  // that the output's unit wins over the two captions written above.
  if (!section.empty()) ShowOutputUnitFromTable(screen, section, screen.Image.Value(kItemGroup, kOutputItem));
}

std::string GetRowUnitSpec(const ScreenState& screen, int row) {
  return TrimBlanks(ItemRow(screen, row).Field(DefinitionColumn::kUnit));
}

std::vector<std::string> TypedUnitsOf(const ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  const ComboBox* list = UnitListOf(screen, row);
  if (list && list->Visible()) return {};
  std::vector<std::string> units;
  // A row in "mA" accepts "mA" and "MA".
  if (const std::string unit = TrimBlanks(RowUnit(screen, row)); !unit.empty()) units = {unit, UpperCaseLetters(unit)};
  const Label* label = UnitLabelOf(screen, row);
  // The label can show another unit than the row's column, for example after a range choice
  // relabelled it, so its caption is accepted as well. A hidden label does not count.
  if (label && label->Visible() && !TrimBlanks(label->Caption()).empty()) units.push_back(TrimBlanks(label->Caption()));
  return units;
}

std::optional<std::string> NumberInRowForm(const ScreenState& screen, int number, std::string_view value) {
  // A negative number stands for no row and must be turned away before an ItemRow is built from
  // it.
  if (number < 0) return std::nullopt;
  const std::optional<TypedNumber> typed = ReadTypedNumber(value, StoredUnitsOf(screen, ItemRow(screen, number)));
  if (!typed) return std::nullopt;
  return typed->number;
}

void ShowNumberWithoutRowUnit(const ScreenState& screen, int row, TextBox& box) {
  const std::string shown = box.Text();
  // A text that NumberInRowForm does not accept is written back unchanged.
  box.SetText(NumberInRowForm(screen, row, shown).value_or(shown));
}

void SetItemUnitCaption(ScreenState& screen, const std::string& unit, int number) {
  const ItemRow row(screen, number);
  // Changes texts only. Unlike SetItemUnitLabel it takes the unit as given and leaves the
  // visibility of both controls alone.
  if (Label* label = UnitLabelOf(screen, row)) label->SetCaption(unit);
  if (ComboBox* list = UnitListOf(screen, row)) list->SetText(unit);
}

}  // namespace virdal
