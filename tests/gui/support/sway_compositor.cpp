/*
 * Runs a headless sway for a test and lets a second process of the test program draw on it. The
 * constructor writes a config file, starts sway and polls until its socket takes a connection;
 * socket_ stays empty when any step fails. ClientEnvironment then carries the runtime folder and
 * socket name to the child. There, AskSway finds sway's control socket through XDG_RUNTIME_DIR and
 * searches the window tree, and LeaveOutputPicture has grim photograph the output.
 */
#include "support/sway_compositor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/child_process.h"
#include "support/real_time.h"
#include "support/wayland_compositor.h"

namespace virdal::test_support {

namespace sway_compositor {

const QString kCompositor = QStringLiteral("sway");
const QString kUserNamespace = QStringLiteral("unshare");
// sway's only output without a display to draw on.
const QString kOutput = QStringLiteral("HEADLESS-1");
// Names the runtime folder of the compositor a client was started on.
const char* const kClientOf = "VIRDAL_TEST_SWAY_RUNTIME";

// The socket sway chose in the runtime folder, once it takes a connection; empty until then.
QString AcceptingSocket(const QDir& runtime) {
  // QDir::System is needed for entryList to list sockets, which it counts neither as files nor as
  // folders. A socket can exist before anything listens on it, so a name counts only once a
  // connection succeeds.
  for (const QString& name : runtime.entryList({QStringLiteral("wayland-*")}, QDir::System))
    if (!name.endsWith(QStringLiteral(".lock")) && AcceptsClients(runtime.filePath(name))) return name;
  return {};
}

QRect RectOf(const QJsonValue& value) {
  // A missing or malformed value becomes an empty object, and so a rectangle of zeros.
  const QJsonObject rect = value.toObject();
  return {rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(), rect[QStringLiteral("width")].toInt(),
          rect[QStringLiteral("height")].toInt()};
}

// The window titled `title` in the tree below `node`, on the output `output`.
std::optional<ShownBySway> Find(const QJsonObject& node, const QString& title, QRect output) {
  const QString type = node[QStringLiteral("type")].toString();
  // `output` is passed by value: the new area holds for the windows below this node and leaves the
  // caller's unchanged.
  if (type == QStringLiteral("output")) output = RectOf(node[QStringLiteral("rect")]);
  // A container that only groups windows is a "con" too, but has no pid, which toInt() reads as 0.
  if ((type == QStringLiteral("con") || type == QStringLiteral("floating_con")) &&
      node[QStringLiteral("name")].toString() == title && node[QStringLiteral("pid")].toInt() != 0) {
    const QRect frame = RectOf(node[QStringLiteral("rect")]);
    // window_rect is relative to the frame: with the frame at (100, 50) and a window_rect at (2,
    // 25), the content is at (102, 75).
    const QRect content = RectOf(node[QStringLiteral("window_rect")]).translated(frame.topLeft());
    return ShownBySway{content, frame, output, type == QStringLiteral("floating_con")};
  }
  // Floating windows hang in an array of their own, so both are searched, depth first. The first
  // match wins; a title shared by two windows gives the tiled one where both hang from the same
  // node.
  for (const char* children : {"nodes", "floating_nodes"})
    for (const QJsonValue child : node[QString::fromLatin1(children)].toArray())
      if (auto found = Find(child.toObject(), title, output)) return found;
  return std::nullopt;
}

}  // namespace sway_compositor

SwayCompositor::SwayCompositor(Windows windows, QSize output, double scale)
    : runtime_(QDir::tempPath() + QStringLiteral("/sway-runtime-XXXXXX")) {
  using namespace sway_compositor;
  if (!Installed() || !runtime_.isValid()) return;
  const QString config = QDir(runtime_.path()).filePath(QStringLiteral("config"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return;
  // The resolution is in physical pixels: 1024x768 at scale 2 leaves windows 512x384 logical
  // pixels.
  file.write(QStringLiteral("output %1 resolution %2x%3 scale %4\nxwayland disable\n")
                 .arg(kOutput)
                 .arg(output.width())
                 .arg(output.height())
                 .arg(scale)
                 .toUtf8());
  if (windows == Windows::kFloating) file.write("for_window [app_id=\".*\"] floating enable\n");
  if (windows == Windows::kStacked) file.write("default_orientation vertical\n");
  // Closing flushes the config to disk before sway is started to read it.
  file.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY", "SWAYSOCK"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  // Drawn by the software renderer into memory, with no input devices of the machine's.
  environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
  environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
  environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
  compositor_.setProcessEnvironment(environment);
  compositor_.setWorkingDirectory(runtime_.path());
  compositor_.setProcessChannelMode(QProcess::MergedChannels);
  const QStringList arguments{QStringLiteral("--config"), config};
  StartsAsFromATerminal(compositor_);
  // unshare, not told to fork, replaces itself with sway, so the process that terminate() and
  // kill() reach is sway itself.
  if (::geteuid() == 0)
    compositor_.start(kUserNamespace, QStringList{QStringLiteral("--user"), QStringLiteral("--map-user=1000"),
                                                  QStringLiteral("--map-group=1000"), kCompositor} +
                                          arguments);
  else
    compositor_.start(kCompositor, arguments);
  if (!compositor_.waitForStarted(kHangGuardMs)) return;
  const QDir runtime(runtime_.path());
  // Each try stores its result in socket_. The wait also ends when sway exits, so that a failed
  // start does not use up the whole guard time; qWaitFor processes events between tries, which
  // keeps state() current.
  const bool came = QTest::qWaitFor(
      [&] { return compositor_.state() == QProcess::NotRunning || !(socket_ = AcceptingSocket(runtime)).isEmpty(); },
      kHangGuardMs);
  if (!came || compositor_.state() == QProcess::NotRunning) socket_.clear();
}

// sway must be gone before the members are destroyed, as runtime_ then removes the folder sway
// works in.
SwayCompositor::~SwayCompositor() {
  if (compositor_.state() == QProcess::NotRunning) return;
  compositor_.terminate();
  if (!compositor_.waitForFinished(kHangGuardMs)) {
    compositor_.kill();
    compositor_.waitForFinished();
  }
}

bool SwayCompositor::Installed() {
  using namespace sway_compositor;
  return !QStandardPaths::findExecutable(kCompositor).isEmpty() &&
         (::geteuid() != 0 || !QStandardPaths::findExecutable(kUserNamespace).isEmpty());
}

QProcessEnvironment SwayCompositor::ClientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_SOCKET"}) environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
  // The same path as XDG_RUNTIME_DIR, under a name no desktop sets: ThisProcessIsAClient compares
  // the two.
  environment.insert(QString::fromLatin1(sway_compositor::kClientOf), runtime_.path());
  return environment;
}

bool SwayCompositor::ThisProcessIsAClient() {
  const QString runtime = qEnvironmentVariable(sway_compositor::kClientOf);
  // The variable alone is not enough, since it is inherited: a process later given another
  // XDG_RUNTIME_DIR no longer counts as a client.
  return OnWayland() && !runtime.isEmpty() && runtime == qEnvironmentVariable("XDG_RUNTIME_DIR");
}

std::optional<ShownBySway> AskSway(const QString& title) {
  const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
  const QStringList sockets = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
  // With no control socket, or several, there is no telling which sway to ask.
  if (sockets.size() != 1) return std::nullopt;
  QProcess ask;
  ask.start(QStringLiteral("swaymsg"), {QStringLiteral("--socket"), runtime.filePath(sockets.front()),
                                        QStringLiteral("--raw"), QStringLiteral("--type"), QStringLiteral("get_tree")});
  if (!ask.waitForFinished(kHangGuardMs) || ask.exitCode() != 0) return std::nullopt;
  // Output that is not JSON parses to an empty object, in which Find finds nothing.
  return sway_compositor::Find(QJsonDocument::fromJson(ask.readAllStandardOutput()).object(), title, {});
}

namespace sway_compositor {

// Counts the update requests a window gets. Qt's Wayland platform passes one on once the compositor
// has drawn what the window committed before it was asked for.
class UpdateRequests : public QObject {
 public:
  explicit UpdateRequests(QWindow& window) { window.installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) ++count_;
    // The event is only counted; returning false lets the window still handle it and draw.
    return false;
  }

 private:
  int count_ = 0;
};

}  // namespace sway_compositor

void LeaveOutputPicture(QWidget& window, const QString& what) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  const QString grim = QStandardPaths::findExecutable(QStringLiteral("grim"));
  if (folder.isEmpty() || grim.isEmpty() || !window.windowHandle()) return;
  // Installed before the update is requested, so that the count covers the request made here.
  const sway_compositor::UpdateRequests drawn(*window.windowHandle());
  window.windowHandle()->requestUpdate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return drawn.count() > 0; }, kHangGuardMs)) << "the window is not drawn";
  const QString test = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
  // A parameterized test's name holds a slash, which would point into a subfolder: of
  // "Shows/Tiled" only "Tiled" is used.
  const QString file = QStringLiteral("%1/%2_%3_output.png").arg(folder, test.section(QLatin1Char('/'), -1), what);
  // The compositor takes the picture from a frame it draws, which may wait for the program's windows:
  // this process takes its events meanwhile.
  QProcess picture;
  picture.start(grim, {file});
  EXPECT_TRUE(QTest::qWaitFor([&] { return picture.state() == QProcess::NotRunning; }, kHangGuardMs) &&
              picture.exitCode() == 0)
      << file.toStdString();
}

TestRun RunCurrentTestOn(const SwayCompositor& compositor, const QProcessEnvironment& also) {
  return RunCurrentTestOnWayland(compositor.ClientEnvironment(), also);
}

}  // namespace virdal::test_support
