/*
 * Runs the built program as a child process on a virtual X server of its own or on a desktop the
 * test gives, with a simulated device for its port. The constructor prepares the environment and
 * the pipes and starts it; the probe's reports gather from standard output and the error output
 * from a separate pipe. The waiting methods use qWaitFor, which keeps the event loop running, so
 * that this output is taken in meanwhile. The program's guard process is looked up while the
 * program runs and then followed through a pidfd, which outlasts the program.
 */
#include "support/real_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "devsim/item_write.h"
#include "gui/platform/port_lock.h"
#include "support/child_process.h"
#include "support/gnome_desktop.h"
#include "support/left_port_locks.h"
#include "support/real_time.h"
#include "support/wayland_compositor.h"

namespace virdal::test_support {

namespace real_program {

// The lock files a port's device may have, by Qt's naming ("/dev/pts/3": "LCK..pts_3").
std::vector<std::filesystem::path> LockFilesOf(std::string device) {
  if (device.starts_with("/dev/")) device.erase(0, 5);
  std::replace(device.begin(), device.end(), '/', '_');
  // The lock may lie in either folder, so the callers look at both.
  return {std::filesystem::path("/var/lock") / ("LCK.." + device), std::filesystem::path("/tmp") / ("LCK.." + device)};
}

}  // namespace real_program

const Transcript kProgrammingMode = ItemWrite("01", "01", "1");
const Transcript kMonitorMode = ItemWrite("01", "01", "0");

bool EndsWith(const Transcript& transcript, const Transcript& tail) {
  // The size is compared first, as the subtraction would otherwise reach before the transcript's
  // start.
  return transcript.size() >= tail.size() && std::equal(tail.begin(), tail.end(), transcript.end() - tail.size());
}

RealProgram::RealProgram(const TestedModel& model, const ProgramStart& start)
    : x_(start.compositor || start.gnome_desktop ? nullptr : std::make_unique<VirtualXServer>()),
      compositor_(start.compositor),
      gnome_desktop_(start.gnome_desktop),
      device_(model.def_file) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (compositor_ || gnome_desktop_) {
    environment = compositor_ ? compositor_->ClientEnvironment() : gnome_desktop_->ClientEnvironment();
    // Qt is left to choose its platform from the desktop's own variables.
    environment.remove("QT_QPA_PLATFORM");
  } else {
    environment.insert("DISPLAY", x_->display());
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
  }
  // Nor is the desktop the tests run on passed on: Qt would choose its theme by it (GNOME's loads
  // GTK's) and the program would take the session's kind for its own.
  for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                           "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "QT_QPA_PLATFORMTHEME", "XDG_SESSION_TYPE"})
    if (!gnome_desktop_ || std::string_view(name) != "XDG_CURRENT_DESKTOP") environment.remove(name);
  environment.insert("QT_QPA_GENERIC_PLUGINS", "virdaluserprobe");
  environment.insert("QT_PLUGIN_PATH", VIRDAL_PROBE_PLUGINS);
  environment.remove("SESSION_MANAGER");
  if (!start.session_manager.isEmpty()) environment.insert("SESSION_MANAGER", start.session_manager);
  // Inserted after the settings above, so a test can override them; the sanitizer options below
  // are added to what it gives.
  environment.insert(start.also);
  // The leaks it leaves to the libraries are not told on its error output, which the tests read.
  AddSanitizerOption(environment, QStringLiteral("LSAN_OPTIONS"),
                     QStringLiteral("suppressions=" VIRDAL_X_PLATFORM_LEAKS ":print_suppressions=0"));
  // On GNOME's desktop Qt's GTK theme brings libraries built without frame pointers, through which
  // only whole call stacks lead the leaks they keep to the libraries left out above.
  if (gnome_desktop_) AddSanitizerOption(environment, QStringLiteral("LSAN_OPTIONS"), QStringLiteral("fast_unwind_on_malloc=0"));
  // A sanitizer's finding must not pass for the program's own status 1.
  AddSanitizerOption(environment, QStringLiteral("ASAN_OPTIONS"), QStringLiteral("exitcode=23"));
  program_.setProcessEnvironment(environment);
  // A guard stopped by HoldGuardUntilTheEnd goes on only here, after the exclusive mode is
  // released, so that it does not wake before that.
  QObject::connect(&program_, &QProcess::finished, [this] {
    if (!guard_held_) return;
    guard_held_ = false;
    device_.ReleaseExclusiveMode();
    ::syscall(SYS_pidfd_send_signal, guard_end_, SIGCONT, nullptr, 0);
  });
  QObject::connect(&program_, &QProcess::readyReadStandardOutput,
                   [this] { reports_ += QString::fromUtf8(program_.readAllStandardOutput()); });
  // The error output: a pipe of the test's own instead of the process's, so that its reader can go.
  int error_pipe[2] = {-1, -1};
  // The read end does not block, as ReadErrors reads until nothing is left and would otherwise
  // hang the test. Should the pipe fail, both ends stay -1 and the child keeps the error output
  // QProcess gave it.
  if (::pipe2(error_pipe, O_CLOEXEC) == 0) {
    errors_read_end_ = error_pipe[0];
    ::fcntl(errors_read_end_, F_SETFL, O_NONBLOCK);
    errors_notifier_ = std::make_unique<QSocketNotifier>(errors_read_end_, QSocketNotifier::Read);
    QObject::connect(errors_notifier_.get(), &QSocketNotifier::activated, [this] { ReadErrors(); });
  }
  const int error_write_end = error_pipe[1];
  const std::vector<int> ignored = start.ignored_signals;
  const std::function<bool()> before_start = start.before_start;
  StartsAsFromATerminal(program_, [error_write_end, ignored, before_start] {
    // The copy dup2 makes is not closed on exec, unlike the pipe's own ends, so the program keeps
    // it as its error output.
    if (error_write_end >= 0) ::dup2(error_write_end, STDERR_FILENO);
    for (int number : ignored) ::signal(number, SIG_IGN);
    // Ends the child before the program is loaded, without running the exit handlers it inherited
    // from the test.
    if (before_start && !before_start()) ::_exit(125);
  });
  RemoveLeftPortLocks();
  program_.start(VIRDAL_PROGRAM, {});
  // Kept because processId() is 0 once the program has ended, while its locks are still to be
  // found by this number.
  process_ = static_cast<pid_t>(program_.processId());
  // The test's own copy of the write end goes, so that it does not keep the pipe open after the
  // program.
  if (error_write_end >= 0) ::close(error_write_end);
}

