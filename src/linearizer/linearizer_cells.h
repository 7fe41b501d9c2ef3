#pragma once

#include <string>
#include <vector>

#include "files/definition_lookups.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

// A linearizer coordinate's place in the grid: row k holds point k (row 0 the headers), column 1
// its X, column 2 its Y.
struct LinearizerCell {
  int row;
  int col;
};

// True for an item of the 16-point layout (group 01).
bool IsSixteenPointItem(ItemAddress item);

// The item of the running index n of a table in the value image (see LinearizerLayout).
ItemAddress ItemAtRunningIndex(LinearizerLayout layout, int n);

// The grid cell of a value-image item, the one mapping of every linearizer routine: group 01 is the
// 16-point layout, groups 02 and 03 the table layout. Both coordinates of a point share the row.
LinearizerCell CellOfItem(ItemAddress item);

// The value-image item of a data cell of a table laid out in the value image: the inverse of
// CellOfItem (row r, column c is running index 2(r - 1) + c - 1).
ItemAddress ItemOfCell(LinearizerLayout layout, LinearizerCell cell);

// Every item of a table in the value image, X then Y of point 1, X then Y of point 2 ...; none for
// a table that lives only in the grid.
std::vector<ItemAddress> TableItems(const LinearizerTable& table);

// A group or item number as the dialect sends it: "0" in front when it has one digit ("01", "60").
std::string TwoDigits(int number);

// The label of point k: the number with a "0" in front when it has one digit ("01", "10", "100").
std::string PointLabel(int k);

}  // namespace virdal
