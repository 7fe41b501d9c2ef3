#include "items/fifth_input_type.h"

#include <algorithm>
#include <string>

#include "common/protocol/reply_filters.h"
#include "common/texts/captions.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

constexpr int kTypeCombo = 3;
constexpr int kRangeCombo = 2;
constexpr int kSensitivityCombo = 5;
constexpr const char* kTypeSection = "$I07";
constexpr const char* kRangeSection = "$I11";
constexpr const char* kSensitivitySection = "$I08";
constexpr int kTypeNameColumn = PickLanguage(3, 2);
constexpr int kCodeColumn = 1;
constexpr int kSensitivityNameColumn = 2;
// The fifth type, and the types whose sensitivity is fixed to one row.
constexpr int kFifthType = 4;
constexpr int kFixedSensitivityTypes[] = {0, 1, 3};
constexpr int kFirstSensitivity = 0;
constexpr int kFixedSensitivity = 4;
constexpr int kSensitivityItem = 8;
constexpr int kThresholdItem = 9;
constexpr const char* kFifthTypeThreshold = "0";
constexpr int kThresholdBox = 10;
constexpr int kThresholdFrame = 1;
constexpr const char* kThresholdStart = "cmdThresholdStart";
// What a choice of the input type empties.
constexpr int kEmptiedBoxes[] = {5, 6};
constexpr int kEmptiedUnitLabels[] = {5, 6};
constexpr int kEmptiedItems[] = {11, 14, 15};

ComboBox* ListOf(const ScreenState& screen, int combo) { return ItemControl<ComboBox>(screen, "Combo", combo); }
TextBox* ThresholdBox(const ScreenState& screen) { return ItemControl<TextBox>(screen, "Text", kThresholdBox); }

// The row of "$I07" whose name the type list shows; -1 for none.
int ShownTypeRow(const ScreenState& screen) {
  const ComboBox* types = ListOf(screen, kTypeCombo);
  return types ? FindOptionRow(screen.Definition.Option(kTypeSection), types->Text(), kTypeNameColumn) : -1;
}

const std::string& SensitivityCell(const ScreenState& screen, int row, int column) {
  const TextTable& section = screen.Definition.Option(kSensitivitySection);
  return section.Cell(section.first_row() + row, column);
}

void RefillList(ScreenState& screen, int combo, const char* key) {
  ComboBox* list = ListOf(screen, combo);
  const ComboSection* section = ComboSectionOf(screen, key);
  if (!list || !section) return;
  list->Clear();
  AddRowsOfChosenType(screen, combo, *section);
}

// The threshold's controls in use, or switched off with its box grey and disabled (a box the user
// cannot reach must not stop CHECK's blank test).
void UseThresholdControls(ScreenState& screen, bool in_use) {
  if (auto* frame = ItemControl<Frame>(screen, "Frame", kThresholdFrame)) frame->SetEnabled(in_use);
  if (auto* start = screen.form().FindControl(kThresholdStart)) start->SetEnabled(in_use);
  if (TextBox* box = ThresholdBox(screen)) {
    box->SetEnabled(in_use);
    box->SetBackColor(in_use ? ItemColors::kNormalBack : ItemColors::kReadOnlyBack);
  }
}

void UseSensitivityList(ScreenState& screen, bool in_use) {
  if (ComboBox* list = ListOf(screen, kSensitivityCombo)) {
    list->SetEnabled(in_use);
    list->SetBackColor(in_use ? ItemColors::kNormalBack : ItemColors::kReadOnlyBack);
  }
}

// A running threshold loop is ended by its own STOP before its controls go off: the user could not
// reach STOP afterwards, and the device would stay in programming mode.
void StopThresholdLoop(ScreenState& screen) {
  const auto loop = screen.LiveLoops.find(kThresholdStart);
  if (loop == screen.LiveLoops.end() || !loop->second.running || loop->second.stop) return;
  auto* start = screen.form().Find<CommandButton>(kThresholdStart);
  if (start && start->OnClick) start->OnClick(Cause::Code);
}

// The fifth type: the first sensitivity and a threshold of "0", both fixed, their controls off.
// The emptied box stores "" for its item, so the threshold is written after it.
void ApplyFifthTypeSettings(ScreenState& screen) {
  StopThresholdLoop(screen);
  screen.Image.SetValue(kItemGroup, kSensitivityItem,
                        TrimBlanks(SensitivityCell(screen, kFirstSensitivity, kCodeColumn)));
  if (ComboBox* list = ListOf(screen, kSensitivityCombo)) list->SetText("");
  UseSensitivityList(screen, false);
  if (TextBox* box = ThresholdBox(screen)) box->SetText("");
  screen.Image.SetValue(kItemGroup, kThresholdItem, kFifthTypeThreshold);
  UseThresholdControls(screen, false);
}

void ApplyOrdinaryTypeSettings(ScreenState& screen, int type_row) {
  ComboBox* list = ListOf(screen, kSensitivityCombo);
  const bool fixed = std::find(std::begin(kFixedSensitivityTypes), std::end(kFixedSensitivityTypes), type_row) !=
                     std::end(kFixedSensitivityTypes);
  if (fixed) {
    screen.Image.SetValue(kItemGroup, kSensitivityItem,
                          TrimBlanks(SensitivityCell(screen, kFixedSensitivity, kCodeColumn)));
    if (list) list->SetText(SensitivityCell(screen, kFixedSensitivity, kSensitivityNameColumn));
  } else if (list && list->Text().empty()) {
    screen.Image.SetValue(kItemGroup, kSensitivityItem, "");
  }
  UseSensitivityList(screen, true);
  UseThresholdControls(screen, true);
}

// The row of "$I07" counted from the section's first row.
int TypeIndex(const ScreenState& screen, int row) {
  return row < 0 ? -1 : row - screen.Definition.Option(kTypeSection).first_row();
}

}  // namespace

void InputTypeChosen(ScreenState& screen) {
  for (int box : kEmptiedBoxes)
    if (auto* text = ItemControl<TextBox>(screen, "Text", box)) text->SetText("");
  for (int label : kEmptiedUnitLabels)
    if (auto* unit = ItemControl<Label>(screen, "lbl_unit", label)) unit->SetCaption("");
  for (int item : kEmptiedItems) screen.Image.SetValue(kItemGroup, item, "");
  CheckInputType(screen);
}

void CheckInputType(ScreenState& screen) {
  RefillList(screen, kRangeCombo, kRangeSection);
  RefillList(screen, kSensitivityCombo, kSensitivitySection);
  const int type = TypeIndex(screen, ShownTypeRow(screen));
  if (type == kFifthType)
    ApplyFifthTypeSettings(screen);
  else
    ApplyOrdinaryTypeSettings(screen, type);
}

void ApplyUploadedInputType(ScreenState& screen) {
  if (TypeIndex(screen, ShownTypeRow(screen)) == kFifthType) ApplyFifthTypeSettings(screen);
}

}  // namespace virdal
