#include "items/first_generation_rules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/text_sets.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/option_events.h"
#include "items/temperature_unit_events.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

// These two and every name beginning "QHW".
constexpr std::string_view kRangeListModels[] = {"QHY.def", "QN.def"};
constexpr std::string_view kRangeListModelPrefixes[] = {"QHW"};
constexpr std::string_view kQlbModel = "QLB.def";

constexpr std::string_view kNoFilter = "0:NO FILTER";
constexpr std::string_view kNeedless = "NEEDLESS";

constexpr int kScaleLowItem = 14;
constexpr int kScaleHighItem = 15;
constexpr int kTemperatureUnitItem = 21;
constexpr std::string_view kTemperatureUnitItemText = "21";
constexpr int kFirstFilteredItem = 24;
constexpr int kLastFilteredItem = 30;

// QLB's input types that are no temperature (straight, linearizer function, the two square-root
// types), and the one that uses the linearizer table.
constexpr std::string_view kQlbNonTemperatureCodes[] = {"11", "21", "41", "42"};
constexpr std::string_view kQlbLinearizerCode = "21";

// The models on which some input types leave three items unused.
struct ItemUseRule {
  std::string_view model;
  std::span<const std::string_view> unused_codes;
  std::array<int, 3> items;
};
constexpr std::string_view kQhUnusedCodes[] = {"1", "2"};
constexpr std::string_view kQhcUnusedCodes[] = {"1"};
constexpr ItemUseRule kItemUseRules[] = {
    {"QH.def", kQhUnusedCodes, {21, 24, 25}},
    {"QHC.def", kQhcUnusedCodes, {21, 25, 26}},
};

bool Is(ItemAddress address, int item) { return address.group == kItemGroup && address.item == item; }

const std::string& StoredInputType(const ScreenState& screen) {
  return screen.Image.Value(kItemGroup, kInputTypeItem);
}

// The code of the stored input type; none when "$I10" has no type of that name.
std::optional<std::string> StoredInputTypeCode(const ScreenState& screen) {
  const int row = FindInputTypeRow(screen, StoredInputType(screen));
  if (row < 0) return std::nullopt;
  return InputTypes(screen).Cell(row, InputTypeField::kCode);
}

// The range list of the stored input type, found as the build finds it; none when "$I10" has no
// such type or its key is no title.
std::optional<int> StoredTypeRangeList(const ScreenState& screen) {
  if (InputTypeRowWithCode(screen, StoredInputType(screen)) < 0) return std::nullopt;
  const int list = RangeListOfInputType(screen, StoredInputType(screen));
  if (list == kRangeLists) return std::nullopt;
  return list;
}

TextBox* ItemBox(const ScreenState& screen, int item) {
  return ItemControl<TextBox>(screen, "Text", ItemTextIndexByNumber(screen, kItemGroup, item));
}

// The frame of the temperature-unit group: the one of the first row of item "21".
Frame* TemperatureUnitFrame(const ScreenState& screen) {
  for (int number = 0; number < DefinitionRows(screen); ++number) {
    const ItemRow row(screen, number);
    if (row.FieldIs(DefinitionColumn::kItem, kTemperatureUnitItemText))
      return ItemControl<Frame>(screen, "Frame", row.ControlIndex(DefinitionColumn::kFrameIndex));
  }
  return nullptr;
}

// The range list box: the list box of the first row keyed "$I11" that has one; -1 when none has.
int RangeListCombo(const ScreenState& screen) {
  for (int number = 0; number < DefinitionRows(screen); ++number) {
    const ItemRow row(screen, number);
    const int combo = row.ControlIndex(DefinitionColumn::kComboIndex);
    if (row.FieldIs(DefinitionColumn::kOptionKey, kRangeListKey) && combo >= 0) return combo;
  }
  return -1;
}

void SetInputScale(ScreenState& screen, const std::string& low, const std::string& high) {
  screen.Image.SetValue(kItemGroup, kScaleLowItem, TrimBlanks(low));
  screen.Image.SetValue(kItemGroup, kScaleHighItem, TrimBlanks(high));
}

