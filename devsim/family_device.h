#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devsim/personality.h"

namespace devsim {

// The ROM text every simulated device answers for group 00, item 99.
inline constexpr const char* kRomText = "SYSVER   1.00";

// A device of a family, by the family tag of the model list ("First", "KiroSecond", "Zett" ...):
// the dialect its screen speaks, its mode item (in monitor mode) and its ROM version (group 00,
// item 99). nullptr for an unknown tag.
std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag);

// Where the device of one model finds the model's definition file: the folder that holds system/
// (the program's application folder) and the file name as the model list gives it.
struct ModelSource {
  std::filesystem::path app_folder;
  std::string def_file;
};

// The device of one model of the family, seeded from the model's definition file as the program
// reads it: every item the definition names, with its device name, its reply prefix before the
// value, option items holding an option's display text, and the family's own answers. Throws
// std::runtime_error for an unknown tag or a definition the program would not read.
std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag, const ModelSource& model);

// The line speed the family's screen sets the port to; nullopt for an unknown tag.
std::optional<int> FamilyBaud(const std::string& family_tag);

}  // namespace devsim
