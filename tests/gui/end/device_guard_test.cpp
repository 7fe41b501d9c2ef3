// The device guard apart from the program it guards: what the program tells it over their pipe
// (the device as a whole, the word that nothing is left), what it does once the program has gone,
// the port it opens only where no other program has taken it since, and what the program's side
// tells it of a screen's device. The real program ended under its guard: killed_program_test.cpp.

#include "gui/end/device_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/link/serial_link.h"
#include "common/texts/end_texts.h"
#include "gui/end/guard_messages.h"
#include "gui/end/guard_process.h"
#include "gui/end/terminal_port.h"
#include "gui/platform/port_lock.h"
#include "gui/platform/qt_serial_port.h"
#include "support/device_on_com1.h"
#include "support/pseudo_terminal.h"
#include "support/real_program.h"
#include "support/real_time.h"
#include "support/screen_on_device.h"

extern char** environ;

namespace virdal {
namespace device_guard_test {

using test_support::PseudoTerminal;
using test_support::Transcript;

GuardedDevice ADevice() {
  GuardedDevice device{.port = "/dev/pts/7",
                       .settings = "9600,n,8,1",
                       .lock_file = "/run/lock/LCK..pts_7",
                       .screen = ScreenId::g8QyConfig,
                       .model = "G8YT2 熱電対入力",
                       .monitor_mode_owed = true,
                       .output_held = false};
  device.item_names[0] = "maintenance sw";
  // Whatever a definition's names hold: the message's own marks among them.
  device.item_names[5] = "12:3\n4";
  device.item_names[33] = std::string(300, 'x');
  return device;
}

std::vector<GuardMessage> ReadInPieces(const std::string& stream, std::size_t piece) {
  GuardMessageReader reader;
  std::vector<GuardMessage> read;
  for (std::size_t at = 0; at < stream.size(); at += piece)
    for (const GuardMessage& message : reader.Feed(std::string_view(stream).substr(at, piece))) read.push_back(message);
  return read;
}

TEST(DeviceGuardTest, MessagesReadBackWhateverPiecesTheyComeIn) {
  GuardedDevice safe = ADevice();
  safe.monitor_mode_owed = false;
  safe.model = "";
  GuardedDevice held = ADevice();
  held.output_held = true;
  held.screen = ScreenId::QyConfig;
  const std::vector<GuardMessage> told = {{ADevice()}, {safe}, {held}, {}};
  std::string stream;
  for (const GuardMessage& message : told) stream += EncodeGuardMessage(message);
  for (const std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    SCOPED_TRACE(piece);
    const std::vector<GuardMessage> read = ReadInPieces(stream, piece);
    ASSERT_EQ(read.size(), told.size());
    for (std::size_t at = 0; at < told.size(); ++at) EXPECT_EQ(read[at].device, told[at].device) << at;
  }
}

// The stream is the program's own; one that does not read is out of step, and nothing after the
// fault counts.
TEST(DeviceGuardTest, AMessageThatDoesNotReadStopsTheReading) {
  const std::string good = EncodeGuardMessage({ADevice()});
  const std::string device = good.substr(good.find('\n') + 1);
  const auto framed = [](const std::string& payload) { return std::to_string(payload.size()) + '\n' + payload; };
  std::string owed_two = device;
  owed_two.replace(owed_two.find("1:1"), 3, "1:2");
  std::string unknown_screen = device;
  unknown_screen.replace(unknown_screen.find("10:g8QyConfig"), 13, "10:g9QyConfig");
  const std::string broken[] = {
      "x\n",                       // no length
      "1234567\nR",                // longer than any message
      framed("Q"),                 // no kind of message
      framed(device + "0:"),       // a field too many
      framed(owed_two),            // a flag that is neither
      framed(unknown_screen),      // a screen of no name
      std::string(12, '7'),        // no line end where the length ends
  };
  for (const std::string& fault : broken) {
    SCOPED_TRACE(fault.substr(0, 20));
    GuardMessageReader reader;
    const std::vector<GuardMessage> read = reader.Feed(good + fault + EncodeGuardMessage({}));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().device, ADevice());
    EXPECT_TRUE(reader.Feed(EncodeGuardMessage({})).empty());
  }
}

TEST(DeviceGuardTest, WhatIsLeftToTheGuardOnceTheProgramHasGone) {
  GuardedDevice safe = ADevice();
  safe.monitor_mode_owed = false;
  GuardedDevice held = safe;
  held.output_held = true;
  struct Case {
    const char* told;
    std::vector<GuardMessage> messages;
    GuardAction action;
  };
  const Case cases[] = {
      {"nothing", {}, GuardAction::kNothing},
      {"a port opened", {{safe}}, GuardAction::kRemoveLeftLock},
      {"programming mode", {{safe}, {ADevice()}}, GuardAction::kPutBack},
      {"an output held", {{held}}, GuardAction::kPutBack},
      {"monitor mode back", {{ADevice()}, {safe}}, GuardAction::kRemoveLeftLock},
      {"nothing left", {{ADevice()}, {}}, GuardAction::kNothing},
      {"nothing left, then more", {{safe}, {}, {ADevice()}}, GuardAction::kNothing},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.told);
    GuardState state;
    for (const GuardMessage& message : test.messages) state.Take(message);
    EXPECT_EQ(state.ActionAfterTheEnd(), test.action);
  }
}

