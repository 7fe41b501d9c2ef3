#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// The file that a save to the path replaces: the file a link names, otherwise the path itself.
std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

// A protected file is never replaced: the rename would ignore its protection, since only the
// folder's permission counts for that. A file without any write permission is read-only, also for
// an administrator; otherwise the user's own right to write it decides.
std::error_code RefuseProtectedFile(const std::filesystem::path& target, const struct stat& file) {
  if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::make_error_code(std::errc::permission_denied);
  // The effective user's rights: plain access() would grant an administrator what it was denied.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  return {};
}

// The longest file name the folder takes; the common limit when the folder does not tell.
std::size_t NameLimit(const std::filesystem::path& folder) {
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// A hidden name of its own beside the target: the target's name, cut between characters where the
// folder's name limit leaves no room for all of it, then the process and the attempt.
std::string SiblingName(std::string_view name, std::size_t limit, int attempt) {
  const std::string tail = "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
  while (!name.empty() && 1 + name.size() + tail.size() > limit) name = Utf8DropLast(name);
  return "." + std::string(name) + tail;
}

// Creates a new, hidden file beside the target; -1 with errno set when none can be created.
int CreateSiblingFile(const std::filesystem::path& target, std::filesystem::path& created) {
  constexpr int kAttempts = 100;
  const std::filesystem::path folder = target.parent_path();
  const std::size_t limit = NameLimit(folder);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    created = folder / SiblingName(target.filename().string(), limit, attempt);
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::error_code WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    const ChunkWriter& write) {
  const std::filesystem::path target = ReplacedFile(path);
  struct stat old_file {};
  const bool replaces = ::stat(target.c_str(), &old_file) == 0;
  if (replaces) {
    if (const std::error_code refused = RefuseProtectedFile(target, old_file)) return refused;
  }
  std::filesystem::path created;
  const int fd = CreateSiblingFile(target, created);
  if (fd < 0) return LastError();
  std::error_code error = write(fd, bytes);
  if (!error && replaces && ::fchmod(fd, old_file.st_mode & 07777) != 0) error = LastError();
  if (!error && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(created.c_str(), target.c_str()) != 0) error = LastError();
  if (error) ::unlink(created.c_str());
  return error;
}

}  // namespace virdal
