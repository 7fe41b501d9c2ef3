// A port that another program holds, or whose lock a program that has ended left behind, its
// holder judged as Qt judges it; or a port whose lock is no file at all: the Qt port refuses it and
// tells why, and the operations' port message names the cause. The lock files are made where Qt
// SerialPort looks for them, for a pseudo-terminal of the test's own.

#include "gui/platform/port_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/sched.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/application.h"
#include "gui/platform/qt_platform.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "support/pseudo_terminal.h"
#include "support/started_on_model.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace virdal {
namespace port_lock_test {

using test_support::PseudoTerminal;
using test_support::ScopedEnv;

// Another user, and the user the program runs as where a lock must be left that it cannot remove
// or may not look at its holder.
constexpr uid_t kOtherUser = 1;
constexpr uid_t kProgramUser = 65534;

// The name another program's file has while it runs from the test's folder.
constexpr const char* kHolderFile = "holder";

// Another program as a lock's holder, gone with the object: running; ended (its process number free
// again); ended but not yet reaped; running while its program file is replaced, as an upgrade does;
// running as another user; another user's, ended but not yet reaped.
enum class Other { kRunning, kEnded, kZombie, kReplaced, kOtherUsers, kOtherUsersZombie };

class OtherProgram {
 public:
  explicit OtherProgram(Other other) {
    switch (other) {
      case Other::kRunning: Spawn({"sleep", "600"}); break;
      case Other::kEnded:
        Spawn({"true"});
        Reap();
        break;
      case Other::kZombie:
        Spawn({"true"});
        WaitUnreaped();
        break;
      case Other::kReplaced: {
        folder_.emplace();
        const std::filesystem::path file = *folder_ / kHolderFile;
        std::filesystem::copy_file("/bin/sleep", file);
        Spawn({file.c_str(), "600"});
        std::filesystem::copy_file("/bin/sleep", file.string() + ".new");
        std::filesystem::rename(file.string() + ".new", file);
        break;
      }
      case Other::kOtherUsers: SpawnAs(kOtherUser, {"sleep", "600"}); break;
      case Other::kOtherUsersZombie:
        SpawnAs(kOtherUser, {"true"});
        WaitUnreaped();
        break;
    }
  }
  ~OtherProgram() {
    if (process_ <= 0 || reaped_) return;
    ::kill(process_, SIGKILL);
    Reap();
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  pid_t process() const { return process_; }

 private:
  void Spawn(std::vector<const char*> args) {
    args.push_back(nullptr);
    if (posix_spawnp(&process_, args[0], nullptr, nullptr, const_cast<char* const*>(args.data()), environ) != 0)
      process_ = 0;
  }
  // Returns once the program runs as the user: the pipe closes with the program's start.
  void SpawnAs(uid_t user, std::vector<const char*> args) {
    args.push_back(nullptr);
    int started[2];
    if (::pipe2(started, O_CLOEXEC) != 0) return;
    process_ = ::fork();
    if (process_ == 0) {
      if (::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0)
        ::execvp(args[0], const_cast<char* const*>(args.data()));
      ::_exit(127);
    }
    ::close(started[1]);
    char ignored;
    while (process_ > 0 && ::read(started[0], &ignored, 1) == -1 && errno == EINTR) {
    }
    ::close(started[0]);
  }
  void Reap() {
    if (process_ > 0) ::waitpid(process_, nullptr, 0);
    reaped_ = true;
  }
  void WaitUnreaped() {
    siginfo_t info{};
    if (process_ > 0) ::waitid(P_PID, static_cast<id_t>(process_), &info, WEXITED | WNOWAIT);
  }

  pid_t process_ = 0;
  bool reaped_ = false;
  std::optional<test_support::ScratchFolder> folder_;
};

// The lock file Qt uses for the pseudo-terminal; whatever stands there goes with the object.
struct LockOf {
  std::string file;
  explicit LockOf(const PseudoTerminal& terminal) : file(LockFileOf(terminal.path().substr(5))) {}
  ~LockOf() {
    std::filesystem::remove(file);
    std::filesystem::remove(file + ".rmlock");
  }
  void Write(const std::string& text, std::optional<uid_t> owner = std::nullopt) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    if (owner) {
      EXPECT_EQ(::chown(file.c_str(), *owner, *owner), 0);
    }
  }
  std::optional<LockHolder> Holder() const { return ReadLockFile(file); }
  // What stands at the lock's place: a regular file's bytes, or the kind of anything else (read
  // without opening it).
  std::string Standing() const {
    const auto kind = std::filesystem::symlink_status(file).type();
    if (kind == std::filesystem::file_type::regular) return test_support::FileBytes(file);
    return "kind " + std::to_string(static_cast<int>(kind));
  }
};

// The program's process takes another user's identity for a while (root can remove any file).
class AsUser {
 public:
  explicit AsUser(std::optional<uid_t> user) : changed_(user && ::seteuid(*user) == 0) {}
  ~AsUser() {
    if (changed_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }

 private:
  bool changed_;
};

// As Qt writes it on this machine.
std::string QtLock(long process, const std::string& program) {
  return std::to_string(process) + "\n" + program + "\n" + QSysInfo::machineHostName().toStdString() + "\n";
}

// The name Qt writes in the lock of this program.
std::string ProgramName() { return QCoreApplication::applicationName().toStdString(); }

std::string UucpLock(long process) {
  char line[16];
  std::snprintf(line, sizeof line, "%10ld\n", process);
  return line;
}

// Whether a process holds the file's flock.
bool FlockTaken(const std::string& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool taken = descriptor >= 0 && ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (descriptor >= 0) ::close(descriptor);
  return taken;
}

// What the holder's process needs, prepared before it starts (it may call only what is safe after
// a fork).
struct HolderStart {
  const char* file;
  const char* text;
  std::size_t size;
  pid_t number;
  int ready;
};

// Takes the lock as Qt does (the file made, its flock taken, the holder written), tells so and
// holds it until it is killed.
[[noreturn]] void HoldLock(const HolderStart& start) {
  const int lock = ::open(start.file, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (lock >= 0 && ::flock(lock, LOCK_EX) == 0 && ::write(lock, start.text, start.size) == ssize_t(start.size) &&
      ::write(start.ready, "", 1) == 1)
    for (;;) ::pause();
  ::_exit(1);
}

// A process started as fork starts one, with the flags given and, where asked, the number.
pid_t StartProcess(std::uint64_t flags, std::optional<pid_t> number = std::nullopt) {
  clone_args process{};
  process.flags = flags;
  process.exit_signal = SIGCHLD;
  if (number) {
    process.set_tid = reinterpret_cast<std::uintptr_t>(&*number);
    process.set_tid_size = 1;
  }
  return static_cast<pid_t>(::syscall(SYS_clone3, &process, sizeof process));
}

// The first process of the holder's namespace: it starts the holder there under the number asked
// for, and ends the namespace with it when it is killed.
[[noreturn]] void StartInNamespace(const HolderStart& start) {
  const pid_t holder = StartProcess(0, start.number);
  if (holder == 0) HoldLock(start);
  if (holder < 0) ::_exit(1);
  ::close(start.ready);
  for (;;) ::pause();
}

// Another program holding the port as Qt does, its lock naming `number`, until the object goes.
// Where the test may make process-number namespaces, it runs in one of its own with `number` as
// its number there (another container sharing the lock folder); else in the test's.
class QtLockHolder {
 public:
  QtLockHolder(const std::string& file, pid_t number)
      : file_(file), number_(number), text_(QtLock(number, ProgramName())) {
    in_namespace_ = Start(true);
    holding_ = in_namespace_ || Start(false);
  }
  ~QtLockHolder() { Stop(); }
  QtLockHolder(const QtLockHolder&) = delete;
  QtLockHolder& operator=(const QtLockHolder&) = delete;

  bool Holding() const { return holding_; }
  std::string Where() const { return in_namespace_ ? "in a namespace of its own" : "in the test's namespace"; }

 private:
  bool Start(bool in_namespace) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return false;
    const HolderStart start{file_.c_str(), text_.c_str(), text_.size(), number_, ready[1]};
    process_ = in_namespace ? StartProcess(CLONE_NEWPID) : ::fork();
    if (process_ == 0) in_namespace ? StartInNamespace(start) : HoldLock(start);
    ::close(ready[1]);
    char held = 0;
    ssize_t got = 0;
    while ((got = ::read(ready[0], &held, 1)) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    if (got == 1) return true;
    Stop();
    return false;
  }
  void Stop() {
    if (process_ <= 0) return;
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
    process_ = 0;
  }

  std::string file_;
  pid_t number_;
  std::string text_;
  pid_t process_ = 0;
  bool in_namespace_ = false;
  bool holding_ = false;
};

TEST(PortLockTest, ReadsQtsLockAndTheUucpForm) {
  PseudoTerminal terminal;
  ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
  LockOf lock(terminal);
  {
    QtRuntime runtime;
    QtSerialPort port(runtime);
    ASSERT_TRUE(port.SetPortOpen(true));
    const auto holder = lock.Holder();
    ASSERT_TRUE(holder) << "Qt's lock is not at " << lock.file;
    EXPECT_EQ(holder->process, ::getpid());
    EXPECT_EQ(holder->program, ProgramName());
    EXPECT_TRUE(HolderRuns(*holder));
    EXPECT_TRUE(FlockTaken(lock.file)) << "Qt keeps its lock's flock while it holds the port";
    port.SetPortOpen(false);
    EXPECT_FALSE(std::filesystem::exists(lock.file));
  }
  QTemporaryDir folder;
  const std::string file = folder.filePath("LCK..ttyS0").toStdString();
  const struct {
    std::string text;
    std::optional<long> process;
  } cases[] = {
      {UucpLock(4321), 4321},          {"4321", 4321},        {"", std::nullopt},
      {"abc\n", std::nullopt},         {"0\n", std::nullopt}, {"-12\n", std::nullopt},
      {"12345678901\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const auto holder = ReadLockFile(file);
    EXPECT_EQ(holder ? std::optional(holder->process) : std::nullopt, c.process);
    if (holder) {
      EXPECT_EQ(holder->program, "");
    }
  }
  // A named pipe is not read, nor waited on: read, it would give the program's own process.
  std::filesystem::remove(file);
  test_support::MakeNamedPipe(file);
  const test_support::LatePipeWriter writer(file, UucpLock(::getpid()));
  EXPECT_FALSE(ReadLockFile(file).has_value());
}

struct LockCase {
  const char* name;
  // Makes the port's lock, given the file and the other program's process number; the expected
  // failure, given the same (nullopt: the port opens and the lock is the program's own).
  std::function<void(const LockOf&, long)> lock;
  std::function<std::optional<PortOpenFailure>(const LockOf&, long)> failure;
  Other other = Other::kRunning;
  // The user the program runs as.
  std::optional<uid_t> user = std::nullopt;
};

std::vector<LockCase> LockCases() {
  const auto in_use = [](const LockOf&, long process) {
    return std::optional(PortOpenFailure{PortOpenFailure::Cause::kInUse, process, {}});
  };
  const auto left = [](const LockOf& lock, long) {
    return std::optional(PortOpenFailure{PortOpenFailure::Cause::kLockLeft, 0, lock.file});
  };
  const auto opens = [](const LockOf&, long) { return std::optional<PortOpenFailure>(); };
  return {
      {"another Qt program holds the port",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "sleep")); }, in_use},
      {"a program of the UUCP kind holds the port",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process)); }, in_use},
      {"a Qt program whose file was replaced while it runs holds the port",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, kHolderFile)); }, in_use, Other::kReplaced},
      {"another user's Qt program holds the port",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "sleep"), kOtherUser); }, in_use,
       Other::kOtherUsers, kProgramUser},
      {"a Qt lock whose process number another program now has is removed",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "virdal")); }, opens},
      {"the program's own Qt lock whose process number another user's program now has is removed",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "virdal"), kProgramUser); }, opens,
       Other::kOtherUsers, kProgramUser},
      // An earlier run that ended without removing its lock, whose process number this run has now.
      {"a Qt lock of the program's own number that no port of it holds is removed",
       [](const LockOf& lock, long) { lock.Write(QtLock(::getpid(), ProgramName())); }, opens},
      {"a UUCP lock of the program's own number that no port of it holds is removed",
       [](const LockOf& lock, long) { lock.Write(UucpLock(::getpid())); }, opens},
      {"another user's lock of the program's own number cannot be removed",
       [](const LockOf& lock, long) { lock.Write(QtLock(::getpid(), ProgramName()), kOtherUser); }, left,
       Other::kRunning, kProgramUser},
      {"the lock of a program that has ended is removed",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process)); }, opens, Other::kEnded},
      {"a program that has ended but is not yet reaped holds no UUCP lock",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process)); }, opens, Other::kZombie},
      {"a program that has ended but is not yet reaped holds no Qt lock",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "true")); }, opens, Other::kZombie},
      {"another user's program that has ended but is not yet reaped holds no Qt lock",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "true"), kOtherUser); }, left,
       Other::kOtherUsersZombie, kProgramUser},
      {"another user's lock of a program that has ended cannot be removed",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process), kOtherUser); }, left, Other::kEnded,
       kProgramUser},
      // Qt's reading of these would wait for good on the pipe, or take the link for a stale lock.
      {"a named pipe is no lock", [](const LockOf& lock, long) { test_support::MakeNamedPipe(lock.file); }, left},
      {"a link to a device is no lock",
       [](const LockOf& lock, long) { std::filesystem::create_symlink("/dev/null", lock.file); }, left},
  };
}

