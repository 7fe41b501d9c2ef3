#include "items/input_kind_rules.h"

#include <array>
#include <optional>
#include <string_view>

#include "items/input_kinds.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/option_events.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

// Which controls of a kind's item the rule shows or hides.
enum class KindControls {
  kFrame,
  kFrameAndNumber,
  // Value box, unit label, number and title: a monitor value whose download column stays.
  kValueLine,
};

struct KindItem {
  std::string_view code;
  KindControls controls;
};

constexpr KindItem kKindItems[] = {
    {"21", KindControls::kFrame}, {"23", KindControls::kFrame},     {"24", KindControls::kFrameAndNumber},
    {"25", KindControls::kFrame}, {"07", KindControls::kValueLine},
};

struct InputKindRule {
  std::string_view section;
  // Per item of kKindItems, in its order.
  std::array<bool, std::size(kKindItems)> shown;
  bool resets_linearization;
};

constexpr InputKindRule kInputKindRules[] = {
    {"$I10DC", {false, false, false, true, false}, false},
    {"$I10TC", {true, true, true, false, true}, true},
    {"$I10RTD", {true, false, true, false, false}, true},
    {"$I10PM", {false, false, true, true, false}, false},
};

constexpr std::string_view kInputTypeCode = "10";
constexpr int kWithoutButton = 0;

void ShowNamed(const ScreenState& screen, std::string_view array, const ItemRow& row, DefinitionColumn column,
               bool shown) {
  if (auto* control = ItemControl<Control>(screen, array, row.ControlIndex(column))) control->SetVisible(shown);
}

void SetFlag(ScreenState& screen, int number, DefinitionColumn column, bool on) {
  screen.Definition.Data.SetCell(number, ColumnIndex(screen.Definition.Profile.layout, column), on ? "Y" : "N");
}

// An item whose value an UPLOAD of another kind did not read holds none, while its option group
// still shows the button chosen before: the value the screen shows is stored, so that DOWNLOAD
// writes what the user sees.
void StoreShownOption(ScreenState& screen, int number) {
  const ItemAddress address = ItemRow(screen, number).Address();
  if (address.group != kItemGroup || !screen.Image.Value(address.group, address.item).empty()) return;
  for (const OptionGroupProfile& group : ItemProfileOf(screen).option_groups) {
    if (group.item != address.item) continue;
    const std::string buttons(group.buttons);
    for (int index : screen.form().Indices(buttons))
      if (const auto* button = ItemControl<OptionButton>(screen, buttons, index); button && button->Value())
        StoreOptionValue(screen, group, index);
    return;
  }
}

void ShowKindItem(ScreenState& screen, int number, KindControls controls, bool shown) {
  const ItemRow row(screen, number);
  // An item the kind has is read, shown and sent again, also after an UPLOAD of a kind without it
  // took it off the screen.
  if (shown) SetFlag(screen, number, DefinitionColumn::kShown, true);
  if (controls == KindControls::kValueLine) {
    ShowNamed(screen, "Text", row, DefinitionColumn::kTextIndex, shown);
    ShowNamed(screen, "lbl_unit", row, DefinitionColumn::kUnitLabelIndex, shown);
    ShowNamed(screen, "lbl_Item", row, DefinitionColumn::kItemLabelIndex, shown);
    ShowNamed(screen, "Label", row, DefinitionColumn::kTitleIndex, shown);
    return;
  }
  ShowNamed(screen, "Frame", row, DefinitionColumn::kFrameIndex, shown);
  if (controls == KindControls::kFrameAndNumber)
    ShowNamed(screen, "lbl_Item", row, DefinitionColumn::kItemLabelIndex, shown);
  SetFlag(screen, number, DefinitionColumn::kDownloadCondition, shown);
  if (!shown) return;
  SetFlag(screen, number, DefinitionColumn::kUpload, true);
  StoreShownOption(screen, number);
}

void ResetLinearization(ScreenState& screen) {
  const std::string buttons(LinearizerProfileOf(screen.id()).option.buttons);
  if (auto* without = screen.form().Find<OptionButton>(buttons, kWithoutButton)) without->SetValue(true);
  Opt_Lnr_Click(screen, kWithoutButton);
}

}  // namespace

void SwitchInputKind(ScreenState& screen) {
  const std::string section = InputKindSection(screen).value_or("");
  if (const int row = FindRowOfItemCode(screen, kInputTypeCode); row >= 0) {
    const int combo = ItemRow(screen, row).ControlIndex(DefinitionColumn::kComboIndex);
    if (auto* list = ItemControl<ComboBox>(screen, "Combo", combo)) {
      list->Clear();
      if (IsInputKindTypeSection(section)) AddOfferedNames(screen, combo, section, CompactTypeField::kOffered);
    }
  }
  ApplyInputKindRule(screen, section);
}

void ApplyInputTypeAfterOpen(ScreenState& screen) { ApplyInputKindRule(screen, InputKindSection(screen).value_or("")); }

void ApplyInputKindRule(ScreenState& screen, const std::string& section) {
  for (const InputKindRule& rule : kInputKindRules) {
    if (rule.section != section) continue;
    for (std::size_t item = 0; item < std::size(kKindItems); ++item)
      if (const int row = FindRowOfItemCode(screen, kKindItems[item].code); row >= 0)
        ShowKindItem(screen, row, kKindItems[item].controls, rule.shown[item]);
    if (rule.resets_linearization) ResetLinearization(screen);
  }
}

}  // namespace virdal
