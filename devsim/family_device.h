#pragma once

#include <memory>
#include <optional>
#include <string>

#include "devsim/personality.h"

namespace devsim {

// A device of a family, by the family tag of the model list ("First", "KiroSecond", "Zett" ...):
// the dialect its screen speaks, its mode item, and an item store that holds the mode item (in
// monitor mode) and the ROM version (group 00, item 99). nullptr for an unknown tag.
std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag);

// The line speed the family's screen sets the port to; nullopt for an unknown tag.
std::optional<int> FamilyBaud(const std::string& family_tag);

}  // namespace devsim