TEST(PortLockTest, APortHeldOrLockedIsRefusedWithItsCause) {
  std::string unmade;
  for (const LockCase& c : LockCases()) {
    SCOPED_TRACE(c.name);
    if (c.user && ::geteuid() != 0) {
      unmade = c.name;
      continue;
    }
    PseudoTerminal terminal;
    ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
    if (c.user) {
      ASSERT_EQ(::chown(terminal.path().c_str(), *c.user, -1), 0);
    }
    LockOf lock(terminal);
    OtherProgram other(c.other);
    ASSERT_GT(other.process(), 0);
    c.lock(lock, other.process());
    // Were the pipe read, it would read as the running program's lock, which Qt leaves standing.
    const test_support::LatePipeWriter writer(lock.file, QtLock(other.process(), "sleep"));
    const std::string before = lock.Standing();
    QtRuntime runtime;
    QtSerialPort port(runtime);
    const std::optional<PortOpenFailure> expected = c.failure(lock, other.process());
    {
      AsUser as(c.user);
      EXPECT_EQ(port.SetPortOpen(true), !expected);
    }
    EXPECT_EQ(port.OpenFailure(), expected.value_or(PortOpenFailure{}));
    if (expected) {
      EXPECT_EQ(lock.Standing(), before) << "a refused port leaves the lock as it was";
    } else {
      const auto holder = lock.Holder();
      ASSERT_TRUE(holder);
      EXPECT_EQ(holder->process, ::getpid()) << "the program's own lock stands";
    }
  }
  if (!unmade.empty()) GTEST_SKIP() << "only root can take another user's part: " << unmade;
}

