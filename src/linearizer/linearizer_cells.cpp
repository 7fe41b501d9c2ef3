/*
 * Converts between a table's running index, its item address and its grid cell by arithmetic
 * alone, so that every direction has to use the same group and first-item constants.
 */
#include "linearizer/linearizer_cells.h"

namespace virdal {

namespace {

constexpr int kSixteenPointGroup = 1;
constexpr int kSixteenPointFirstItem = 60;
constexpr int kTableFirstGroup = 2;
constexpr int kItemsPerGroup = 100;

}  // namespace

bool IsSixteenPointItem(ItemAddress item) { return item.group == kSixteenPointGroup; }

ItemAddress ItemAtRunningIndex(LinearizerLayout layout, int n) {
  if (layout == LinearizerLayout::kSixteenPoint) return {kSixteenPointGroup, kSixteenPointFirstItem + n};
  return {kTableFirstGroup + n / kItemsPerGroup, n % kItemsPerGroup};
}

LinearizerCell CellOfItem(ItemAddress item) {
  // Item 61 of group 1 gives n = 1, so row 1, column 2; item 5 of group 3 gives n = 105, so row
  // 53, column 2.
  const int n = IsSixteenPointItem(item) ? item.item - kSixteenPointFirstItem
                                         : (item.group - kTableFirstGroup) * kItemsPerGroup + item.item;
  return {n / 2 + 1, n % 2 + 1};
}

ItemAddress ItemOfCell(LinearizerLayout layout, LinearizerCell cell) {
  return ItemAtRunningIndex(layout, 2 * (cell.row - 1) + cell.col - 1);
}

std::vector<ItemAddress> TableItems(const LinearizerTable& table) {
  std::vector<ItemAddress> items;
  // A grid-only table has no item addresses, so loops over the result do nothing.
  if (table.layout == LinearizerLayout::kGridOnly) return items;
  for (int n = 0; n < 2 * table.points; ++n) items.push_back(ItemAtRunningIndex(table.layout, n));
  return items;
}

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string PointLabel(int k) { return TwoDigits(k); }

}  // namespace virdal
