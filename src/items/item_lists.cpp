/*
 * Fills the list boxes of the item lines from the definition's option sections and sets their text
 * and lock. FillItemCombo is the main way in: it empties the box, finds the section by the row's
 * option key, shows the stored value's text and then adds the entries as the section's fill asks.
 * The routines that add entries do not clear the box, so a caller that uses one directly has to
 * clear it first, as SwitchInputKind does. The value image is only read here, except for a device
 * code turned into text during an UPLOAD.
 */
#include "items/item_lists.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"

#include "items/input_kinds.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr std::string_view kModeFixed = "Y";
// Same letter as kModeWithList: ApplyComboMode reads it for input types, FillOptionCombo for
// option sections.
constexpr std::string_view kModeAllTypes = "N";
constexpr std::string_view kModeOfferedTypes = "$I10";
// An editable list box of an option section offers its entries.
constexpr std::string_view kModeWithList = "N";
constexpr std::string_view kOffered = "Y";
constexpr std::string_view kShownOnly = "N";
constexpr int kNameField = 1;

ComboBox* ComboOf(const ScreenState& screen, int combo) { return ItemControl<ComboBox>(screen, "Combo", combo); }


// The box shows the first input type alone, whatever is stored.
void ShowFixedInputCombo(ComboBox& box, const TextTable& types) {
  const std::string& first = types.Cell(0, InputTypeField::kName);
  box.SetText(first);
  box.AddItem(first);
  ShowLocked(box);
}

// Lists the types whatever their offer flag, and locks the box all the same.
void AddAllInputTypes(ComboBox& box, const TextTable& types) {
  for (int row = 0; row < types.rows(); ++row) box.AddItem(types.Cell(row, InputTypeField::kName));
  ShowLocked(box);
}

// A stored type marked fixed locks the box; otherwise it offers the types marked as offered.
void AddFlaggedInputTypes(const ScreenState& screen, ComboBox& box, const std::string& stored) {
  const TextTable& types = InputTypes(screen);
  // This flag runs the other way round from kOffered: "Y" locks the box, and "N" puts a type on
  // the list.
  if (types.Cell(InputTypeRowWithCode(screen, stored), InputTypeField::kOfferFlag) == "Y") {
    ShowLocked(box);
    return;
  }
  for (int row = 0; row < types.rows(); ++row)
    if (types.Cell(row, InputTypeField::kOfferFlag) == "N") box.AddItem(types.Cell(row, InputTypeField::kName));
}


// The row of the section that the stored value names, by the section's rule; -1 for none.
int ChosenRow(const TextTable& table, const ComboSection& section, const std::string& value) {
  if (section.text == ComboText::kRowOfCode) return FindOptionRow(table, value, kNameField);
  const std::optional<double> number =
      FindLeadingNumber(section.text == ComboText::kRowOfFirstPartNumber ? FirstToken(value) : value);
  // With rows 0 to 4, "3" gives row 3, while "3.5" and "12" give -1. The range is tested on the
  // double, because casting one that does not fit an int is undefined.
  if (!number || *number != std::floor(*number) || *number < table.first_row() || *number >= table.end_row())
    return -1;
  return static_cast<int>(*number);
}

}  // namespace

int StoredChoiceRow(const ScreenState& screen, std::string_view key, const std::string& value) {
  if (value.empty()) return -1;
  const TextTable& table = screen.Definition.Option(key);
  // A name goes before a number: a stored "2" that is the name in row 5 gives 5, not 2.
  if (const int by_name = FindOptionRow(table, value, kNameField); by_name >= 0) return by_name;
  const ComboSection* section = ComboSectionOf(screen, key);
  // Other sections stop here: kRowOfCode would only repeat the name search, and the remaining
  // rules do not read a number as a row in this lookup.
  if (!section || section->text != ComboText::kRowOfFirstPartNumber) return -1;
  return ChosenRow(table, *section, value);
}