// A program that holds the port as Qt does, whose process number tells nothing here: one of
// another process-number namespace sharing the lock folder (another container of the same image),
// whose number there is this program's own, or one no process has here. Its lock's flock tells:
// the port is in use, the lock left as it was.
TEST(PortLockTest, ALockWhoseFlockIsHeldIsInUseWhateverNumberItNames) {
  const pid_t ended = OtherProgram(Other::kEnded).process();
  const struct {
    const char* name;
    pid_t number;
  } cases[] = {{"this program's own number", ::getpid()}, {"a number no process has here", ended}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
    LockOf lock(terminal);
    const QtLockHolder holder(lock.file, c.number);
    ASSERT_TRUE(holder.Holding());
    SCOPED_TRACE(holder.Where());
    const std::string before = lock.Standing();
    QtRuntime runtime;
    QtSerialPort port(runtime);
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_EQ(port.OpenFailure(), (PortOpenFailure{PortOpenFailure::Cause::kInUse, c.number, {}}));
    EXPECT_EQ(lock.Standing(), before) << "a refused port leaves the lock as it was";
  }
}

// A second port object of the program itself holds the port while the other is refused.
TEST(PortLockTest, ASecondPortOnAHeldPortIsRefusedAsInUse) {
  PseudoTerminal terminal;
  ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
  LockOf lock(terminal);
  QtRuntime runtime;
  QtSerialPort first(runtime), second(runtime);
  ASSERT_TRUE(first.SetPortOpen(true));
  EXPECT_FALSE(second.SetPortOpen(true));
  EXPECT_EQ(second.OpenFailure(), (PortOpenFailure{PortOpenFailure::Cause::kInUse, ::getpid(), {}}));
  first.SetPortOpen(false);
  EXPECT_TRUE(second.SetPortOpen(true));
  EXPECT_EQ(second.OpenFailure(), PortOpenFailure{});
}

