#include "items/item_screen.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <string>

#include "common/text/value_routines.h"
#include "common/texts/captions.h"
#include "items/compact_units.h"
#include "items/compact_values.h"
#include "items/frequency_items.h"
#include "items/input_kind_rules.h"
#include "items/input_kinds.h"
#include "items/item_events.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_state_rules.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/model_controls.h"
#include "items/option_groups.h"
#include "items/output_scale.h"
#include "items/range_pairs.h"
#include "items/table_tab.h"
#include "items/two_part_values.h"
#include "items/universal_input_rules.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

constexpr std::string_view kNeedless = "NEEDLESS";

// Marks the screen's build for the handlers its choices raise; restores the mark it found.
class ItemBuildScope {
 public:
  explicit ItemBuildScope(ScreenState& screen) : flag_(screen.ItemBuildRunning), before_(flag_) { flag_ = true; }
  ~ItemBuildScope() { flag_ = before_; }
  ItemBuildScope(const ItemBuildScope&) = delete;
  ItemBuildScope& operator=(const ItemBuildScope&) = delete;

 private:
  bool& flag_;
  bool before_;
};

void ShowLabel(ScreenState& screen, std::string_view array, const ItemRow& row, DefinitionColumn index,
               int caption_field) {
  if (auto* label = ItemControl<Label>(screen, array, row.ControlIndex(index)))
    ShowWithCaption(*label, screen.Definition.Data.Cell(row.number(), caption_field));
}

int TitleField(const ScreenState& screen) {
  const DefinitionLayout layout = screen.Definition.Profile.layout;
  return PickLanguage(ColumnIndex(layout, DefinitionColumn::kTitle),
                      ColumnIndex(layout, DefinitionColumn::kTitleSecondLanguage));
}

// The model rule that locks or frees a block of items by one item's value, on the models it
// names: the edit events' rule, run again so that the built boxes follow the stored value.
void RunItemStateRule(ScreenState& screen) {
  const ItemStateRuleUse& use = ItemProfileOf(screen).item_state_rule;
  if (ModelBeginsWithOneOf(screen, use.model_prefixes))
    ApplyItemStateRule(screen, screen.Image.Value(use.group, use.item));
}

// The controls every built row shows, hidden on the models that lack them.
void ShowRowControls(ScreenState& screen) {
  const ItemProfile& profile = ItemProfileOf(screen);
  const bool shown = !ModelIsOneOf(screen, profile.row_shown_controls_hidden_on);
  for (std::string_view name : profile.row_shown_controls)
    if (Control* control = screen.form().FindControl(std::string(name))) control->SetVisible(shown);
}

// The value box, list box, option group and unit label of a row.
void SetupRowControls(ScreenState& screen, int row) {
  SetupItemText(screen, row);
  SetupItemCombo(screen, row);
  SetupItemFrame(screen, row);
  SetItemUnitLabel(screen, row);
}

// Tells the front end which controls stand on the row's line, and as what.
void MarkRowLine(ScreenState& screen, int number) {
  static constexpr std::tuple<std::string_view, DefinitionColumn, LinePart> kParts[] = {
      {"lbl_Item", DefinitionColumn::kItemLabelIndex, LinePart::kNumber},
      {"Label", DefinitionColumn::kTitleIndex, LinePart::kCaption},
      {"Text", DefinitionColumn::kTextIndex, LinePart::kValue},
      {"Combo", DefinitionColumn::kComboIndex, LinePart::kValue},
      {"Frame", DefinitionColumn::kFrameIndex, LinePart::kValue},
      {"lbl_unit", DefinitionColumn::kUnitLabelIndex, LinePart::kUnit},
      {"cbo_unit", DefinitionColumn::kUnitComboIndex, LinePart::kUnit},
  };
  const ItemRow row(screen, number);
  for (const auto& [array, column, part] : kParts)
    if (Control* control = ItemControl<Control>(screen, array, row.ControlIndex(column)))
      control->SetLine({number, part});
}

