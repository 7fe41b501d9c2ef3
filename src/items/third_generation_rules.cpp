/*
 * Holds two rules of an item screen. One walks a block of alarm boxes and either empties and locks
 * them or frees them, depending on one alarm text and the definition's file name. The other looks
 * up an item's row in the definition and reads one cell of it, changing nothing on the screen.
 */
#include "items/third_generation_rules.h"

#include <cstdint>

#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_validation.h"

namespace virdal {

namespace {

constexpr std::string_view kNoAlarm = "NO ALARM";
constexpr int kFirstAlarmItem = 22;
constexpr int kLastAlarmItem = 24;
// The model whose block ends one item earlier.
constexpr std::string_view kShortAlarmBlockModel = "QWX2.def";
// A freed alarm box reads in the button-text colour, unlike the boxes the other rules free.
constexpr std::uint32_t kFreedAlarmFore = SysColor::kButtonText;
constexpr std::string_view kUnusedMark = "N";

}  // namespace

void ApplyAlarmItemState(ScreenState& screen, std::string_view alarm_value) {
  // The bound is inclusive, so the short-block model handles items 22 and 23, and item 24 keeps
  // the state it had.
  const int last = screen.DefFileName == kShortAlarmBlockModel ? kLastAlarmItem - 1 : kLastAlarmItem;
  for (int item = kFirstAlarmItem; item <= last; ++item) {
    auto* box = ItemControl<TextBox>(screen, "Text", ItemTextIndexByNumber(screen, kItemGroup, item));
    if (!box) continue;
    if (alarm_value == kNoAlarm) {
      box->SetText("");
      ShowLocked(*box);
    } else {
      ShowEditable(*box);
      box->SetForeColor(kFreedAlarmFore);
    }
  }
}

bool IsItemUsed(const ScreenState& screen, std::string_view group, std::string_view item) {
  const DefinitionData& definition = screen.Definition;
  const int row = FindItemRow(definition.Data, group, item);
  if (row < 0) return true;
  // The column number comes from the definition's own layout, so no fixed position is assumed
  // here.
  const int column = ColumnIndex(definition.Profile.layout, DefinitionColumn::kDownloadCondition);
  return definition.Data.Cell(row, column) != kUnusedMark;
}

}  // namespace virdal