// A process of the test's, gone with the object: one that runs, or one that has ended and been
// reaped (its number free).
class OtherProcess {
 public:
  explicit OtherProcess(bool running) {
    const char* run[] = {"sleep", "600", nullptr};
    const char* end[] = {"true", nullptr};
    const char* const* args = running ? run : end;
    if (::posix_spawnp(&process_, args[0], nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) process_ = 0;
    if (running || process_ <= 0) return;
    Reap();
    ended_ = std::exchange(process_, 0);
  }
  ~OtherProcess() {
    if (process_ <= 0) return;
    ::kill(process_, SIGKILL);
    Reap();
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // The process that runs; the one that has ended.
  pid_t process() const { return process_; }
  pid_t ended() const { return ended_; }

 private:
  void Reap() {
    int status = 0;
    ::waitpid(process_, &status, 0);
  }

  pid_t process_ = 0;
  pid_t ended_ = 0;
};

std::string FileText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The port's lock in a folder of the test's: none; left by the program that has ended; of another
// program that runs (in UUCP form); left by the program but flocked by a process all the same (one
// of another process-number namespace); left by another program that has ended; no file at all.
enum class Lock { kNone, kLeftByTheProgram, kOfARunningProgram, kLeftButFlocked, kLeftByAnother, kNoFile };

TEST(DeviceGuardTest, ItsPortOpensOnlyWhereNoOtherProgramHasTakenItSince) {
  struct Case {
    Lock lock;
    bool opens;
  };
  const Case cases[] = {{Lock::kNone, true},          {Lock::kLeftByTheProgram, true}, {Lock::kOfARunningProgram, false},
                        {Lock::kLeftButFlocked, false}, {Lock::kLeftByAnother, false},  {Lock::kNoFile, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.lock));
    const QTemporaryDir folder;
    PseudoTerminal terminal;
    const OtherProcess program(false);
    const OtherProcess another_ended(false);
    const OtherProcess running(true);
    GuardedDevice device = ADevice();
    device.port = terminal.path();
    device.lock_file = folder.filePath("LCK..guarded").toStdString();
    int flocked = -1;
    switch (test.lock) {
      case Lock::kNone: break;
      case Lock::kLeftByTheProgram:
      case Lock::kLeftButFlocked: std::ofstream(device.lock_file) << program.ended() << "\nvirdal\nhost\n"; break;
      case Lock::kOfARunningProgram: {
        char uucp[16];
        std::snprintf(uucp, sizeof uucp, "%10d\n", static_cast<int>(running.process()));
        std::ofstream(device.lock_file) << uucp;
        break;
      }
      case Lock::kLeftByAnother: std::ofstream(device.lock_file) << another_ended.ended() << "\nvirdal\nhost\n"; break;
      case Lock::kNoFile: ASSERT_EQ(::mkfifo(device.lock_file.c_str(), 0600), 0); break;
    }
    if (test.lock == Lock::kLeftButFlocked) {
      flocked = ::open(device.lock_file.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(flocked, LOCK_SH), 0);
    }
    struct stat before {};
    ::lstat(device.lock_file.c_str(), &before);
    const std::string text_before = test.lock == Lock::kNoFile ? "" : FileText(device.lock_file);

    TerminalRuntime runtime;
    {
      TerminalPort port(runtime, device, program.ended());
      EXPECT_EQ(port.SetPortOpen(true), test.opens);
      if (test.opens) {
        const auto holder = ReadLockFile(device.lock_file);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->process, ::getpid()) << "the guard's own lock";
        EXPECT_EQ(LockedBy(device.lock_file).cause, PortOpenFailure::Cause::kInUse);
        EXPECT_TRUE(port.Output("G01\r"));
        EXPECT_EQ(terminal.ReadCommand(), "G01\r");
      } else {
        EXPECT_FALSE(port.Output("G01\r"));
        struct stat after {};
        ASSERT_EQ(::lstat(device.lock_file.c_str(), &after), 0) << "the other program's lock stays";
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (test.lock != Lock::kNoFile) {
          EXPECT_EQ(FileText(device.lock_file), text_before);
        }
        if (test.lock == Lock::kOfARunningProgram) {
          EXPECT_EQ(port.OpenFailure(), (PortOpenFailure{PortOpenFailure::Cause::kInUse, running.process(), {}}));
        }
      }
    }
    if (test.opens) {
      EXPECT_FALSE(std::filesystem::exists(device.lock_file)) << "given back as the port closes";
    }
    if (flocked >= 0) ::close(flocked);
  }
}