void BuildRow(ScreenState& screen, int row) {
  ShowItemNumberLabel(screen, row);
  ShowItemTitleLabel(screen, row);
  SetupRowControls(screen, row);
  MarkRowLine(screen, row);
}

bool LockedByType(const ScreenState& screen, const TypeLock& lock) {
  const std::string& type = screen.Image.Value(kItemGroup, lock.type_item);
  const bool free_type = std::find(lock.free_types.begin(), lock.free_types.end(), type) != lock.free_types.end();
  return type.starts_with(lock.locked_prefix) && !free_type;
}

// The value box of a row of group 1 that a stored type locks gets the locked look.
void ApplyTypeLocks(ScreenState& screen, const ItemRow& row, TextBox& box) {
  if (!row.FieldIs(DefinitionColumn::kGroup, "01")) return;
  const std::string& item = row.Field(DefinitionColumn::kItem);
  for (const TypeLock& lock : ItemProfileOf(screen).type_locks)
    if (std::find(lock.items.begin(), lock.items.end(), item) != lock.items.end() && LockedByType(screen, lock))
      ShowLocked(box);
}

// The value box of the profile's unit-freed item: editable for an input type of that unit, locked
// for another type, left as the read-only column set it while the stored type is in no row.
void ApplyUnitFreedBox(const ScreenState& screen, const ItemRow& row, TextBox& box) {
  const UnitFreedBox& freed = ItemProfileOf(screen).unit_freed_box;
  if (freed.item.empty() || !row.FieldIs(DefinitionColumn::kGroup, "01")) return;
  if (!row.FieldIs(DefinitionColumn::kItem, freed.item)) return;
  const std::optional<std::string> unit = StoredInputTypeUnit(screen);
  if (!unit) return;
  if (*unit == freed.unit)
    ShowEditable(box);
  else
    ShowLocked(box);
}

// What the build sets after its rows: the controls the model decides, the output scale's lock,
// the table tab's RTD ranges.
void FinishBuild(ScreenState& screen) {
  const ItemProfile& profile = ItemProfileOf(screen);
  ApplyModelControls(screen);
  if (!profile.output_scale_locked_models.empty()) LockOutputScaleForModel(screen);
  if (profile.fills_rtd_range_list) FillRtdRangeList(screen);
}

// The definition column that names elements of an item array; none for an array no row names.
std::optional<DefinitionColumn> NamingColumn(std::string_view array) {
  static constexpr std::pair<std::string_view, DefinitionColumn> kNaming[] = {
      {"lbl_Item", DefinitionColumn::kItemLabelIndex}, {"Label", DefinitionColumn::kTitleIndex},
      {"Text", DefinitionColumn::kTextIndex},          {"Frame", DefinitionColumn::kFrameIndex},
      {"Combo", DefinitionColumn::kComboIndex},        {"lbl_unit", DefinitionColumn::kUnitLabelIndex},
  };
  for (const auto& [name, column] : kNaming)
    if (name == array) return column;
  return std::nullopt;
}

void HideItemControl(ScreenState& screen, const ItemArray& array, int index) {
  if (Control* control = ItemControl<Control>(screen, array.name, index)) {
    if (array.clears_caption) control->SetCaption("");
    control->SetVisible(false);
    control->SetLine({});
    std::erase(screen.HiddenUntilAModel, control);
  }
}

// The elements beyond the array's range that a row of the model being replaced names: its build
// may have shown them, and nothing else hides them before the next model is built.
void HideControlsNamedByRows(ScreenState& screen, const ItemArray& array) {
  const std::optional<DefinitionColumn> column = NamingColumn(array.name);
  if (!column) return;
  for (int row = 0; row < DefinitionRows(screen); ++row) {
    const int index = ItemRow(screen, row).ControlIndex(*column);
    if (index > array.last) HideItemControl(screen, array, index);
  }
}

// What the load hid and no model change has hidden since stands as designed once a model's rows
// are read; a definition that could not be read leaves the screen as before a model.
void ShowWhatStoodHiddenUntilAModel(ScreenState& screen) {
  if (screen.Definition.NotRead) return;
  for (Control* control : std::exchange(screen.HiddenUntilAModel, {})) control->SetVisible(true);
}

