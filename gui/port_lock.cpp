/*
 * Finds the lock file that belongs to a serial port's name and tells from its contents whether the
 * port is held. LockFileOf gives the path; LockedBy reads that file through ReadLockFile and asks
 * HolderRuns about the process it names. The result carries the process number of a running
 * holder, or the lock's path when the holder is gone.
 */
#include "gui/port_lock.h"

#include <signal.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>

namespace virdal {

namespace {

// More than either form of lock file holds.
constexpr std::streamsize kLockFileLimit = 4096;

std::string WithoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

std::optional<long> ProcessNumber(const std::string& line) {
  const std::string digits = WithoutBlanks(line);
  if (digits.empty() || digits.size() > 10 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long number = std::stol(digits);
  // Ten digits can still exceed pid_t: 4294967296 would become 0 in a cast to a 32-bit pid_t, and
  // kill would then address the caller's own process group.
  if (number <= 0 || number > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return number;
}

}  // namespace

std::vector<std::string> QtLockFolders() {
  return {
      "/var/lock",         "/etc/locks", "/var/spool/locks",
      "/var/spool/uucp",   "/tmp",       "/var/tmp",
      "/var/lock/lockdev", "/run/lock",  QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString()};
}

std::string LockFileOf(const std::string& port_name, const std::vector<std::string>& folders) {
  std::string name = port_name;
  // "pts/3" gives "LCK..pts_3", a plain file name with no subfolder.
  std::replace(name.begin(), name.end(), '/', '_');
  for (const std::string& folder : folders) {
    const std::string file = folder + "/LCK.." + name;
    const QFileInfo info(QString::fromStdString(folder));
    // A folder that cannot be written serves only when the lock is already in it.
    if (info.isReadable() && (QFile::exists(QString::fromStdString(file)) || info.isWritable())) return file;
  }
  return {};
}

std::optional<LockHolder> ReadLockFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(kLockFileLimit), '\0');
  in.read(text.data(), kLockFileLimit);
  text.resize(static_cast<std::size_t>(in.gcount()));
  const auto first_end = text.find('\n');
  const auto process = ProcessNumber(text.substr(0, first_end));
  if (!process) return std::nullopt;
  LockHolder holder{*process, {}};
  if (first_end != std::string::npos) {
    const auto second_end = text.find('\n', first_end + 1);
    // For "1234\nprog\nhost" the line ends are at 4 and 9, so 9 - 4 - 1 = 4 characters are taken
    // from 5.
    holder.program = WithoutBlanks(
        text.substr(first_end + 1, second_end == std::string::npos ? std::string::npos : second_end - first_end - 1));
  }
  return holder;
}

bool HolderRuns(const LockHolder& holder) {
  if (holder.process <= 0) return false;
  // Signal 0 delivers nothing and only checks the process. Other errors, such as EPERM, do not
  // show that it is gone, so only ESRCH ends here.
  if (::kill(static_cast<pid_t>(holder.process), 0) == -1 && errno == ESRCH) return false;
  if (holder.program.empty()) return true;
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/" + std::to_string(holder.process) + "/exe", error);
  // A process of another user may not be looked at: it counts as the holder, as Qt counts it.
  if (error) return true;
  return program.filename() == std::filesystem::path(holder.program).filename();
}

PortOpenFailure LockedBy(const std::string& lock_file) {
  if (lock_file.empty()) return {};
  const auto holder = ReadLockFile(lock_file);
  if (!holder) return {};
  if (HolderRuns(*holder)) return {PortOpenFailure::Cause::kInUse, holder->process, {}};
  return {PortOpenFailure::Cause::kLockLeft, 0, lock_file};
}

}  // namespace virdal