// The adapter pulled under the guard: the port closes itself, gives its lock back and raises the
// line event, and nothing more goes out.
TEST(DeviceGuardTest, ADeviceGoneClosesThePortAndGivesItsLockBack) {
  const QTemporaryDir folder;
  PseudoTerminal terminal;
  GuardedDevice device = ADevice();
  device.port = terminal.path();
  device.lock_file = folder.filePath("LCK..guarded").toStdString();
  TerminalRuntime runtime;
  TerminalPort port(runtime, device, 0);
  std::vector<int> events;
  port.OnComm = [&] { events.push_back(port.CommEvent()); };
  ASSERT_TRUE(port.SetPortOpen(true));
  ASSERT_TRUE(std::filesystem::exists(device.lock_file));
  terminal.HangUp();
  runtime.DoEvents();
  EXPECT_FALSE(port.PortOpen());
  EXPECT_FALSE(std::filesystem::exists(device.lock_file));
  EXPECT_EQ(events, std::vector<int>{QtSerialPort::kEventLineError});
  EXPECT_FALSE(port.Output("G01\r"));
}

// The guard's process, forked from the test, guarding a stand-in for the program that keeps running
// after the pipe has closed without the word: the guard waits, asleep, for the program's end,
// whatever signals its terminal or session sends; only then does it put the device back.
class GuardOfAStandIn {
 public:
  GuardOfAStandIn(const GuardedDevice& device, const OtherProcess& program) {
    const int program_end = static_cast<int>(::syscall(SYS_pidfd_open, program.process(), 0));
    int told[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (program_end < 0 || ::pipe2(told, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC | O_NONBLOCK) != 0) return;
    told_ = told[0];
    guard_ = ::fork();
    if (guard_ == 0) {
      ::dup2(errors[1], STDERR_FILENO);
      RunDeviceGuard(told[0], program_end, program.process());
    }
    ::close(program_end);
    ::close(told[0]);
    ::close(errors[1]);
    errors_ = errors[0];
    const std::string message = EncodeGuardMessage({device});
    ok_ = ::write(told[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::close(told[1]);
  }
  ~GuardOfAStandIn() {
    if (guard_ > 0 && !Ended()) ::kill(guard_, SIGKILL);
    if (guard_ > 0) ::waitpid(guard_, nullptr, 0);
    if (errors_ >= 0) ::close(errors_);
  }
  GuardOfAStandIn(const GuardOfAStandIn&) = delete;
  GuardOfAStandIn& operator=(const GuardOfAStandIn&) = delete;

  bool Started() const { return ok_ && guard_ > 0; }
  pid_t process() const { return guard_; }

  // Heard the pipe's end (closed its reading end), holds no terminal, and sleeps (neither stopped
  // nor running) in its wait for the program's end.
  bool WaitsForTheProgram(const std::string& terminal) const {
    const std::string proc = "/proc/" + std::to_string(guard_);
    if (std::filesystem::exists(proc + "/fd/" + std::to_string(told_))) return false;
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator(proc + "/fd", error))
      if (std::filesystem::read_symlink(descriptor.path(), error) == terminal) return false;
    std::ifstream stat(proc + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto name_end = line.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= line.size() || line[name_end + 2] != 'S') return false;
    std::ifstream call(proc + "/syscall");
    long number = -1;
    call >> number;
    return number == SYS_poll || number == SYS_ppoll;
  }
  bool Ended() {
    if (ended_) return true;
    int status = 0;
    ended_ = ::waitpid(guard_, &status, WNOHANG) == guard_;
    if (ended_) guard_ = 0;
    return ended_;
  }
  std::string Said() {
    char chunk[1024];
    for (ssize_t got; (got = ::read(errors_, chunk, sizeof chunk)) > 0;) said_.append(chunk, static_cast<std::size_t>(got));
    return said_;
  }

 private:
  pid_t guard_ = 0;
  int told_ = -1;
  int errors_ = -1;
  bool ok_ = false;
  bool ended_ = false;
  std::string said_;
};

TEST(DeviceGuardTest, ItWritesOnlyOnceTheProgramHasGoneWhateverTheGroupsSignalsSay) {
  test_support::DeviceOnCom1 device("QHY.def");
  device.device().store().SetValue("01", "01", "1");
  const QTemporaryDir folder;
  GuardedDevice guarded = ADevice();
  guarded.port = device.TerminalPath();
  guarded.settings = "1200,n,8,1";
  guarded.lock_file = folder.filePath("LCK..guarded").toStdString();
  guarded.screen = ScreenId::QyConfig;
  guarded.model = "QHY";
  auto program = std::make_unique<OtherProcess>(true);
  GuardOfAStandIn guard(guarded, *program);
  ASSERT_TRUE(guard.Started());
  const auto waits = [&guard, &device] { return guard.WaitsForTheProgram(device.TerminalPath()); };
  ASSERT_TRUE(QTest::qWaitFor(waits, test_support::kHangGuardMs));

  for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE})
    ::kill(guard.process(), number);
  EXPECT_FALSE(guard.Ended());
  EXPECT_TRUE(waits());
  QCoreApplication::processEvents();
  EXPECT_EQ(device.Transcript(), Transcript{}) << "nothing written while the program runs";

