/*
 * Finds an item's unit label through the definition table and swaps its back colour at each timer
 * tick. The item number gives a definition row, the row's unit-label column gives the `lbl_unit`
 * index, and the index gives the label. The row is searched again at each tick, so a handler wired
 * once follows a changed table.
 */
#include "monitor/unit_labels.h"

#include <string>

#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr std::string_view kBlinkingItems[] = {"04", "06", "07"};

std::string TimerName(std::string_view item) { return "Item" + std::string(item) + "_lblUnitTimer"; }

}  // namespace

int GetRowUnitLabelIndex(const ScreenState& screen, int row) {
  if (row < 0 || row >= DefinitionRows(screen)) return -1;
  return ItemRow(screen, row).Number(DefinitionColumn::kUnitLabelIndex);
}

Label* UnitLabelOfItem(const ScreenState& screen, std::string_view item) {
  const int row = FindItemRowOrRowCount(screen.Definition.Data, kGroup, item);
  return ItemControl<Label>(screen, "lbl_unit", GetRowUnitLabelIndex(screen, row));
}

void BlinkUnitLabel(const ScreenState& screen, int index) {
  Label* label = ItemControl<Label>(screen, "lbl_unit", index);
  if (!label) return;
  // Any colour but the highlight counts as normal, so the next toggle highlights the label.
  const bool highlighted = label->BackColor() == ItemColors::kReadingBack;
  label->SetBackColor(highlighted ? ItemColors::kReadOnlyBack : ItemColors::kReadingBack);
}

TimerControl* UnitLabelTimer(const ScreenState& screen, std::string_view item) {
  return screen.form().Find<TimerControl>(TimerName(item));
}

void WireUnitLabelTimers(ScreenState& screen) {
  for (std::string_view item : kBlinkingItems) {
    TimerControl* timer = UnitLabelTimer(screen, item);
    if (!timer) continue;
    // The handler holds a reference to the screen, which must therefore outlive the timer's ticks.
    timer->OnTimer() = [&screen, item] {
      const int row = FindItemRowOrRowCount(screen.Definition.Data, kGroup, item);
      BlinkUnitLabel(screen, GetRowUnitLabelIndex(screen, row));
    };
  }
}

}  // namespace virdal