// The scale items take the limits of the input type that list box `combo` shows.
void SetScaleFromInputType(ScreenState& screen, int combo) {
  SetScaleFromType(screen, combo, kInputTypeSection, kScaleLowItem);
}

// The scale items take the limits of the range that list box `combo` shows, in the stored type's
// range list.
void SetScaleFromRangeTable(ScreenState& screen, int combo) {
  const std::optional<int> list = StoredTypeRangeList(screen);
  const auto* box = ItemControl<ComboBox>(screen, "Combo", combo);
  if (!list || !box) return;
  if (const std::optional<RangeEnds> ends = RangeListEnds(screen, *list, box->Text()))
    SetInputScale(screen, ends->low, ends->high);
}

// The scale item's box shows its stored value, editable, in the normal colours.
void RefreshInputScale(ScreenState& screen, int item) {
  TextBox* box = ItemBox(screen, item);
  if (!box) return;
  const std::string value = screen.Image.Value(kItemGroup, item);
  box->SetText(value);
  ShowEditable(*box);
  box->SetForeColor(ItemColors::kNormalFore);
}

void RefreshInputScale(ScreenState& screen) {
  RefreshInputScale(screen, kScaleLowItem);
  RefreshInputScale(screen, kScaleHighItem);
}

void EnableTemperatureUnitFrame(const ScreenState& screen, bool enabled) {
  if (Frame* frame = TemperatureUnitFrame(screen)) frame->SetEnabled(enabled);
}

// Marks an item unused: its box emptied and locked, its value "NEEDLESS".
void MarkItemUnused(ScreenState& screen, TextBox& box, int item) {
  box.SetText("");
  ShowLocked(box);
  screen.Image.SetValue(kItemGroup, item, std::string(kNeedless));
}

// The range list box follows the input type: it offers the type's range list and shows the stored
// range, or, for a type without one, is emptied and locked with the range.
void RefillRangeCombo(ScreenState& screen) {
  const std::optional<int> list = StoredTypeRangeList(screen);
  const int combo = RangeListCombo(screen);
  auto* box = ItemControl<ComboBox>(screen, "Combo", combo);
  if (!list || !box) return;
  box->Clear();
  if (*list == 0) screen.Image.SetValue(kItemGroup, kOutputItem, "");
  box->SetText(screen.Image.Value(kItemGroup, kOutputItem));
  AddRangeListItems(screen, combo);
}

void ApplyRangeListRules(ScreenState& screen, ItemAddress address) {
  if (IsRangeListModel(screen) && Is(address, kInputTypeItem)) RefillRangeCombo(screen);
}

// A new temperature type: the unit goes back to deg C (converting the shown temperatures), then the
// scale takes the type's limits in deg C.
void ApplyTemperatureInputRules(ScreenState& screen, ItemAddress address, int combo) {
  if (!ModelIsOneOf(screen, kTemperatureInputModels) || !Is(address, kInputTypeItem)) return;
  SetTempUnitOption(screen);
  SetScaleFromInputType(screen, combo);
  RefreshInputScale(screen);
  EnableTemperatureUnitFrame(screen, true);
}

void ApplyVoltageInputRules(ScreenState& screen, ItemAddress address, int combo) {
  if (!IsRangeListModel(screen) || !Is(address, kOutputItem)) return;
  SetScaleFromRangeTable(screen, combo);
  RefreshInputScale(screen);
}

// A unit item left "NEEDLESS" by a type without unit takes the chosen temperature-unit button's value
// when a type needs one again: its button is already chosen, and choosing it again raises no click.
void StoreChosenTemperatureUnit(ScreenState& screen) {
  if (screen.Image.Value(kItemGroup, kTemperatureUnitItem) != kNeedless) return;
  for (const OptionGroupProfile& group : ItemProfileOf(screen).option_groups) {
    if (group.buttons != kTemperatureUnitGroup) continue;
    for (int index = 0; index < kTemperatureUnitButtons; ++index) {
      const auto* button = ItemControl<OptionButton>(screen, kTemperatureUnitGroup, index);
      if (button && button->Value()) StoreOptionValue(screen, group, index);
    }
    return;
  }
}

