#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/texts/start_texts.h"
#include "gui/display_check.h"
#include "support/real_time.h"
#include "support/x_server.h"

namespace virdal {
namespace display_check_test {

using test_support::kHangGuardMs;

// What tells a program where to draw; the tests set these and nothing else.
const std::vector<std::string> kDisplayVariables{"DISPLAY",         "WAYLAND_DISPLAY",  "WAYLAND_SOCKET",
                                                 "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"};

// The display variables as a test sets them, given back as they were when it ends.
class DisplayVariables {
 public:
  DisplayVariables() {
    for (const std::string& name : kDisplayVariables)
      if (const char* value = std::getenv(name.c_str())) kept_[name] = value;
    for (const std::string& name : kDisplayVariables) ::unsetenv(name.c_str());
  }
  ~DisplayVariables() {
    for (const std::string& name : kDisplayVariables) ::unsetenv(name.c_str());
    for (const auto& [name, value] : kept_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  DisplayVariables(const DisplayVariables&) = delete;
  DisplayVariables& operator=(const DisplayVariables&) = delete;

  static void Set(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

 private:
  std::map<std::string, std::string> kept_;
};

// A display number that no X server holds on this machine.
std::string UnusedDisplay() {
  for (int number = 901; number < 999; ++number)
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
      return ":" + std::to_string(number);
  return ":999";
}

// A compositor's socket that accepts connections, at `path`; closed with the object.
class ListeningSocket {
 public:
  explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 4) == 0;
  }
  ~ListeningSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  bool listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

struct Started {
  bool ended = false;
  bool crashed = false;
  int status = -1;
  QByteArray output, error;
  // What the program left in the folder it was started from (a core file, say).
  QStringList left;
};

// The installed program started from a folder of its own, with no display variable but DISPLAY
// as given (unset when none).
Started StartProgram(const std::optional<std::string>& display) {
  QTemporaryDir folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const std::string& name : kDisplayVariables) environment.remove(QString::fromStdString(name));
  if (display) environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(*display));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder.path());
  program.start(QStringLiteral(VIRDAL_PROGRAM), {});
  Started started;
  started.ended = program.waitForFinished(kHangGuardMs);
  if (!started.ended) program.kill();
  program.waitForFinished();
  started.crashed = program.exitStatus() != QProcess::NormalExit;
  started.status = program.exitCode();
  started.output = program.readAllStandardOutput();
  started.error = program.readAllStandardError();
  started.left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return started;
}

// Started where no display can be reached (over ssh, DISPLAY unset or naming no server), the
// program says in one line what to set and ends with status 1: no abort, no core file.
TEST(DisplayCheckTest, TheProgramWithoutADisplaySaysWhatToSetAndEndsWithStatusOne) {
  for (const std::optional<std::string>& display : {std::optional<std::string>(), std::optional(UnusedDisplay())}) {
    SCOPED_TRACE(display.value_or("DISPLAY unset"));
    const Started started = StartProgram(display);
    ASSERT_TRUE(started.ended) << "the program did not end";
    EXPECT_FALSE(started.crashed);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.error.toStdString(), NoDisplayText(display.value_or("")) + "\n");
    EXPECT_TRUE(started.output.isEmpty()) << started.output.toStdString();
    EXPECT_TRUE(started.left.isEmpty()) << started.left.join(' ').toStdString();
  }
}

TEST(DisplayCheckTest, TheLineNamesTheVariableAndTheValueItCouldNotUse) {
  EXPECT_EQ(NoDisplayText(""), "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください。");
  EXPECT_EQ(NoDisplayText(":99"),
            "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください"
            "（\":99\" には接続できません）。");
}

struct PlatformCase {
  const char* chosen;  // QT_QPA_PLATFORM; nullptr: unset
  std::vector<std::string> arguments;
  bool reachable;
};

// The platform Qt is told to take decides: one that draws without a display server starts
// wherever the program is, X only with its server (here none), and an argument overrides the
// variable as it does for Qt.
TEST(DisplayCheckTest, APlatformThatNeedsNoDisplayServerStartsAndXNeedsItsServer) {
  const std::vector<PlatformCase> cases{
      {nullptr, {}, false},
      {"offscreen", {}, true},
      {"minimal:enable_fonts", {}, true},
      {"vnc", {}, true},
      {"linuxfb", {}, true},
      {"xcb", {}, false},
      {"xcb;offscreen", {}, true},
      {"wayland", {}, false},
      {"xcb", {"-platform", "offscreen"}, true},
      {"offscreen", {"--platform", "xcb"}, false},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(std::string(c.chosen ? c.chosen : "unset") + " " + (c.arguments.empty() ? "" : c.arguments[1]));
    DisplayVariables variables;
    DisplayVariables::Set("DISPLAY", UnusedDisplay());
    if (c.chosen) DisplayVariables::Set("QT_QPA_PLATFORM", c.chosen);
    std::vector<std::string> texts{"virdal"};
    texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    EXPECT_EQ(DisplayCheck(static_cast<int>(argv.size()), argv.data()).Reachable(), c.reachable);
  }
}

// Wayland is reached through the compositor's socket in the runtime folder, as its client library
// finds it.
TEST(DisplayCheckTest, WaylandNeedsItsCompositorsSocket) {
  QTemporaryDir runtime;
  const ListeningSocket compositor(runtime.filePath(QStringLiteral("wayland-7")).toStdString());
  ASSERT_TRUE(compositor.listening());
  for (const bool listening : {true, false}) {
    DisplayVariables variables;
    DisplayVariables::Set("QT_QPA_PLATFORM", "wayland");
    DisplayVariables::Set("XDG_RUNTIME_DIR", runtime.path().toStdString());
    DisplayVariables::Set("WAYLAND_DISPLAY", listening ? "wayland-7" : "wayland-8");
    char name[] = "virdal";
    char* argv[] = {name};
    EXPECT_EQ(DisplayCheck(1, argv).Reachable(), listening);
  }
}

// A running X server is reached, as Qt would reach it, and the check holds its connection while it
// lives: a server without other clients resets when its last one leaves, and would turn away the
// next (Qt's) for that moment. So the second check finds the server at once.
TEST(DisplayCheckTest, AnXServerThatAcceptsTheProgramIsReachedAndStaysUp) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  const test_support::VirtualXServer server;
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
  char name[] = "virdal";
  char* argv[] = {name};
  std::vector<std::unique_ptr<DisplayCheck>> checks;
  for (const char* chosen : {"xcb", static_cast<const char*>(nullptr)}) {
    DisplayVariables variables;
    DisplayVariables::Set("DISPLAY", server.display().toStdString());
    if (chosen) DisplayVariables::Set("QT_QPA_PLATFORM", chosen);
    checks.push_back(std::make_unique<DisplayCheck>(1, argv));
    EXPECT_TRUE(checks.back()->Reachable()) << (chosen ? chosen : "unset");
  }
}

}  // namespace display_check_test
}  // namespace virdal