  program.reset();
  ASSERT_TRUE(QTest::qWaitFor([&guard] { return guard.Ended(); }, test_support::kHangGuardMs));
  EXPECT_EQ(device.Transcript(), test_support::kMonitorMode);
  EXPECT_EQ(device.device().Mode(), "0");
  EXPECT_EQ(guard.Said(), PutBackAfterUnexpectedEndText("QHY", LeftState::kProgrammingMode) + "\n");
  EXPECT_FALSE(std::filesystem::exists(guarded.lock_file));
}

// The program's side, on a screen in its window with its device on COM1: the port as it was
// opened, the screen's dialect and model, programming mode and the output held; OFF puts the device
// back. With the adapter pulled, OFF cannot release the output: the device may still hold it, out
// of reach.
TEST(DeviceGuardTest, TheProgramsSideTellsWhatTheScreenLeavesTheDeviceIn) {
  test_support::ScreenOnDevice f("QHY.def", {});
  DeviceGuard guard;
  guard.Watch(f.app, f.qt.port);
  EXPECT_EQ(guard.Told().port, f.device.TerminalPath());
  EXPECT_EQ(guard.Told().lock_file, f.qt.port.LockFile());
  EXPECT_FALSE(guard.Told().lock_file.empty());
  EXPECT_FALSE(LeftOutOfMonitorMode(guard.Told()));

  EXPECT_EQ(f.HoldOutput("50"), "");
  ASSERT_TRUE(f.screen->OutputHeld());
  GuardedDevice held = guard.Told();
  EXPECT_EQ(held.screen, f.screen->id());
  EXPECT_EQ(held.model, "QHY");
  EXPECT_EQ(held.settings, f.qt.port.Settings());
  EXPECT_EQ(held.item_names, f.app.device_item_names());
  EXPECT_TRUE(held.monitor_mode_owed);
  EXPECT_TRUE(held.output_held);

  EXPECT_EQ(f.Press("cmdStatusMonOFF"), "");
  EXPECT_FALSE(LeftOutOfMonitorMode(guard.Told()));
  EXPECT_FALSE(f.qt.port.DeviceLost());

  EXPECT_EQ(f.Press("cmdSet"), "");
  ASSERT_TRUE(guard.Told().output_held);
  // As after a monitor-mode write that went unanswered: the screen no longer holds the output, the
  // device still may.
  f.screen->SetOutputHeld(false);
  EXPECT_TRUE(guard.Told().output_held);
  f.screen->SetOutputHeld(true);
  // Out of reach as soon as Qt hears the hang-up, whoever closes the port then.
  f.device.GoAway();
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.qt.port.DeviceLost(); }, test_support::kHangGuardMs));
  f.Press("cmdStatusMonOFF");
  EXPECT_TRUE(f.qt.port.DeviceLost());
  EXPECT_TRUE(guard.Told().monitor_mode_owed);
  EXPECT_TRUE(guard.Told().output_held);
}

}  // namespace device_guard_test
}  // namespace virdal