// One terminal by two names, a link to it and its own: the port holds the lock of the terminal's
// own name whichever name it was given, so that the port by the other name is refused as in use.
TEST(PortLockTest, AnotherNameOfAHeldTerminalIsRefusedAsInUse) {
  PseudoTerminal terminal;
  LockOf lock(terminal);
  const QTemporaryDir folder;
  const std::string link = folder.filePath("com1").toStdString();
  std::filesystem::create_symlink(terminal.path(), link);
  const struct {
    const char* held_by;
    std::string held, other;
  } cases[] = {{"a link", link, terminal.path()}, {"the terminal's own name", terminal.path(), link}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held_by);
    ScopedEnv com1{"VIRDAL_COM1", c.held}, com2{"VIRDAL_COM2", c.other};
    QtRuntime runtime;
    QtSerialPort held(runtime), other(runtime);
    ASSERT_TRUE(held.SetPortOpen(true));
    const auto holder = lock.Holder();
    EXPECT_TRUE(holder && holder->process == ::getpid()) << "no lock of the terminal's own at " << lock.file;
    ASSERT_TRUE(other.SetCommPort(2));
    EXPECT_FALSE(other.SetPortOpen(true));
    EXPECT_EQ(other.OpenFailure(), (PortOpenFailure{PortOpenFailure::Cause::kInUse, ::getpid(), {}}));
  }
}