// The tab flags, where the screen's build applies them, and the tab the build keeps off.
void ApplyBuildTabFlags(ScreenState& screen) {
  const ItemProfile& profile = ItemProfileOf(screen);
  if (!profile.build_applies_tab_flags) return;
  ApplyTabFlagsAndTableTab(screen);
  if (profile.tab_off_after_flags >= 0) screen.Tabs().SetTabEnabled(profile.tab_off_after_flags, false);
}

// The boxes the screen shows without their unit while their deciding item holds a value. A box
// whose value has anything else after its number keeps it whole, as its row showed it.
void ShowUnitlessBoxes(ScreenState& screen) {
  const UnitlessBoxes* boxes = ItemProfileOf(screen).unitless_boxes;
  if (!boxes || screen.Image.Value(kItemGroup, boxes->when_item).empty()) return;
  for (int item : boxes->items) {
    auto* box = ItemControl<TextBox>(screen, "Text", ItemTextIndexByNumber(screen, kItemGroup, item));
    if (!box) return;
    ShowNumberWithoutRowUnit(screen, FindItemRowByNumber(screen, kItemGroup, item), *box);
  }
}


}  // namespace

void ShowFrameByValue(ScreenState& screen, const FrameByValue& rule) {
  const int row = FindItemRowByNumber(screen, kItemGroup, rule.frame_item);
  if (row < 0) return;
  if (auto* frame = ItemControl<Frame>(screen, "Frame", ItemRow(screen, row).ControlIndex(DefinitionColumn::kFrameIndex)))
    frame->SetVisible(screen.Image.Value(kItemGroup, rule.decider_item) == rule.value);
}

void ResetItemControls(ScreenState& screen) {
  HideItemControls(screen);
  ResetOptionGroups(screen);
}

void HideItemControls(ScreenState& screen) {
  for (const ItemArray& array : ItemProfileOf(screen).arrays) {
    for (int index = 0; index <= array.last; ++index) HideItemControl(screen, array, index);
    HideControlsNamedByRows(screen, array);
  }
}

void HideItemControlsBeforeAModel(ScreenState& screen) {
  if (!HasItemClearing(screen.id())) return;
  for (const ItemArray& array : ItemProfileOf(screen).arrays)
    for (int index : screen.form().Indices(array.name)) {
      Control* control = ItemControl<Control>(screen, array.name, index);
      if (!control || !control->Visible()) continue;
      control->SetVisible(false);
      screen.HiddenUntilAModel.push_back(control);
    }
}

void ResetOptionGroups(ScreenState& screen) {
  for (const OptionButtons& group : ItemProfileOf(screen).option_buttons)
    for (int index = 0; index <= group.last; ++index)
      if (auto* button = ItemControl<OptionButton>(screen, group.name, index)) {
        if (!group.keeps_choice) button->SetValue(false);
        button->SetEnabled(true);
      }
}

void BuildItemControls(ScreenState& screen) {
  const ItemBuildScope build(screen);
  ShowWhatStoodHiddenUntilAModel(screen);
  ApplyBuildTabFlags(screen);
  for (int row = 0; row < DefinitionRows(screen); ++row)
    if (ItemRow(screen, row).Shown()) BuildRow(screen, row);
  ShowUnitlessBoxes(screen);
  FinishBuild(screen);
}

void RefreshItemControls(ScreenState& screen, int row) {
  if (row < 0 || !ItemRow(screen, row).Shown()) return;
  const ItemBuildScope build(screen);
  SetupRowControls(screen, row);
}

void ShowItemNumberLabel(ScreenState& screen, int row) {
  ShowLabel(screen, "lbl_Item", ItemRow(screen, row), DefinitionColumn::kItemLabelIndex,
            ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kItemLabelCaption));
}