namespace {

// The shown column of the row the stored value names; a value naming no row shows "". An empty
// value leaves the emptied box as it is.
std::string ShowChosenRow(ScreenState& screen, int row, ComboBox& box, const ComboSection& section) {
  const std::string& value = ItemRow(screen, row).Value();
  if (value.empty()) return box.Text();
  const TextTable& table = screen.Definition.Option(section.key);
  const int chosen = ChosenRow(table, section, value);
  box.SetText(chosen < 0 ? std::string() : table.Cell(chosen, section.column));
  return box.Text();
}

// While an UPLOAD runs, the device's code that it stored for the screen's code list is turned into
// the list text the screen keeps; a code in no row stays, so nothing read is lost.
void ShowDeviceCodeAsText(ScreenState& screen, int number) {
  const DeviceCodeList* codes = ItemProfileOf(screen).device_code_list;
  const ItemRow row(screen, number);
  const ItemAddress address = row.Address();
  if (!codes || !screen.UploadRunning || address.item != codes->item || row.Value().empty()) return;
  const TextTable& table = screen.Definition.Option(codes->section);
  // Searched by the code column; the text column of the same row then replaces the code in the
  // image.
  const int found = FindOptionRow(table, row.Value(), codes->code_column);
  if (found >= 0) screen.Image.SetValue(address.group, address.item, table.Cell(found, codes->text_column));
}

// The type list shows the name of a type that narrows the list.
bool ChosenTypeNarrows(const ScreenState& screen, const TypeNarrowedList& list) {
  const ComboBox* types = ComboOf(screen, list.type_combo);
  if (!types) return false;
  const TextTable& table = screen.Definition.Option(list.type_section);
  // The types are counted from the table's first row, so type 0 is first_row(). A match in one of
  // the name columns is enough.
  for (int type : list.narrowing_types)
    for (int column : list.type_name_columns)
      if (types->Text() == table.Cell(table.first_row() + type, column)) return true;
  return false;
}

// The list of the section that the stored input kind names, where the screen lists one; none
// otherwise (the kind naming none, or naming no section with a list).
const ComboSection* SectionOfInputKind(const ScreenState& screen) {
  const std::optional<std::string> key = InputKindSection(screen);
  const ComboSection* section = key ? ComboSectionOf(screen, *key) : nullptr;
  // A section that itself refers to the input kind is refused, since it has no entries of its own
  // to list.
  return section && section->fill != ComboFill::kOfferedNamesOfInputKind ? section : nullptr;
}

}  // namespace

// The result points into the profile's own list; null means that the screen lists no such section.
const ComboSection* ComboSectionOf(const ScreenState& screen, std::string_view key) {
  const auto& combos = ItemProfileOf(screen).combos;
  const auto found = std::find_if(combos.begin(), combos.end(), [&](const ComboSection& c) { return c.key == key; });
  return found == combos.end() ? nullptr : &*found;
}

void FillItemCombo(ScreenState& screen, int row, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  // Clearing also empties the text, so it has to come before the stored value is shown.
  box->Clear();
  const ComboSection* section = ComboSectionOf(screen, ItemRow(screen, row).Field(DefinitionColumn::kOptionKey));
  // From here on the key, the text rule and the column are those of the kind's section, no longer
  // those of the row's.
  if (section && section->fill == ComboFill::kOfferedNamesOfInputKind) section = SectionOfInputKind(screen);
  if (!section) return;
  // The shown text is kept for the unit routines below, which choose the unit by it.
  const std::string text =
      section->text == ComboText::kAsStored ? ShowComboValue(screen, row, combo) : ShowChosenRow(screen, row, *box, *section);
  switch (section->fill) {
    case ComboFill::kInputTypes:
      ApplyComboMode(screen, row, combo);
      ShowInputTypeUnit(screen, text);
      break;
    case ComboFill::kRangeList:
      AddRangeListItems(screen, combo);
      ShowOutputUnitByType(screen, text);
      break;
    case ComboFill::kSectionColumn: FillComboFromTable(screen, combo, section->key, section->column); break;
    case ComboFill::kSectionColumnByMode: FillOptionCombo(screen, row, combo, *section); break;
    case ComboFill::kOfferedNames: AddOfferedNames(screen, combo, section->key, section->offer_column); break;
    case ComboFill::kRowsOfChosenType: AddRowsOfChosenType(screen, combo, *section); break;
    // Not reached: such a section was replaced above, or the routine has returned. The case keeps
    // the switch complete.
    case ComboFill::kOfferedNamesOfInputKind: break;
  }
}

std::string ShowComboValue(ScreenState& screen, int row, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return "";
  // Has to run before SetText, which reads the value from the image again and so shows the text
  // instead of the code.
  ShowDeviceCodeAsText(screen, row);
  box->SetText(ItemRow(screen, row).Value());
  return box->Text();
}