RealProgram::~RealProgram() {
  if (program_.state() != QProcess::NotRunning) {
    // Before the kill: the list of children in /proc goes with the program.
    FindGuard();
    program_.kill();
    program_.waitForFinished();
  }
  // Waits for the guard's end first, so that the locks removed next are those of processes that
  // have ended.
  GuardEnded();
  RemovePortLocksOf(process_);
  if (guard_) RemovePortLocksOf(guard_);
  LeaveErrorOutputUnread();
}

bool RealProgram::DisplayUp() const {
  if (compositor_) return !compositor_->socket().isEmpty();
  if (gnome_desktop_) return !gnome_desktop_->xDisplay().isEmpty();
  return !x_->display().isEmpty();
}

void RealProgram::Signal(int number) { ::kill(static_cast<pid_t>(program_.processId()), number); }

bool RealProgram::Reported(const QString& line, int times) {
  // Counts over all reports so far: to await the second "done: press cmdSet", times must be 2.
  const bool reported = QTest::qWaitFor([&] { return ReportLines().count(line) >= times; }, kHangGuardMs);
  FindGuard();
  return reported;
}

// Runs `then` before the device answers a chosen command of a download, counted from the switch to
// programming mode. If that switch completes with `heard` at 12 and `write` is 3, `then` runs at
// 15, and the wait ends once the transcript holds more than 15 commands. A `write` of 0 means the
// switch itself.
bool RealProgram::InDownloadAt(std::size_t write, const std::function<void()>& then) {
  Step("press cmdUpload");
  if (!Reported("done: press cmdUpload")) return false;
  std::size_t writes_from = 0;
  device_.BeforeAnswer = [this, &writes_from, write, &then](std::size_t heard) {
    // Zero means not seen yet; a later switch does not move the start.
    if (!writes_from && EndsWith(device_.Transcript(), kProgrammingMode)) writes_from = heard;
    if (writes_from && heard == writes_from + write) then();
  };
  Step("press cmdDownload");
  const bool reached = QTest::qWaitFor(
      [&] { return writes_from && device_.Transcript().size() > writes_from + write; }, kHangGuardMs);
  // The callback refers to locals of this call and must not outlive it.
  device_.BeforeAnswer = nullptr;
  return reached;
}

bool RealProgram::HoldOutput(const TestedModel& model) {
  Step("tab I/O ﾁｪｯｸ");
  Step(std::string("type ") + model.set_box + " 50");
  Step("press cmdSet");
  // The report alone is not enough: the device itself must be in mode 1.
  return Reported("done: press cmdSet") && device_.device().Mode() == "1";
}