void ShowItemTitleLabel(ScreenState& screen, int row) {
  ShowLabel(screen, "Label", ItemRow(screen, row), DefinitionColumn::kTitleIndex, TitleField(screen));
}

void SetupItemText(ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  const int index = row.ControlIndex(DefinitionColumn::kTextIndex);
  if (auto* box = ItemControl<TextBox>(screen, "Text", index)) {
    box->SetFontName(kCaptionFontName);
    box->SetVisible(true);
    ShowEditable(*box);
    box->SetForeColor(ItemColors::kNormalFore);
    ShowItemTextValue(screen, number, index);
    if (row.ReadOnly())
      ShowLocked(*box);
    else
      RunItemStateRule(screen);
    ApplyTypeLocks(screen, row, *box);
    ApplyUnitFreedBox(screen, row, *box);
  }
  ShowRowControls(screen);
}

void ShowItemTextValue(ScreenState& screen, int row, int text_box) {
  auto* box = ItemControl<TextBox>(screen, "Text", text_box);
  if (!box) return;
  const ItemProfile& profile = ItemProfileOf(screen);
  switch (profile.value_text) {
    case ValueText::kAsStored: break;
    case ValueText::kRangePairs: box->SetText(RangePairBoxText(screen, row)); return;
    case ValueText::kNumberWithUnit: ShowFrequencyValue(screen, row, text_box, UnitPlaceholders::kAsUnits); return;
    case ValueText::kNumberWithUnitOrPlaceholder:
      ShowFrequencyValue(screen, row, text_box, UnitPlaceholders::kNumberAlone);
      return;
    case ValueText::kTwoPartItems: ShowTwoPartValue(screen, row, text_box); return;
    case ValueText::kNumericWithFineSpan: box->SetText(CompactShownValue(screen, row)); return;
  }
  const std::string value = ItemRow(screen, row).Value();
  if (profile.needless_locks_box && value == kNeedless) {
    box->SetText("");
    ShowLocked(*box);
    return;
  }
  box->SetText(value);
}

void SetupItemCombo(ScreenState& screen, int row) {
  const int index = ItemRow(screen, row).ControlIndex(DefinitionColumn::kComboIndex);
  auto* box = ItemControl<ComboBox>(screen, "Combo", index);
  if (!box) return;
  box->SetVisible(true);
  FillItemCombo(screen, row, index);
  if (ItemProfileOf(screen).combo_state != ComboState::kByList) ShowComboState(screen, row, index);
}

void SetupItemFrame(ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  auto* frame = ItemControl<Frame>(screen, "Frame", row.ControlIndex(DefinitionColumn::kFrameIndex));
  if (!frame) return;
  ShowWithCaption(*frame, screen.Definition.Data.Cell(number, TitleField(screen)));
  if (const FrameByValue* rule = ItemProfileOf(screen).frame_by_value) ShowFrameByValue(screen, *rule);
  SetupOptionGroup(screen, number);
}

bool RunItemStep(ScreenState& screen, ScreenStep step) {
  if (HasItemClearing(screen.id())) {
    switch (step) {
      case ScreenStep::ResetItemControls: ResetItemControls(screen); return true;
      case ScreenStep::HideItemControls: HideItemControls(screen); return true;
      case ScreenStep::ResetOptionGroups: ResetOptionGroups(screen); return true;
      default: break;
    }
  }
  if (!HasItemProfile(screen.id())) return false;
  switch (step) {
    case ScreenStep::BuildItemControls: BuildItemControls(screen); return true;
    case ScreenStep::ApplyLinearizerMode: ApplyLinearizerMode(screen); return true;
    case ScreenStep::RefreshTypeCombo: RefreshTypeCombo(screen); return true;
    case ScreenStep::ApplyTabFlagsAndTableTab: ApplyTabFlagsAndTableTab(screen); return true;
    case ScreenStep::ShowOutputScaleLabels: ShowOutputScaleLabels(screen); return true;
    case ScreenStep::ApplyInputTypeAfterOpen: ApplyInputTypeAfterOpen(screen); return true;
    default: return false;
  }
}

}  // namespace virdal
