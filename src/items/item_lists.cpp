#include "items/item_lists.h"

#include <algorithm>

#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr std::string_view kModeFixed = "Y";
constexpr std::string_view kModeAllTypes = "N";
constexpr std::string_view kModeOfferedTypes = "$I10";
// An editable list box of an option section offers its entries.
constexpr std::string_view kModeWithList = "N";
constexpr std::string_view kOffered = "Y";
constexpr std::string_view kShownOnly = "N";
constexpr int kNameField = 1;

ComboBox* ComboOf(const ScreenState& screen, int combo) { return ItemControl<ComboBox>(screen, "Combo", combo); }

const ComboSection* ComboSectionOf(const ScreenState& screen, std::string_view key) {
  const auto& combos = ItemProfileOf(screen).combos;
  const auto found = std::find_if(combos.begin(), combos.end(), [&](const ComboSection& c) { return c.key == key; });
  return found == combos.end() ? nullptr : &*found;
}

// The box shows the first input type alone, whatever is stored.
void ShowFixedInputCombo(ComboBox& box, const TextTable& types) {
  const std::string& first = types.Cell(0, InputTypeField::kName);
  box.SetText(first);
  box.AddItem(first);
  ShowLocked(box);
}

void AddAllInputTypes(ComboBox& box, const TextTable& types) {
  for (int row = 0; row < types.rows(); ++row) box.AddItem(types.Cell(row, InputTypeField::kName));
  ShowLocked(box);
}

// A stored type marked fixed locks the box; otherwise it offers the types marked as offered.
void AddFlaggedInputTypes(const ScreenState& screen, ComboBox& box, const std::string& stored) {
  const TextTable& types = InputTypes(screen);
  if (types.Cell(InputTypeRowWithCode(screen, stored), InputTypeField::kOfferFlag) == "Y") {
    ShowLocked(box);
    return;
  }
  for (int row = 0; row < types.rows(); ++row)
    if (types.Cell(row, InputTypeField::kOfferFlag) == "N") box.AddItem(types.Cell(row, InputTypeField::kName));
}

}  // namespace

void FillItemCombo(ScreenState& screen, int row, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  box->Clear();
  const ComboSection* section = ComboSectionOf(screen, ItemRow(screen, row).Field(DefinitionColumn::kOptionKey));
  if (!section) return;
  const std::string text = ShowComboValue(screen, row, combo);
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
  }
}

std::string ShowComboValue(ScreenState& screen, int row, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return "";
  box->SetText(ItemRow(screen, row).Value());
  return box->Text();
}

void ApplyComboMode(ScreenState& screen, int number, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  ShowEditable(*box);
  const ItemRow row(screen, number);
  const std::string& mode = row.Field(DefinitionColumn::kDisplayOnly);
  const TextTable& types = InputTypes(screen);
  if (mode == kModeFixed) {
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
  if (mode == kModeFixed)
    ShowLocked(*box);
  else if (mode == kModeWithList)
    FillComboFromTable(screen, combo, section.key, section.column);
}

void AddRangeListItems(ScreenState& screen, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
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
    if (!name.empty() && (offer_column < 0 || table.Cell(row, offer_column) == kOffered)) box->AddItem(name);
  }
}

void ShowComboState(ScreenState& screen, int number, int combo) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  ShowEditable(*box);
  box->SetForeColor(ItemColors::kNormalFore);
  const ItemRow row(screen, number);
  if (row.ReadOnly()) {
    ShowLocked(*box);
    return;
  }
  const ComboSection* section = ComboSectionOf(screen, row.Field(DefinitionColumn::kOptionKey));
  if (!section || section->offer_column < 0) return;
  const TextTable& table = screen.Definition.Option(section->key);
  const int shown = FindOptionRow(table, box->Text(), kNameField);
  if (shown >= 0 && table.Cell(shown, section->offer_column) == kShownOnly) ShowLocked(*box);
}

void FillComboFromTable(ScreenState& screen, int combo, std::string_view section, int column) {
  ComboBox* box = ComboOf(screen, combo);
  if (!box) return;
  const TextTable& table = screen.Definition.Option(section);
  for (int row = table.first_row(); row < table.end_row(); ++row) box->AddItem(table.Cell(row, column));
}

}  // namespace virdal
