#pragma once

#include <filesystem>

namespace virdal {

class ScreenState;

// The user's own folder for configuration files, for a program installed where its users cannot
// write: "virdal/data" in the user's data folder ($XDG_DATA_HOME, else ~/.local/share). Empty when
// the environment and the password database name no home.
std::filesystem::path UserDataFolder();

// The folder the screens propose: the program's data folder where this process can make files in it
// (or make it), otherwise `user_folder` (unless that is empty).
std::filesystem::path ProposedDataFolder(const std::filesystem::path& app_folder,
                                         const std::filesystem::path& user_folder);

// Before a file dialog starts in the screen's folder: where that is the user's own folder, which the
// screens propose in place of the program's, it is made the first time a dialog needs it and the user
// is told where it is (or why it could not be made). `for_save`: the dialog saves a file.
void MakeProposedFolderWhenMissing(ScreenState& screen, bool for_save);

}  // namespace virdal
