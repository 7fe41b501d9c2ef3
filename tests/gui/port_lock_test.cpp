// A port that another program holds, or whose lock a program that has ended left behind: the Qt
// port refuses it and tells why, and the operations' port message names the cause. The lock files
// are made where Qt SerialPort looks for them, for a pseudo-terminal of the test's own.

#include "gui/port_lock.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/application.h"
#include "gui/qt_platform.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "support/pseudo_terminal.h"
#include "support/started_on_model.h"

extern char** environ;

namespace virdal {
namespace port_lock_test {

using test_support::PseudoTerminal;
using test_support::ScopedEnv;

// Another user, and the user the program runs as where a lock must be left that it cannot remove.
constexpr uid_t kOtherUser = 1;
constexpr uid_t kProgramUser = 65534;

// Another program, running until the object goes; or, once ended, a process number nobody holds.
class OtherProgram {
 public:
  explicit OtherProgram(bool running) {
    const char* sleep_args[] = {"sleep", "600", nullptr};
    const char* true_args[] = {"true", nullptr};
    char* const* args = const_cast<char* const*>(running ? sleep_args : true_args);
    if (posix_spawnp(&process_, args[0], nullptr, nullptr, args, environ) != 0) process_ = 0;
    if (!running) End();
  }
  ~OtherProgram() {
    if (process_ > 0 && !ended_) ::kill(process_, SIGKILL);
    End();
  }
  pid_t process() const { return process_; }

 private:
  void End() {
    if (ended_ || process_ <= 0) return;
    ::waitpid(process_, nullptr, 0);
    ended_ = true;
  }
  pid_t process_ = 0;
  bool ended_ = false;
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

std::string UucpLock(long process) {
  char line[16];
  std::snprintf(line, sizeof line, "%10ld\n", process);
  return line;
}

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
    EXPECT_EQ(holder->program, QCoreApplication::applicationName().toStdString());
    EXPECT_TRUE(HolderRuns(*holder));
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
}

struct LockCase {
  const char* name;
  // Makes the port's lock, given the file and the other program's process number; the expected
  // failure, given the same (nullopt: the port opens and the lock is the program's own).
  std::function<void(const LockOf&, long)> lock;
  std::function<std::optional<PortOpenFailure>(const LockOf&, long)> failure;
  bool other_running = true;
  // The user the program runs as.
  std::optional<uid_t> user = std::nullopt;
};

std::vector<LockCase> LockCases() {
  const auto in_use = [](const LockOf&, long process) {
    return std::optional(PortOpenFailure{PortOpenFailure::Cause::kInUse, process, {}});
  };
  const auto opens = [](const LockOf&, long) { return std::optional<PortOpenFailure>(); };
  return {
      {"another Qt program holds the port",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "sleep")); }, in_use},
      {"a program of the UUCP kind holds the port",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process)); }, in_use},
      {"a Qt lock whose process number another program now has is removed",
       [](const LockOf& lock, long process) { lock.Write(QtLock(process, "virdal")); }, opens},
      {"the lock of a program that has ended is removed",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process)); }, opens, false},
      {"another user's lock of a program that has ended cannot be removed",
       [](const LockOf& lock, long process) { lock.Write(UucpLock(process), kOtherUser); },
       [](const LockOf& lock, long) {
         return std::optional(PortOpenFailure{PortOpenFailure::Cause::kLockLeft, 0, lock.file});
       },
       false, kProgramUser},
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
    LockOf lock(terminal);
    OtherProgram other(c.other_running);
    ASSERT_GT(other.process(), 0);
    c.lock(lock, other.process());
    QtRuntime runtime;
    QtSerialPort port(runtime);
    const std::optional<PortOpenFailure> expected = c.failure(lock, other.process());
    {
      AsUser as(c.user);
      EXPECT_EQ(port.SetPortOpen(true), !expected);
    }
    EXPECT_EQ(port.OpenFailure(), expected.value_or(PortOpenFailure{}));
    const auto holder = lock.Holder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->process, expected ? other.process() : ::getpid()) << "whose lock stands";
  }
  if (!unmade.empty()) GTEST_SKIP() << "only root can leave another user's lock: " << unmade;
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

// The program on its Qt port, COM1 a pseudo-terminal nobody answers on; OK boxes are answered and
// logged.
struct ProgramOnHeldPort {
  PseudoTerminal terminal;
  ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
  LockOf lock{terminal};
  QtPlatform qt;
  ScriptedMessageBoxes boxes;
  Platform platform{qt.runtime, boxes, qt.files, qt.port};
  Application app{platform, VIRDAL_BUILD_DIR};

  ProgramOnHeldPort() { boxes.AcceptOkBoxes(true); }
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
    bool other_running = true;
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
       false, kProgramUser},
  };
  std::string unmade;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.user && ::geteuid() != 0) {
      unmade = c.name;
      continue;
    }
    ProgramOnHeldPort program;
    OtherProgram other(c.other_running);
    QtSerialPort other_port(program.qt.runtime);
    c.hold(program, other_port, other.process());
    {
      AsUser as(c.user);
      ConfigScreen& screen = test_support::StartedOnModel(program.app, "QHY.def");
      program.boxes.ClearLog();
      screen.Get<CommandButton>("cmdUpload").UserClick();
    }
    EXPECT_EQ(program.boxes.Log(), std::vector<ShownBox>{PortBox(c.cause(program, other.process()))});
    EXPECT_FALSE(program.app.port().PortOpen());
    EXPECT_EQ(program.app.link().OpenOperations(), 0);
  }
  if (!unmade.empty()) GTEST_SKIP() << "only root can leave another user's lock: " << unmade;
}

}  // namespace port_lock_test
}  // namespace virdal