// Gives -1 for a program that still runs after the wait, 0 for one that exited by itself, else the
// signal, such as 15 for SIGTERM.
int RealProgram::EndingSignal() {
  const bool ended = QTest::qWaitFor([&] { return program_.state() == QProcess::NotRunning; }, kHangGuardMs);
  if (!ended) return -1;
  // Qt gives the signal as the exit code of a process a signal ended.
  return program_.exitStatus() == QProcess::CrashExit ? program_.exitCode() : 0;
}

pid_t RealProgram::Guard() {
  FindGuard();
  return guard_;
}

// The guard is the program's child that names itself so, forked before the probe could report.
void RealProgram::FindGuard() {
  if (guard_ || !Running()) return;
  std::ifstream children("/proc/" + std::to_string(process_) + "/task/" + std::to_string(process_) + "/children");
  for (pid_t child = 0; children >> child;) {
    std::ifstream name("/proc/" + std::to_string(child) + "/comm");
    std::string comm;
    if (!std::getline(name, comm) || comm != "virdal-guard") continue;
    // A pidfd stays with this one process, even if its number is given to another later.
    const int end = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    // A child that ended meanwhile is passed over.
    if (end < 0) continue;
    guard_ = child;
    guard_end_ = end;
    return;
  }
}

void RealProgram::HoldGuardUntilTheEnd() {
  FindGuard();
  if (guard_end_ >= 0 && ::syscall(SYS_pidfd_send_signal, guard_end_, SIGSTOP, nullptr, 0) == 0) guard_held_ = true;
}

// True when no guard was found or its end was already awaited. One that outstays the wait is
// killed and gives false, and the last poll has no time limit, so that no guard is left running.
// Only the descriptor is given up: guard_ keeps the number for comparing lock holders.
bool RealProgram::GuardEnded() {
  if (guard_end_ < 0) return true;
  const auto ended = [this] {
    // A pidfd becomes readable when its process ends.
    pollfd end{guard_end_, POLLIN, 0};
    return ::poll(&end, 1, 0) > 0;
  };
  const bool in_time = QTest::qWaitFor(ended, kHangGuardMs);
  if (!in_time) {
    ::syscall(SYS_pidfd_send_signal, guard_end_, SIGKILL, nullptr, 0);
    pollfd end{guard_end_, POLLIN, 0};
    ::poll(&end, 1, -1);
  }
  ::close(guard_end_);
  guard_end_ = -1;
  return in_time;
}

int RealProgram::Status() {
  const bool ended = QTest::qWaitFor([&] { return program_.state() == QProcess::NotRunning; }, kHangGuardMs);
  // A hang and an end by a signal both give -1; EndingSignal tells them apart.
  if (!ended || program_.exitStatus() != QProcess::NormalExit) return -1;
  return program_.exitCode();
}

const std::string& RealProgram::ErrorOutput() {
  // Takes what is still in the pipe and the notifier has not yet delivered.
  ReadErrors();
  return errors_;
}

void RealProgram::LeaveErrorOutputUnread() {
  // The notifier goes first, as it must not watch a closed descriptor. What was read before stays
  // in errors_.
  errors_notifier_.reset();
  if (errors_read_end_ >= 0) ::close(errors_read_end_);
  errors_read_end_ = -1;
}

bool RealProgram::PortLockHeld() const {
  const auto files = real_program::LockFilesOf(device_.TerminalPath());
  return std::any_of(files.begin(), files.end(), [this](const auto& file) {
    const std::optional<LockHolder> holder = ReadLockFile(file.string());
    return holder && holder->process == process_;
  });
}

bool RealProgram::PortLockOfTheRunLeft() const {
  const auto files = real_program::LockFilesOf(device_.TerminalPath());
  return std::any_of(files.begin(), files.end(), [this](const auto& file) {
    const std::optional<LockHolder> holder = ReadLockFile(file.string());
    // Unlike PortLockHeld, this counts the guard's lock too; guard_ is 0 while none was found and
    // is then not compared.
    return holder && (holder->process == process_ || (guard_ && holder->process == guard_));
  });
}

void RealProgram::ReadErrors() {
  if (errors_read_end_ < 0) return;
  char chunk[4096];
  for (ssize_t got; (got = ::read(errors_read_end_, chunk, sizeof chunk)) > 0;)
    errors_.append(chunk, static_cast<std::size_t>(got));
}

}  // namespace virdal::test_support
