#pragma once

#include <map>
#include <memory>
#include <string>

#include "devsim/personality.h"

namespace devsim {

// The point table of a pulse device's user linearizer, behind group 01 item 62 ("Linearize Table"):
// "DP" answers "Table size n"; "D" + "T" + k answers point k as "Tk x y", the coordinates as
// fractions (15 % is 0.1500; a point never written is 0.0000 0.0000). "DP" + n begins a new table
// of n points, "DT" + k + " " + x + " " + y sets point k, and each is answered as the matching read;
// "DF" closes the new table and is answered "F". Every answer starts with "D", as the prompt
// dialect's do. Other data commands read and write the item's own value, as any item's do.
struct PointTable {
  int size = 0;
  struct Point {
    std::string x = "0.0000";
    std::string y = "0.0000";
  };
  std::map<int, Point> points;
};

// Gives the device the item; the table it returns stays the device's (for a test to seed or read).
std::shared_ptr<PointTable> AddPointTable(Personality& device);

}  // namespace devsim
