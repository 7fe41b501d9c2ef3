#pragma once

#include <array>
#include <memory>
#include <string>

#include "devsim/personality.h"

namespace devsim {

// The input and output point lists of a pulse device's user linearizer, behind group 01 item 42
// ("Linearization Table"): "DI" and "DO" choose a list and are answered "input number" / "output
// number" in monitor mode, "input num-data" / "output num-data" in programming mode; "D" + nn
// answers entry nn of the chosen list ("In:nn:value%", "Out nn value%"); "D" + nn + "-" + text
// stores the text there and answers the same way; "DC" empties both lists and answers
// "rest_linear". Every answer starts with "D", as the prompt dialect's do. Other data commands
// read and write the item's own value (the linearization option).
struct PointLists {
  std::array<std::string, 100> input;
  std::array<std::string, 100> output;
};

// Gives the device the item (keeping a value it holds); the lists it returns stay the device's (for a test to seed or read).
std::shared_ptr<PointLists> AddPointLists(Personality& device);

}  // namespace devsim
