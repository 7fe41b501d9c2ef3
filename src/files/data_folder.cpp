#include "files/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "common/application.h"
#include "common/texts/file_error_texts.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"

namespace virdal {

namespace fs = std::filesystem;

namespace {

// An absolute path from the environment variable, or an empty one.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}

// The home folder the password database gives this process's user, or an empty path.
fs::path HomeOfUser() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
      found->pw_dir[0] != '/')
    return {};
  return found->pw_dir;
}

// Whether this process, with its effective user and privileges, may make files in the folder: also
// false on a file system mounted read-only.
bool MayMakeFilesIn(const fs::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Makes the folder and the missing folders above it, each for its user alone, as the user's data
// folder is made. Where something else stands at the folder's place or on its way, nothing is made:
// a file (or a link to one) gives not_a_directory, a link to nothing (a drive no longer mounted)
// LinkToNothingError.
std::error_code MakeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    std::error_code error;
    const fs::file_status status = fs::status(at, error);
    if (fs::is_directory(status)) break;
    if (fs::exists(status)) return std::make_error_code(std::errc::not_a_directory);
    if (status.type() != fs::file_type::not_found) return error;
    if (fs::is_symlink(fs::symlink_status(at, error))) return LinkToNothingError();
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
    if (::mkdir(at->c_str(), S_IRWXU) == 0) continue;
    const int failure = errno;
    // Made meanwhile by another run of the program.
    std::error_code ignored;
    if (failure == EEXIST && fs::is_directory(*at, ignored)) continue;
    return {failure, std::generic_category()};
  }
  return {};
}

}  // namespace

fs::path UserDataFolder() {
  fs::path data_home = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (data_home.empty()) {
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) home = HomeOfUser();
    if (home.empty()) return {};
    data_home = home / ".local" / "share";
  }
  return data_home / "virdal" / "data";
}

fs::path ProposedDataFolder(const fs::path& app_folder, const fs::path& user_folder) {
  const fs::path program_folder = ProgramDataFolder(app_folder);
  std::error_code error;
  const bool usable = fs::is_directory(program_folder, error)
                          ? MayMakeFilesIn(program_folder)
                          : !fs::exists(program_folder, error) && MayMakeFilesIn(app_folder);
  return usable || user_folder.empty() ? program_folder : user_folder;
}

void MakeProposedFolderWhenMissing(ScreenState& screen, bool for_save) {
  Application& app = screen.app();
  const fs::path& proposed = app.data_folder();
  const fs::path program_folder = ProgramDataFolder(app.app_folder());
  std::error_code error;
  if (screen.DataFolder != proposed || proposed == program_folder || fs::is_directory(proposed, error)) return;
  error = MakeFolders(proposed);
  if (error) {
    MsgDataFolderNotMade(app.messages(), for_save, proposed.string(), error);
    return;
  }
  MsgDataFolderMade(app.messages(), for_save, program_folder.string(), proposed.string());
}

}  // namespace virdal