// The Qt port of a program that another user runs, where a test names one: the port opens and
// closes as that user, while the program reads its files as the user who runs the test (another
// user may not enter the checkout).
class QtSerialPortOf : public QtSerialPort {
 public:
  QtSerialPortOf(Runtime& runtime, std::optional<uid_t> user) : QtSerialPort(runtime), user_(user) {}
  bool SetPortOpen(bool open) override {
    AsUser as(user_);
    return QtSerialPort::SetPortOpen(open);
  }

 private:
  std::optional<uid_t> user_;
};

// The program on its Qt port, COM1 a pseudo-terminal nobody answers on; OK boxes are answered and
// logged.
struct ProgramOnHeldPort {
  PseudoTerminal terminal;
  ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
  LockOf lock{terminal};
  QtPlatform qt;
  QtSerialPortOf port;
  ScriptedMessageBoxes boxes;
  Platform platform{qt.runtime, boxes, qt.files, port};
  Application app{platform, VIRDAL_BUILD_DIR};

  explicit ProgramOnHeldPort(std::optional<uid_t> user) : port(qt.runtime, user) { boxes.AcceptOkBoxes(true); }
};

ShownBox PortBox(const std::string& cause) {
  return {"ﾎﾟｰﾄを開けませんでした。変換器の接続とﾎﾟｰﾄの設定を確認して下さい。\n\r" + cause, MsgStyle::kExclamation,
          "通信ﾃｽﾄ"};
}

// UPLOAD on a port held from before the program chose its model: the port message names the cause.
TEST(PortLockTest, TheOperationsPortMessageNamesTheCause) {
  struct Case {
    const char* name;
    std::function<void(ProgramOnHeldPort&, QtSerialPort& other_port, long other)> hold;
    std::function<std::string(const ProgramOnHeldPort&, long other)> cause;
    Other other = Other::kRunning;
    std::optional<uid_t> user = std::nullopt;
  };
  const Case cases[] = {
      {"a second port object",
       [](ProgramOnHeldPort&, QtSerialPort& other_port, long) { ASSERT_TRUE(other_port.SetPortOpen(true)); },
       [](const ProgramOnHeldPort&, long) {
         return "ﾎﾟｰﾄは他のﾌﾟﾛｸﾞﾗﾑ(ﾌﾟﾛｾｽ番号 " + std::to_string(::getpid()) + ")が使用中です。";
       }},
      {"another program's lock", [](ProgramOnHeldPort& p, QtSerialPort&, long other) { p.lock.Write(UucpLock(other)); },
       [](const ProgramOnHeldPort&, long other) {
         return "ﾎﾟｰﾄは他のﾌﾟﾛｸﾞﾗﾑ(ﾌﾟﾛｾｽ番号 " + std::to_string(other) + ")が使用中です。";
       }},
      {"another user's lock left behind",
       [](ProgramOnHeldPort& p, QtSerialPort&, long other) { p.lock.Write(UucpLock(other), kOtherUser); },
       [](const ProgramOnHeldPort& p, long) {
         return "終了したﾌﾟﾛｸﾞﾗﾑのﾛｯｸﾌｧｲﾙが残っています: " + p.lock.file + "\n\rこのﾌｧｲﾙは管理者が削除できます。";
       },
       Other::kEnded, kProgramUser},
  };
  std::string unmade;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.user && ::geteuid() != 0) {
      unmade = c.name;
      continue;
    }
    ProgramOnHeldPort program(c.user);
    OtherProgram other(c.other);
    QtSerialPort other_port(program.qt.runtime);
    c.hold(program, other_port, other.process());
    ConfigScreen& screen = test_support::StartedOnModel(program.app, "QHY.def");
    program.boxes.ClearLog();
    screen.Get<CommandButton>("cmdUpload").UserClick();
    EXPECT_EQ(program.boxes.Log(), std::vector<ShownBox>{PortBox(c.cause(program, other.process()))});
    EXPECT_FALSE(program.app.port().PortOpen());
    EXPECT_EQ(program.app.link().OpenOperations(), 0);
  }
  if (!unmade.empty()) GTEST_SKIP() << "only root can leave another user's lock: " << unmade;
}

}  // namespace port_lock_test
}  // namespace virdal
