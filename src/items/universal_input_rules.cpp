/*
 * Carries a newly chosen input or output type through to the scale boxes, unit labels, frames and
 * linearizer tab that depend on it. ApplyUniversalComboRules picks the path by item; on both paths
 * the type's scale is set before labels and box texts are refreshed. ApplyLinearizerMode takes no
 * choice as an argument but reads the stored input type, so the value image must hold the new type
 * before these rules run.
 */
#include "items/universal_input_rules.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/texts/captions.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/temperature_unit_events.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

constexpr std::string_view kGroup = "01";
constexpr std::string_view kOutputTypeSection = "$I11";
constexpr int kInputScaleLowItem = 14;
constexpr int kOutputScaleLowItem = 12;
constexpr std::string_view kHintLabel = "lbl_Tc99User";

// The linearizer modes of "$I10": a table in percent, a user thermocouple and a user RTD table.
constexpr std::string_view kPercentTable = "L";
constexpr std::string_view kThermocoupleTable = "T";
constexpr std::string_view kRtdTable = "R";

// A negative result means that the item has no definition row; callers test for it before they use
// the row.
int RowOfItem(const ScreenState& screen, std::string_view item) {
  return FindItemRow(screen.Definition.Data, kGroup, item);
}

void ForEachItemRow(ScreenState& screen, std::initializer_list<std::string_view> items,
                    void (*step)(ScreenState&, int)) {
  for (std::string_view item : items)
    if (const int row = RowOfItem(screen, item); row >= 0) step(screen, row);
}

void ApplyInputType(ScreenState& screen, int combo) {
  // The unit goes back first because doing so converts the temperatures shown. After
  // SetScaleFromType it would convert the new type's limits as if they were old values.
  SetTempUnitOption(screen);
  SetScaleFromType(screen, combo, kInputTypeSection, kInputScaleLowItem);
  ForEachItemRow(screen, {"14", "15", "23", "24", "26", "29", "27", "30", "04", "06"}, SetItemUnitLabel);
  ForEachItemRow(screen, {"14", "15"}, SetupItemText);
  ApplyLinearizerMode(screen);
  SetLinearizerGridHeaders(screen);
}

void ApplyOutputType(ScreenState& screen, int combo) {
  SetScaleFromType(screen, combo, kOutputTypeSection, kOutputScaleLowItem);
  ForEachItemRow(screen, {"12", "13"}, SetItemUnitLabel);
  ForEachItemRow(screen, {"12", "13"}, SetupItemText);
}

// The frame of an item's option group; nullptr when the item has no row or its row no frame.
Frame* ItemFrame(const ScreenState& screen, std::string_view item) {
  const int row = RowOfItem(screen, item);
  if (row < 0) return nullptr;
  return ItemControl<Frame>(screen, "Frame", ItemRow(screen, row).ControlIndex(DefinitionColumn::kFrameIndex));
}

void ShowFrame(const ScreenState& screen, std::string_view item, bool shown) {
  if (Frame* frame = ItemFrame(screen, item)) frame->SetVisible(shown);
}

}  // namespace

void ApplyUniversalComboRules(ScreenState& screen, ItemAddress address, int combo) {
  if (address.group != kItemGroup) return;
  if (address.item == kInputTypeItem) ApplyInputType(screen, combo);
  if (address.item == kOutputItem) ApplyOutputType(screen, combo);
}

void ApplyLinearizerMode(ScreenState& screen) {
  const std::string mode = GetLinearizerMode(screen);
  const int tab = LinearizerProfileOf(screen.id()).tab;
  auto* hint = screen.form().Find<Label>(std::string(kHintLabel));
  // Hint and tab start switched off, so a mode not named below needs no branch, and changing from
  // "T" to "N" leaves neither behind.
  if (hint) hint->SetVisible(false);
  screen.Tabs().SetTabEnabled(tab, false);
  const bool percent_table = mode == kPercentTable;
  // Frame 23 and the frames of 21 and 24 exclude each other: "L" shows only the former, while "T",
  // "R" and "N" show the latter two.
  ShowFrame(screen, "21", !percent_table);
  ShowFrame(screen, "24", !percent_table);
  ShowFrame(screen, "23", percent_table);
  if (percent_table) {
    // With the linearization option off, the tab stays disabled as set above.
    if (GetLinearizationOption(screen)) screen.Tabs().SetTabEnabled(tab, true);
  } else if (mode == kThermocoupleTable || mode == kRtdTable) {
    screen.Tabs().SetTabEnabled(tab, true);
    if (hint) {
      hint->SetVisible(true);
      hint->SetCaption(LinearizerTabHint(mode));
    }
  }
}

}  // namespace virdal
