/*
 * Fits the screen to the input kind that a device reports. The reply text is looked up in one
 * option section to get the kind's name, the name picks a row of a fixed rule table, and the rule
 * is carried out on the definition's flags and on the visible controls. Both sides are changed
 * together: the flags steer later reading, showing and sending, while the controls change what the
 * user sees now.
 */
#include "transfer/input_kind.h"

#include <span>

#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"

namespace virdal {

namespace {

constexpr const char* kKindSection = "$I00";
constexpr int kTypeField = 1;
constexpr int kKindField = 2;
constexpr int kTableTab = 3;
constexpr const char* kNotUsed = "N";
constexpr std::string_view kBurnoutItem = "24";
// The input value the monitor shows, which some kinds do not have.
constexpr std::string_view kInputValueItem = "07";

// One row of the table below. The three switches cover what removing an item does not: single
// controls, and the tab.
struct KindRule {
  std::string_view kind;
  // Items the kind does not have: not read, not shown, not sent.
  std::span<const std::string_view> removed;
  // The item-number label of the burnout item goes too.
  bool hides_burnout_number;
  bool hides_input_value;
  bool disables_table_tab;
};

constexpr std::string_view kDcRemoved[] = {"21", "23", "24"};
constexpr std::string_view kThermocoupleRemoved[] = {"25"};
constexpr std::string_view kRtdRemoved[] = {"23", "25"};
constexpr std::string_view kPotentiometerRemoved[] = {"21", "23"};

// The values follow the field order of KindRule. For example "$I10RTD" loses items 23 and 25,
// keeps the burnout number, hides the input value and disables the tab.
constexpr KindRule kKindRules[] = {
    {"$I10DC", kDcRemoved, true, true, false},
    {"$I10TC", kThermocoupleRemoved, false, false, true},
    {"$I10RTD", kRtdRemoved, false, true, true},
    {"$I10PM", kPotentiometerRemoved, false, true, false},
};

// Gives null for a kind without a rule, including the "" of an unknown input type; the caller then
// leaves the screen alone.
const KindRule* RuleOfKind(std::string_view kind) {
  for (const KindRule& rule : kKindRules)
    if (rule.kind == kind) return &rule;
  return nullptr;
}

// The column's position depends on the screen's layout, so it is looked up for each write.
void SetField(ScreenState& screen, int row, DefinitionColumn column, const char* text) {
  screen.Definition.Data.SetCell(row, ColumnIndex(screen.Definition.Profile.layout, column), text);
}

// The row itself tells which element of the control array belongs to it. A control that is not
// found is passed over.
void HideControl(ScreenState& screen, int row, DefinitionColumn column, std::string_view array) {
  if (auto* control = ItemControl<Control>(screen, array, ItemRow(screen, row).ControlIndex(column)))
    control->SetVisible(false);
}

void RemoveItem(ScreenState& screen, int row) {
  for (DefinitionColumn column :
       {DefinitionColumn::kUpload, DefinitionColumn::kShown, DefinitionColumn::kDownloadCondition})
    SetField(screen, row, column, kNotUsed);
  HideControl(screen, row, DefinitionColumn::kFrameIndex, "Frame");
}

void HideInputValue(ScreenState& screen, int row) {
  // Only the shown flag changes. Unlike in RemoveItem, the upload and download flags keep their
  // values.
  SetField(screen, row, DefinitionColumn::kShown, kNotUsed);
  HideControl(screen, row, DefinitionColumn::kTextIndex, "Text");
  HideControl(screen, row, DefinitionColumn::kUnitLabelIndex, "lbl_unit");
  HideControl(screen, row, DefinitionColumn::kItemLabelIndex, "lbl_Item");
  HideControl(screen, row, DefinitionColumn::kTitleIndex, "Label");
}

// The tab goes off now and stays off when the lock gives the tabs back from their saved states.
void DisableTableTab(ScreenState& screen) {
  screen.Tabs().SetTabEnabled(kTableTab, false);
  screen.Definition.TabFlags.SetCell(0, kTableTab, "False");
}

}  // namespace

std::string InputKindOf(const ScreenState& screen, std::string_view input_type) {
  const TextTable& kinds = screen.Definition.Option(kKindSection);
  // A text without a row gives row -1, whose cell reads as "".
  return kinds.Cell(FindOptionRow(kinds, input_type, kTypeField), kKindField);
}

void ApplyInputTypeAfterUpload(ScreenState& screen, const std::string& type_reply) {
  const KindRule* rule = RuleOfKind(InputKindOf(screen, type_reply));
  if (!rule) return;
  for (std::string_view item : rule->removed)
    if (const int row = FindRowOfItemCode(screen, item); row >= 0) RemoveItem(screen, row);
  // Separate from the removal above, which hides the item's frame but not its number label. Of the
  // four kinds only "$I10DC" asks for this.
  if (const int row = FindRowOfItemCode(screen, kBurnoutItem); row >= 0 && rule->hides_burnout_number)
    HideControl(screen, row, DefinitionColumn::kItemLabelIndex, "lbl_Item");
  if (const int row = FindRowOfItemCode(screen, kInputValueItem); row >= 0 && rule->hides_input_value)
    HideInputValue(screen, row);
  if (rule->disables_table_tab) DisableTableTab(screen);
}

}  // namespace virdal
