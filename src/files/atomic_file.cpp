#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

// Creates a new, hidden file beside the target; -1 with errno set when none can be created.
int CreateSiblingFile(const std::filesystem::path& target, std::filesystem::path& created) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    created = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + "." +
                                      std::to_string(attempt) + ".tmp");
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