// QLB: a type that is no temperature leaves the scale and the unit unused; the linearizer function
// alone uses the linearizer tab.
void UpdateQLBItemStates(ScreenState& screen, int combo) {
  const std::optional<std::string> code = StoredInputTypeCode(screen);
  TextBox* low = ItemBox(screen, kScaleLowItem);
  TextBox* high = ItemBox(screen, kScaleHighItem);
  if (!code || !low || !high) return;
  if (IsOneOf(kQlbNonTemperatureCodes, *code)) {
    MarkItemUnused(screen, *low, kScaleLowItem);
    MarkItemUnused(screen, *high, kScaleHighItem);
    EnableTemperatureUnitFrame(screen, false);
    screen.Image.SetValue(kItemGroup, kTemperatureUnitItem, std::string(kNeedless));
  } else {
    ShowEditable(*low);
    ShowEditable(*high);
    EnableTemperatureUnitFrame(screen, true);
    StoreChosenTemperatureUnit(screen);
    SetScaleFromInputType(screen, combo);
    RefreshInputScale(screen);
  }
  screen.Tabs().SetTabEnabled(LinearizerProfileOf(screen.id()).tab, *code == kQlbLinearizerCode);
}

void ApplyQLBRules(ScreenState& screen, ItemAddress address, int combo) {
  if (screen.DefFileName == kQlbModel && Is(address, kInputTypeItem)) UpdateQLBItemStates(screen, combo);
}

// QH and QHC: the types that leave the items unused mark them so; any other type frees them, empty
// in the boxes and in the image alike, so that CHECK asks for the values the device needs.
void UpdateItemUse(ScreenState& screen, const ItemUseRule& rule) {
  const std::optional<std::string> code = StoredInputTypeCode(screen);
  std::array<TextBox*, 3> boxes{};
  for (std::size_t at = 0; at < boxes.size(); ++at) boxes[at] = ItemBox(screen, rule.items[at]);
  if (!code || std::find(boxes.begin(), boxes.end(), nullptr) != boxes.end()) return;
  const bool unused = IsOneOf(rule.unused_codes, *code);
  for (std::size_t at = 0; at < boxes.size(); ++at) {
    if (unused) {
      MarkItemUnused(screen, *boxes[at], rule.items[at]);
      continue;
    }
    boxes[at]->SetText("");
    ShowEditable(*boxes[at]);
    screen.Image.SetValue(kItemGroup, rule.items[at], "");
  }
}

void ApplyItemUseRules(ScreenState& screen, ItemAddress address) {
  if (!Is(address, kInputTypeItem)) return;
  for (const ItemUseRule& rule : kItemUseRules)
    if (screen.DefFileName == rule.model) UpdateItemUse(screen, rule);
}

}  // namespace

bool IsRangeListModel(const ScreenState& screen) {
  return ModelIsOneOf(screen, kRangeListModels) || ModelBeginsWithOneOf(screen, kRangeListModelPrefixes);
}

void ApplyComboRules(ScreenState& screen, ItemAddress address, int combo) {
  ApplyRangeListRules(screen, address);
  ApplyTemperatureInputRules(screen, address, combo);
  ApplyVoltageInputRules(screen, address, combo);
  ApplyQLBRules(screen, address, combo);
  ApplyItemUseRules(screen, address);
}

void ApplyFilterItemState(ScreenState& screen, std::string_view filter_value) {
  const bool no_filter = filter_value == kNoFilter;
  for (int item = kFirstFilteredItem; item <= kLastFilteredItem; ++item) {
    TextBox* box = ItemBox(screen, item);
    if (!box) continue;
    if (no_filter) {
      box->SetText("");
      ShowLocked(*box);
    } else {
      ShowEditable(*box);
    }
  }
}

}  // namespace virdal
