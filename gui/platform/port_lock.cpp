#include "gui/platform/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace virdal {

namespace {

// More than either form of lock file holds.
constexpr std::size_t kLockFileLimit = 4096;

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
  if (number <= 0 || number > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return number;
}

bool IsRegularFile(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ProcFile(long process, const char* name) { return "/proc/" + std::to_string(process) + "/" + name; }

// A process that has ended and waits to be reaped; false when /proc does not tell.
bool HasEnded(long process) {
  std::ifstream in(ProcFile(process, "stat"));
  std::string line;
  std::getline(in, line);
  // The state follows the program's name in parentheses, which may hold anything.
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= line.size()) return false;
  const char state = line[name_end + 2];
  return state == 'Z' || state == 'X';
}

// The user a process acts as; none when /proc does not tell.
std::optional<uid_t> ProcessUser(long process) {
  std::ifstream in(ProcFile(process, "status"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream ids(line.substr(4));
    unsigned long real = 0, effective = 0;
    if (ids >> real >> effective) return static_cast<uid_t>(effective);
  }
  return std::nullopt;
}

// The name of the program a process runs, as Qt compares it: /proc adds " (deleted)" when the
// file was replaced or removed since the program started, which does not end the program.
std::filesystem::path ProgramName(const std::filesystem::path& program_file) {
  constexpr std::string_view kDeleted = " (deleted)";
  std::string file = program_file.string();
  if (file.ends_with(kDeleted)) file.resize(file.size() - kDeleted.size());
  return std::filesystem::path(file).filename();
}

bool NamesThisProcess(const LockHolder& holder) { return holder.process == ::getpid(); }

int OpenWithoutWaiting(const std::string& file) {
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The holder a lock file names, read from it when it is a regular file.
std::optional<LockHolder> ReadLock(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string text(kLockFileLimit, '\0');
  const ssize_t got = ::pread(descriptor, text.data(), text.size(), 0);
  if (got < 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(got));
  const auto first_end = text.find('\n');
  const auto process = ProcessNumber(text.substr(0, first_end));
  if (!process) return std::nullopt;
  LockHolder holder{*process, {}, info.st_uid};
  if (first_end != std::string::npos) {
    const auto second_end = text.find('\n', first_end + 1);
    holder.program = WithoutBlanks(
        text.substr(first_end + 1, second_end == std::string::npos ? std::string::npos : second_end - first_end - 1));
  }
  return holder;
}

// Whether a port of this process holds the lock: Qt keeps the lock file open while it holds it.
bool HeldHere(const std::string& lock_file) {
  struct stat lock {};
  if (::stat(lock_file.c_str(), &lock) != 0) return false;
  std::error_code error;
  for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    struct stat opened {};
    if (::stat(descriptor.path().c_str(), &opened) == 0 && opened.st_dev == lock.st_dev && opened.st_ino == lock.st_ino)
      return true;
  }
  return false;
}

// Whether a process holds the lock file's flock: Qt's lock keeps one on its file while it is held.
// It tells of a holder the process number cannot: one of another process-number namespace sharing
// the lock folder (another container), whose number may be any, this program's own included.
bool FlockHeld(const std::string& lock_file) {
  const int descriptor = OpenWithoutWaiting(lock_file);
  if (descriptor < 0) return false;
  const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(descriptor);
  return held;
}

// Whether the file opened is still the one at its place.
bool IsFileAt(int descriptor, const std::string& file) {
  struct stat opened {};
  struct stat placed {};
  return ::fstat(descriptor, &opened) == 0 && ::stat(file.c_str(), &placed) == 0 && opened.st_dev == placed.st_dev &&
         opened.st_ino == placed.st_ino;
}

// A lock that names `process` while that process holds it no more.
bool LeftBy(const std::string& lock_file, long process, const std::function<bool()>& still_held) {
  const auto holder = ReadLockFile(lock_file);
  return holder && holder->process == process && !still_held();
}

// Removes a lock left by `process`, as Qt removes a stale lock: guarded by its ".rmlock" file
// against another program removing it at once, and under the lock's flock, which a program that
// holds the lock keeps (one in another process-number namespace may have the same number). The
// file flocked must still be the one at the lock's place and name the process.
void RemoveLockLeftBy(const std::string& lock_file, long process, const std::function<bool()>& still_held) {
  if (lock_file.empty() || !LeftBy(lock_file, process, still_held)) return;
  QLockFile removing(QString::fromStdString(lock_file + ".rmlock"));
  if (!removing.tryLock(0) || !LeftBy(lock_file, process, still_held)) return;
  const int descriptor = OpenWithoutWaiting(lock_file);
  if (descriptor < 0) return;
  const bool flocked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsFileAt(descriptor, lock_file);
  const auto holder = flocked ? ReadLock(descriptor) : std::nullopt;
  if (holder && holder->process == process) ::unlink(lock_file.c_str());
  ::close(descriptor);
}

// The name of the program this process runs, as a lock names it.
std::string OwnProgramName() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : ProgramName(program).string();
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
  std::replace(name.begin(), name.end(), '/', '_');
  for (const std::string& folder : folders) {
    const std::string file = folder + "/LCK.." + name;
    const QFileInfo info(QString::fromStdString(folder));
    if (info.isReadable() && (QFile::exists(QString::fromStdString(file)) || info.isWritable())) return file;
  }
  return {};
}

bool LockIsNoFile(const std::string& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && !IsRegularFile(file);
}

std::optional<LockHolder> ReadLockFile(const std::string& file) {
  // Opened without waiting: a named pipe would wait for a writer.
  const int descriptor = OpenWithoutWaiting(file);
  if (descriptor < 0) return std::nullopt;
  auto holder = ReadLock(descriptor);
  ::close(descriptor);
  return holder;
}

bool HolderRuns(const LockHolder& holder) {
  if (holder.process <= 0) return false;
  if (::kill(static_cast<pid_t>(holder.process), 0) == -1 && errno == ESRCH) return false;
  if (holder.program.empty()) return !HasEnded(holder.process);
  std::error_code error;
  const auto program = std::filesystem::read_symlink(ProcFile(holder.process, "exe"), error);
  if (!error) return ProgramName(program) == std::filesystem::path(holder.program).filename();
  if (error == std::errc::permission_denied) {
    const std::optional<uid_t> user = ProcessUser(holder.process);
    return !HasEnded(holder.process) && (!user || *user == holder.owner);
  }
  // No program file: the process has ended, or the number is a kernel thread's.
  return false;
}

PortOpenFailure LockedBy(const std::string& lock_file) {
  if (lock_file.empty()) return {};
  if (LockIsNoFile(lock_file)) return {PortOpenFailure::Cause::kLockLeft, 0, lock_file};
  const auto holder = ReadLockFile(lock_file);
  if (!holder) return {};
  const bool held = FlockHeld(lock_file) || (NamesThisProcess(*holder) ? HeldHere(lock_file) : HolderRuns(*holder));
  if (held) return {PortOpenFailure::Cause::kInUse, holder->process, {}};
  return {PortOpenFailure::Cause::kLockLeft, 0, lock_file};
}

void RemoveOwnLeftLock(const std::string& lock_file) {
  RemoveLockLeftBy(lock_file, ::getpid(), [&lock_file] { return HeldHere(lock_file); });
}

void RemoveLockOfEnded(const std::string& lock_file, long process) {
  RemoveLockLeftBy(lock_file, process, [] { return false; });
}

int TakeLock(const std::string& lock_file) {
  const int descriptor = ::open(lock_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return -1;
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::string text = std::to_string(::getpid()) + '\n' + OwnProgramName() + '\n' + host + '\n';
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 ||
      ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    ::unlink(lock_file.c_str());
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

void GiveBackLock(const std::string& lock_file, int descriptor) {
  if (descriptor < 0) return;
  if (IsFileAt(descriptor, lock_file)) ::unlink(lock_file.c_str());
  ::close(descriptor);
}

}  // namespace virdal
