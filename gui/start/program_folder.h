#pragma once

#include <filesystem>

namespace virdal {

// The folder of the running program, every symbolic link resolved, with its name's bytes as the
// file system holds them: a folder name that is not UTF-8 (unpacked from a Japanese archive) would
// not survive Qt's text.
std::filesystem::path ProgramFolder();

}  // namespace virdal