void AddRowsOfChosenType(ScreenState& screen, int combo, const ComboSection& section) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box || !section.by_type) return;
  const TextTable& table = screen.Definition.Option(section.key);
  if (!ChosenTypeNarrows(screen, *section.by_type)) {
    FillComboFromTable(screen, combo, section.key, section.column);
    return;
  }
  // The rows are offsets: with first_row() at 1, a narrowed row 2 adds table row 3.
  for (int row : section.by_type->narrowed_rows) box->AddItem(table.Cell(table.first_row() + row, section.column));
}

void ApplyComboMode(ScreenState& screen, int number, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  // Undoes a lock from an earlier fill. A mode that matches none of the three below leaves the box
  // editable and without entries.
  ShowEditable(*box);
  const ItemRow row(screen, number);
  const std::string& mode = row.Field(DefinitionColumn::kDisplayOnly);
  const TextTable& types = InputTypes(screen);
  if (mode == kModeFixed) {
    // Only the listed models show the first type; on others the box is locked with the text it
    // has.
    if (ModelIsOneOf(screen, ItemProfileOf(screen).fixed_input_models))
      ShowFixedInputCombo(*box, types);
    else
      ShowLocked(*box);
  } else if (mode == kModeAllTypes) {
    AddAllInputTypes(*box, types);
  } else if (mode == kModeOfferedTypes) {
    AddFlaggedInputTypes(screen, *box, row.Value());
  }
}

void FillOptionCombo(ScreenState& screen, int row, int combo, const ComboSection& section) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  ShowEditable(*box);
  box->SetForeColor(ItemColors::kNormalFore);
  const std::string& mode = ItemRow(screen, row).Field(DefinitionColumn::kDisplayOnly);
  // "Y" locks the box without entries, "N" fills it, and any other mode leaves it editable with
  // its text alone.
  if (mode == kModeFixed)
    ShowLocked(*box);
  else if (mode == kModeWithList)
    FillComboFromTable(screen, combo, section.key, section.column);
}

void AddRangeListItems(ScreenState& screen, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  // The type comes from the value image, so a new choice must be stored first. Two results add no
  // entries: kRangeLists leaves the box editable, and 0 locks it.
  const int list = RangeListOfInputType(screen, screen.Image.Value(kItemGroup, kInputTypeItem));
  ShowEditable(*box);
  if (list == kRangeLists) return;
  if (list == 0) {
    ShowLocked(*box);
    return;
  }
  for (int entry = 0; entry < kRangeEntries; ++entry) box->AddItem(RangeEntry(screen, list, entry));
}

void AddOfferedNames(ScreenState& screen, int combo, std::string_view section, int offer_column) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  const TextTable& table = screen.Definition.Option(section);
  for (int row = table.first_row(); row < table.end_row(); ++row) {
    const std::string& name = table.Cell(row, kNameField);
    // A negative offer_column means that the section has no such flag, and then each row with a
    // name is offered.
    if (!name.empty() && (offer_column < 0 || table.Cell(row, offer_column) == kOffered)) box->AddItem(name);
  }
}

void ShowComboState(ScreenState& screen, int number, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  ShowEditable(*box);
  box->SetForeColor(ItemColors::kNormalFore);
  const ItemRow row(screen, number);
  // A read-only row is locked before the profile is looked at, so this holds for every kind of
  // combo state.
  if (row.ReadOnly()) {
    ShowLocked(*box);
    return;
  }
  if (ItemProfileOf(screen).combo_state != ComboState::kByRowAndShownName) return;
  const ComboSection* section = ComboSectionOf(screen, row.Field(DefinitionColumn::kOptionKey));
  if (!section || section->fill != ComboFill::kOfferedNames || section->offer_column < 0) return;
  const TextTable& table = screen.Definition.Option(section->key);
  // Judged by the text in the box, not by the stored value, so the text must be set before this
  // runs. A name in no row leaves the box editable.
  const int shown = FindOptionRow(table, box->Text(), kNameField);
  if (shown >= 0 && table.Cell(shown, section->offer_column) == kShownOnly) ShowLocked(*box);
}

void FillComboFromTable(ScreenState& screen, int combo, std::string_view section, int column) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  const TextTable& table = screen.Definition.Option(section);
  // Unlike AddOfferedNames this adds blank cells too, so in a box that was empty, entry 0 is the
  // section's first row and the order matches the table.
  for (int row = table.first_row(); row < table.end_row(); ++row) box->AddItem(table.Cell(row, column));
}

}  // namespace virdal
