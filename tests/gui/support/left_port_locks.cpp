#include "support/left_port_locks.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "gui/platform/port_lock.h"

namespace virdal::test_support {

namespace left_port_locks {

namespace fs = std::filesystem;

// The lock files in Qt's lock folders.
void ForEachLock(const std::function<void(const fs::path&)>& visit) {
  for (const std::string& folder : QtLockFolders()) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      if (name.starts_with("LCK..") && !name.ends_with(".rmlock")) visit(entry->path());
    }
  }
}

// Removes the lock while it is `left`, guarded as Qt guards the removal of a stale lock, so that a
// program that takes the port meanwhile keeps its new lock.
void RemoveWhile(const fs::path& lock, const std::function<bool(const LockHolder&)>& left) {
  const auto still_left = [&] {
    const std::optional<LockHolder> holder = ReadLockFile(lock.string());
    return holder && left(*holder);
  };
  if (!still_left()) return;
  QLockFile removing(QString::fromStdString(lock.string() + ".rmlock"));
  std::error_code ignored;
  if (removing.tryLock(0) && still_left()) fs::remove(lock, ignored);
}

// The pseudo-terminal a lock is of ("LCK..pts_3": /dev/pts/3), none for another device.
std::optional<fs::path> PseudoTerminalOf(const fs::path& lock) {
  static const std::regex kPseudoTerminalLock("LCK\\.\\.pts_([0-9]+)");
  std::smatch number;
  const std::string name = lock.filename().string();
  if (!std::regex_match(name, number, kPseudoTerminalLock)) return std::nullopt;
  return fs::path("/dev/pts") / number[1].str();
}

bool OfTheTestsPrograms(const LockHolder& holder) {
  const std::string tests = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  return holder.program == tests || holder.program == "virdal";
}

// The pipe from the signal handler to the thread that ends the test program.
int signal_pipe[2] = {-1, -1};

void Heard(int number) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

// What else goes before the test program ends by a signal.
std::function<void()> also_at_the_end;

// The test program ends by the signal as it would have, its port locks removed first.
void EndBy(int number) {
  RemovePortLocksOf(::getpid());
  if (also_at_the_end) also_at_the_end();
  ::signal(number, SIG_DFL);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, number);
  pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
  ::raise(number);
}

void HearSignals() {
  unsigned char number = 0;
  for (;;) {
    const ssize_t got = ::read(signal_pipe[0], &number, 1);
    if (got == -1 && errno == EINTR) continue;
    // A zero: the guard goes.
    if (got != 1 || number == 0) return;
    EndBy(number);
  }
}

}  // namespace left_port_locks

void RemovePortLocksOf(pid_t process) {
  if (process <= 0) return;
  left_port_locks::ForEachLock([process](const std::filesystem::path& lock) {
    left_port_locks::RemoveWhile(lock, [process](const LockHolder& holder) { return holder.process == process; });
  });
}

void RemoveLeftPortLocks() {
  left_port_locks::ForEachLock([](const std::filesystem::path& lock) {
    const auto terminal = left_port_locks::PseudoTerminalOf(lock);
    std::error_code error;
    if (!terminal || std::filesystem::exists(*terminal, error) || error) return;
    left_port_locks::RemoveWhile(lock, [](const LockHolder& holder) {
      return left_port_locks::OfTheTestsPrograms(holder) && !HolderRuns(holder);
    });
  });
}

PortLocksGoWithASignal::PortLocksGoWithASignal(std::function<void()> also) {
  using left_port_locks::signal_pipe;
  if (::pipe2(signal_pipe, O_CLOEXEC) != 0) return;
  left_port_locks::also_at_the_end = std::move(also);
  ending_ = std::thread(left_port_locks::HearSignals);
  struct sigaction action {};
  action.sa_handler = &left_port_locks::Heard;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t at = 0; at < kEndSignals.size(); ++at) {
    sigaction(kEndSignals[at], nullptr, &replaced_[at]);
    // Whoever started the tests set that signal aside (nohup, a script's background job).
    if (replaced_[at].sa_handler != SIG_IGN) sigaction(kEndSignals[at], &action, nullptr);
  }
}

PortLocksGoWithASignal::~PortLocksGoWithASignal() {
  using left_port_locks::signal_pipe;
  if (!ending_.joinable()) return;
  for (std::size_t at = 0; at < kEndSignals.size(); ++at) sigaction(kEndSignals[at], &replaced_[at], nullptr);
  const unsigned char stop = 0;
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &stop, 1);
  ending_.join();
  for (int& end : signal_pipe) {
    ::close(end);
    end = -1;
  }
}

}  // namespace virdal::test_support
