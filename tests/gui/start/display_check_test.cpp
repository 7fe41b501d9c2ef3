#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/start_texts.h"
#include "gui/start/display_check.h"
#include "gui/start/qt_platform_choice.h"
#include "support/real_time.h"
#include "support/x_server.h"

namespace virdal {
namespace display_check_test {

using test_support::kHangGuardMs;

// What tells a program where to draw; the tests set these and nothing else.
const std::vector<std::string> kDisplayVariables{"DISPLAY",          "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                 "XDG_RUNTIME_DIR",  "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                                                 "QT_QPA_PLATFORM_PLUGIN_PATH"};

using Variables = std::map<std::string, std::string>;

// The display variables as a test sets them, given back as they were when it ends.
class DisplayVariables {
 public:
  explicit DisplayVariables(const Variables& set = {}) {
    for (const std::string& name : kDisplayVariables)
      if (const char* value = std::getenv(name.c_str())) kept_[name] = value;
    for (const std::string& name : kDisplayVariables) ::unsetenv(name.c_str());
    for (const auto& [name, value] : set) ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~DisplayVariables() {
    for (const std::string& name : kDisplayVariables) ::unsetenv(name.c_str());
    for (const auto& [name, value] : kept_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  DisplayVariables(const DisplayVariables&) = delete;
  DisplayVariables& operator=(const DisplayVariables&) = delete;

 private:
  Variables kept_;
};

// The arguments of a start, the program's name first, as main() gets them.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> texts) : texts_(std::move(texts)) {
    texts_.insert(texts_.begin(), "virdal");
    for (std::string& text : texts_) pointers_.push_back(text.data());
  }
  int argc() const { return static_cast<int>(texts_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// A display number that no X server holds on this machine.
std::string UnusedDisplay() {
  for (int number = 901; number < 999; ++number)
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
      return ":" + std::to_string(number);
  return ":999";
}

// A compositor's socket that accepts connections, at `path`; closed with the object. It takes them
// into its queue, which holds every connection a test makes.
class ListeningSocket {
 public:
  explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, SOMAXCONN) == 0;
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

// A user's private runtime folder where the desktop's Wayland compositor listens on its usual
// socket, wayland-0, as it does beside an ssh session of the same user.
struct WaylandDesktop {
  QTemporaryDir runtime;
  ListeningSocket compositor{runtime.filePath(QStringLiteral("wayland-0")).toStdString()};

  std::string folder() const { return runtime.path().toStdString(); }
};

// A user's private runtime folder where the Wayland compositor that made wayland-0 has ended, its
// socket left behind: the file is there, and nobody listens on it.
struct EndedWaylandDesktop {
  QTemporaryDir runtime;
  bool left_behind = ListeningSocket(socket()).listening();

  std::string socket() const { return runtime.filePath(QStringLiteral("wayland-0")).toStdString(); }
  std::string folder() const { return runtime.path().toStdString(); }
};

struct Started {
  bool ended = false;
  bool crashed = false;
  int status = -1;
  QByteArray output, error;
  // What the program left in the folder it was started from (a core file, say).
  QStringList left;
};

// Qt's platform plugins but Wayland's, in a folder of their own (copies: a link would lead back into
// the folder it stands over).
struct PlatformPluginsWithoutWayland {
  PlatformPluginsWithoutWayland() {
    const QDir system(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QString& name : system.entryList(QDir::Files))
      if (!name.contains(QStringLiteral("wayland"))) QFile::copy(system.filePath(name), folder.filePath(name));
  }
  QTemporaryDir folder;
};

// A command that runs the program with Qt's platform plugins but Wayland's: their folder stands over
// Qt's folder of them, in a mount namespace of the program's own (its user's namespace, in which it
// may mount). Followed by the program and its arguments.
QStringList WithoutQtsWaylandPlugin(const PlatformPluginsWithoutWayland& plugins) {
  return {QStringLiteral("unshare"),
          QStringLiteral("--user"),
          QStringLiteral("--map-root-user"),
          QStringLiteral("--mount"),
          QStringLiteral("sh"),
          QStringLiteral("-c"),
          QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\""),
          QStringLiteral("sh"),
          plugins.folder.path(),
          QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
}

// Whether this machine lets a test hide a plugin from a program so.
bool PluginsCanBeHidden() {
  const PlatformPluginsWithoutWayland plugins;
  QStringList command = WithoutQtsWaylandPlugin(plugins);
  command << QStringLiteral("true");
  QProcess hidden;
  hidden.setStandardErrorFile(QProcess::nullDevice());
  hidden.start(command.takeFirst(), command);
  return hidden.waitForFinished(kHangGuardMs) && hidden.exitStatus() == QProcess::NormalExit && hidden.exitCode() == 0;
}

// The installed program started from a folder of its own with the arguments given, no display
// variable but those given, and the variables of the start probe when `probed` (it reports what
// the window shows and ends the program; Qt then runs, with that folder for its runtime folder).
// Run through the command `through` when one is given.
Started StartProgram(const Variables& variables, const QStringList& arguments, bool probed = false,
                     QStringList through = {}) {
  QTemporaryDir folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const std::string& name : kDisplayVariables) environment.remove(QString::fromStdString(name));
  for (const auto& [name, value] : variables)
    environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  if (probed) {
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("virdalstartprobe"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VIRDAL_PROBE_PLUGINS));
    environment.insert(QStringLiteral("VIRDAL_COM1"), folder.filePath(QStringLiteral("no-port")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
  }
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder.path());
  through << QStringLiteral(VIRDAL_PROGRAM) << arguments;
  program.start(through.takeFirst(), through);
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

// Started where Qt can reach no display, the program says in one line what to set and ends with
// status 1: no abort, no core file. Over ssh beside the same user's Wayland desktop (no DISPLAY,
// the compositor's socket accepting, a text session) Qt tries X alone; of two -platform arguments
// Qt takes the last. A platform that is not there, or whose display is not there, is named itself,
// not DISPLAY.
TEST(DisplayCheckTest, TheProgramWithoutADisplaySaysWhatToSetAndEndsWithStatusOne) {
  const WaylandDesktop desktop;
  ASSERT_TRUE(desktop.compositor.listening());
  const std::string unused = UnusedDisplay();
  struct Case {
    const char* start;
    Variables variables;
    QStringList arguments;
    std::string line;
  };
  const std::vector<Case> cases{
      {"over ssh beside a Wayland desktop",
       {{"XDG_RUNTIME_DIR", desktop.folder()}, {"XDG_SESSION_TYPE", "tty"}},
       {},
       NoDisplayText("")},
      {"-platform offscreen -platform xcb",
       {{"DISPLAY", unused}},
       {"-platform", "offscreen", "-platform", "xcb"},
       NoDisplayText(unused)},
      {"an unknown platform", {{"DISPLAY", unused}, {"QT_QPA_PLATFORM", "No-Such;wayland"}}, {},
       NoPlatformText("no-such;wayland")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const Started started = StartProgram(c.variables, c.arguments);
    ASSERT_TRUE(started.ended) << "the program did not end";
    EXPECT_FALSE(started.crashed);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.error.toStdString(), c.line + "\n");
    EXPECT_TRUE(started.output.isEmpty()) << started.output.toStdString();
    EXPECT_TRUE(started.left.isEmpty()) << started.left.join(' ').toStdString();
  }
}

// On a Wayland desktop without Qt's Wayland plugin and without XWayland, the start names the plugin
// that is missing, not DISPLAY: the program says so in one line and ends with status 1. (Qt's
// Wayland plugin is hidden from the program here, since the system may have it.)
TEST(DisplayCheckTest, OnAWaylandDesktopWithoutQtsWaylandPluginTheStartNamesIt) {
  if (!PluginsCanBeHidden()) GTEST_SKIP() << "no mount namespace can be made here";
  const WaylandDesktop desktop;
  ASSERT_TRUE(desktop.compositor.listening());
  const PlatformPluginsWithoutWayland plugins;
  const Started started = StartProgram({{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", desktop.folder()}}, {},
                                       false, WithoutQtsWaylandPlugin(plugins));
  ASSERT_TRUE(started.ended) << "the program did not end";
  EXPECT_FALSE(started.crashed);
  EXPECT_EQ(started.status, 1);
  EXPECT_EQ(started.error.toStdString(), NoWaylandPluginText("wayland-0") + "\n");
  EXPECT_TRUE(started.left.isEmpty()) << started.left.join(' ').toStdString();
}

// `virdal -display :N` with DISPLAY unset starts on :N, as Qt does. The server there ends when its
// last client leaves, as an X server started with -terminate does: the check's connection, held
// until Qt has its own, keeps it for the program.
TEST(DisplayCheckTest, TheProgramStartsOnTheDisplayItsArgumentNames) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  const test_support::VirtualXServer server(test_support::VirtualXServer::Ending::kWithItsLastClient);
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
  const Started started = StartProgram({}, {QStringLiteral("-display"), server.display()}, true);
  ASSERT_TRUE(started.ended) << "the program did not end";
  EXPECT_FALSE(started.crashed);
  EXPECT_EQ(started.status, 0) << started.error.toStdString();
  EXPECT_TRUE(started.output.startsWith("models: ")) << started.output.toStdString() << started.error.toStdString();
}

TEST(DisplayCheckTest, TheLineNamesWhatToSetAndTheValueItCouldNotUse) {
  EXPECT_EQ(NoDisplayText(""), "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください。");
  EXPECT_EQ(NoDisplayText(":99"),
            "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください"
            "（\":99\" には接続できません）。");
  EXPECT_EQ(NoPlatformText("no-such"), "VIRDAL: 画面を表示できません。プラットフォーム \"no-such\" は使えません。"
                                       "引数 -platform か環境変数 QT_QPA_PLATFORM を確かめてください。");
  EXPECT_EQ(WaylandSilentText("wayland-1"),
            "VIRDAL: 画面を表示できません。Wayland のディスプレイ \"wayland-1\" が応答しません。"
            "デスクトップが動作しているか、環境変数 WAYLAND_DISPLAY を確かめてください。");
}

// The platforms Qt 6.4 tries and the X display it opens, read from the arguments and environment
// as Qt reads them (each case as a Qt program of this build took it): the last -platform over
// QT_QPA_PLATFORM over the session's own; Wayland first where WAYLAND_DISPLAY is set (even empty)
// or the session is a Wayland one; the options Qt takes with a value away with their value.
TEST(DisplayCheckTest, TheProgramReadsQtsPlatformAndDisplayAsQtDoes) {
  struct Case {
    Variables variables;
    std::vector<std::string> arguments;
    std::vector<std::string> platforms;
    std::optional<std::string> x_display;
  };
  using V = Variables;
  using N = std::vector<std::string>;
  const std::vector<Case> cases{
      {{}, {}, {"xcb"}, {}},
      {{{"XDG_SESSION_TYPE", "tty"}}, {}, {"xcb"}, {}},
      {{{"XDG_SESSION_TYPE", "Wayland"}}, {}, {"xcb"}, {}},
      {{{"XDG_SESSION_TYPE", "wayland"}}, {}, {"wayland", "xcb"}, {}},
      {{{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, {"wayland", "xcb"}, {}},
      {{{"WAYLAND_DISPLAY", ""}}, {}, {"wayland", "xcb"}, {}},
      {{{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, {"offscreen"}, {}},
      {{{"QT_QPA_PLATFORM", "xcb:foo;;OFFSCREEN"}}, {}, {"xcb", "offscreen"}, {}},
      {{{"QT_QPA_PLATFORM", ":minimal:enable_fonts"}}, {}, {"minimal"}, {}},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "minimal"}, {"minimal"}, {}},
      {V{}, {"-platform", "offscreen", "-platform", "xcb"}, {"xcb"}, {}},
      {V{}, {"--platform", "offscreen"}, {"offscreen"}, {}},
      {V{}, {"-platform"}, {"xcb"}, {}},
      {V{}, {"-platform", ""}, N{}, {}},
      {V{}, {"-platformtheme", "-platform", "offscreen"}, {"xcb"}, {}},
      {V{}, {"-title", "-platform", "offscreen"}, {"xcb"}, {}},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"-title", "-platform", "offscreen"}, {"offscreen"}, {}},
      {V{}, {"-platform", "xcb", "-title", "-platform", "-platform", "offscreen"}, {"offscreen"}, {}},
      {V{}, {"-display", ":5"}, {"xcb"}, ":5"},
      {{{"DISPLAY", ":6"}}, {"--display", ":5", "extra"}, {"xcb"}, ":5"},
      {V{}, {"-display", ":5", "-display", ":6"}, {"xcb"}, ":6"},
      {V{}, {"-display"}, {"xcb"}, {}},
      {V{}, {"-display", "-display", ":5"}, {"xcb"}, "-display"},
      {V{}, {"-name", "-display", ":5"}, {"xcb"}, {}},
      {V{}, {"-platformtheme", "-display", ":5"}, {"xcb"}, {}},
      {V{}, {"-title", "-display", ":5"}, {"xcb"}, {}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.variables) trace += name + "=" + value + " ";
    for (const std::string& argument : c.arguments) trace += "'" + argument + "' ";
    SCOPED_TRACE(trace);
    const DisplayVariables variables(c.variables);
    Arguments arguments(c.arguments);
    const QtPlatformChoice choice = ReadQtPlatformChoice(arguments.argc(), arguments.argv());
    EXPECT_EQ(choice.platforms, c.platforms);
    EXPECT_EQ(choice.x_display, c.x_display);
  }
}

// A platform counts only where its plugin is installed: then one that draws without a display
// server starts wherever the program is, X only with its server (here none).
TEST(DisplayCheckTest, APlatformThatNeedsNoDisplayServerStartsAndXNeedsItsServer) {
  struct Case {
    const char* chosen;  // QT_QPA_PLATFORM; nullptr: unset
    std::vector<std::string> arguments;
    bool reachable;
  };
  const std::vector<Case> cases{
      {nullptr, {}, false},
      {"offscreen", {}, true},
      {"minimal:enable_fonts", {}, true},
      {"vnc", {}, true},
      {"linuxfb", {}, true},
      {"xcb", {}, false},
      {"xcb;offscreen", {}, true},
      {"wayland", {}, false},
      {"no-such-platform", {}, false},
      {"xcb", {"-platform", "offscreen"}, true},
      {"offscreen", {"--platform", "xcb"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen ? c.chosen : "unset") + " " + (c.arguments.empty() ? "" : c.arguments[1]));
    Variables set{{"DISPLAY", UnusedDisplay()}};
    if (c.chosen) set["QT_QPA_PLATFORM"] = c.chosen;
    const DisplayVariables variables(set);
    Arguments arguments(c.arguments);
    EXPECT_EQ(DisplayCheck(arguments.argc(), arguments.argv()).Reachable(), c.reachable);
  }
}

// The platform choice of a start with these arguments, Qt's plugins looked for in the folders the
// test gives alone (none of the system's, which may hold Qt's Wayland plugin or not).
QtPlatformChoice ChoiceWithPluginsIn(const std::vector<std::string>& texts, const std::vector<std::string>& roots) {
  Arguments arguments(texts);
  QtPlatformChoice choice = ReadQtPlatformChoice(arguments.argc(), arguments.argv());
  choice.plugin_roots = roots;
  return choice;
}

// Wayland counts where Qt would take it, its plugin is installed (here one that only bears its
// name, in a folder named to Qt) and the compositor's socket in the runtime folder accepts, found
// as its client library finds it. No X server is reachable here. Where the compositor is there but
// Wayland's plugin is not, the start names the plugin that is missing.
TEST(DisplayCheckTest, WaylandCountsWhereQtTakesItWithItsPluginAndItsSocket) {
  const WaylandDesktop desktop;
  ASSERT_TRUE(desktop.compositor.listening());
  const QTemporaryDir no_plugins;
  const std::string plugins = VIRDAL_WAYLAND_PLUGINS;
  struct Case {
    const char* start;
    Variables variables;
    std::vector<std::string> arguments;
    bool reachable;
    std::string refusal = "";
  };
  const std::vector<Case> cases{
      {"chosen", {{"QT_QPA_PLATFORM", "wayland"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", plugins}}, {}, true},
      {"chosen, its plugin named by argument",
       {{"QT_QPA_PLATFORM", "wayland"}},
       {"-platformpluginpath", plugins},
       true},
      {"chosen, no plugin", {{"QT_QPA_PLATFORM", "wayland"}}, {}, false, NoWaylandPluginText("wayland-0")},
      {"chosen, another socket",
       {{"QT_QPA_PLATFORM", "wayland"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", plugins}, {"WAYLAND_DISPLAY", "wayland-1"}},
       {},
       false,
       NoPlatformText("wayland")},
      {"chosen, another socket, no plugin",
       {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-1"}},
       {},
       false,
       NoPlatformText("wayland")},
      {"WAYLAND_DISPLAY set", {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", plugins}}, {}, true},
      {"WAYLAND_DISPLAY set, no plugin", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false, NoWaylandPluginText("wayland-0")},
      {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", plugins}}, {}, true},
      {"a text session", {{"XDG_SESSION_TYPE", "tty"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", plugins}}, {}, false,
       NoPlatformText("xcb")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Variables set = c.variables;
    set["XDG_RUNTIME_DIR"] = desktop.folder();
    const DisplayVariables variables(set);
    const DisplayCheck check(ChoiceWithPluginsIn(c.arguments, {no_plugins.path().toStdString()}));
    EXPECT_EQ(check.Reachable(), c.reachable);
    EXPECT_EQ(check.Refusal(), c.refusal);
    EXPECT_FALSE(check.XOverWayland());
  }
}

// Where the Wayland display the session names is gone, its socket left behind, the start names that
// display, whether Wayland was chosen or is the session's, X tried beside it or not: one line, and
// status 1.
TEST(DisplayCheckTest, AWaylandDisplayWhoseCompositorEndedIsNamed) {
  const EndedWaylandDesktop desktop;
  ASSERT_TRUE(desktop.left_behind);
  const std::string runtime = desktop.folder();
  struct Case {
    const char* start;
    Variables variables;
    std::string display;
  };
  const std::vector<Case> cases{
      {"WAYLAND_DISPLAY set", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland-0"},
      {"Wayland chosen", {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}, "wayland-0"},
      {"a Wayland session, its X server gone too", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", UnusedDisplay()}},
       "wayland-0"},
      {"the socket named by its path", {{"WAYLAND_DISPLAY", desktop.socket()}}, desktop.socket()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Variables variables = c.variables;
    variables["XDG_RUNTIME_DIR"] = runtime;
    const Started started = StartProgram(variables, {});
    ASSERT_TRUE(started.ended) << "the program did not end";
    EXPECT_FALSE(started.crashed);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.error.toStdString(), WaylandSilentText(c.display) + "\n");
    EXPECT_TRUE(started.output.isEmpty()) << started.output.toStdString();
    EXPECT_TRUE(started.left.isEmpty()) << started.left.join(' ').toStdString();
  }
  // With Qt's Wayland plugin or without it: the compositor is gone either way.
  const QTemporaryDir no_plugins;
  for (const bool plugin : {true, false}) {
    Variables set{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", runtime}};
    if (plugin) set["QT_QPA_PLATFORM_PLUGIN_PATH"] = VIRDAL_WAYLAND_PLUGINS;
    const DisplayVariables variables(set);
    const DisplayCheck check(ChoiceWithPluginsIn({}, {no_plugins.path().toStdString()}));
    EXPECT_EQ(check.Refusal(), WaylandSilentText("wayland-0")) << (plugin ? "with" : "without") << " the plugin";
  }
}

// On a Wayland desktop that serves X programs too (XWayland: DISPLAY set beside it), the program
// runs as an X program, given to Qt as its platform, unless the user chose one: QT_QPA_PLATFORM or
// -platform keep their platform, Wayland or X, and the arguments stay as given.
TEST(DisplayCheckTest, OnAWaylandDesktopWithXWaylandTheProgramRunsOnXUnlessAPlatformIsChosen) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  const test_support::VirtualXServer server;
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
  const WaylandDesktop desktop;
  ASSERT_TRUE(desktop.compositor.listening());
  const std::string running = server.display().toStdString();
  const std::string plugins = VIRDAL_WAYLAND_PLUGINS;
  struct Case {
    const char* start;
    Variables variables;
    std::vector<std::string> arguments;
    bool on_x;
  };
  const std::vector<Case> cases{
      {"WAYLAND_DISPLAY and DISPLAY set", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", running}}, {}, true},
      {"a Wayland session with DISPLAY", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", running}}, {}, true},
      {"its X display named by argument", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-display", running}, true},
      {"DISPLAY unreachable", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", UnusedDisplay()}}, {}, false},
      {"no DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {"Wayland chosen", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", running}, {"QT_QPA_PLATFORM", "wayland"}}, {},
       false},
      {"Wayland chosen by argument", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", running}}, {"-platform", "wayland"},
       false},
      {"X chosen", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", running}, {"QT_QPA_PLATFORM", "xcb"}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Variables set = c.variables;
    set["XDG_RUNTIME_DIR"] = desktop.folder();
    set["QT_QPA_PLATFORM_PLUGIN_PATH"] = plugins;
    const DisplayVariables variables(set);
    Arguments arguments(c.arguments);
    const DisplayCheck check(arguments.argc(), arguments.argv());
    EXPECT_TRUE(check.Reachable()) << check.Refusal();
    EXPECT_EQ(check.XOverWayland(), c.on_x);
    QtArguments for_qt(arguments.argc(), arguments.argv(), check);
    std::vector<std::string> given(arguments.argv(), arguments.argv() + arguments.argc());
    if (c.on_x) given.insert(given.end(), {"-platform", "xcb"});
    EXPECT_EQ(std::vector<std::string>(for_qt.argv(), for_qt.argv() + for_qt.argc()), given);
    EXPECT_EQ(for_qt.argv()[for_qt.argc()], nullptr);
  }
}

// A running X server is reached, as Qt would reach it, on the display Qt opens: the one -display
// names over DISPLAY's, DISPLAY's for an empty name.
TEST(DisplayCheckTest, AnXServerIsReachedOnTheDisplayQtOpens) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  const test_support::VirtualXServer server;
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
  const std::string running = server.display().toStdString();
  const std::string unused = UnusedDisplay();
  struct Case {
    std::optional<std::string> display;  // DISPLAY
    std::vector<std::string> arguments;
    bool reachable;
  };
  const std::vector<Case> cases{
      {running, {}, true},
      {{}, {"-display", running}, true},
      {unused, {"-display", running}, true},
      {running, {"-display", unused}, false},
      {running, {"-display", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display.value_or("DISPLAY unset") + (c.arguments.empty() ? "" : " -display " + c.arguments[1]));
    Variables set{{"QT_QPA_PLATFORM", "xcb"}};
    if (c.display) set["DISPLAY"] = *c.display;
    const DisplayVariables variables(set);
    Arguments arguments(c.arguments);
    EXPECT_EQ(DisplayCheck(arguments.argc(), arguments.argv()).Reachable(), c.reachable);
  }
}

}  // namespace display_check_test
}  // namespace virdal
