#include "support/x_server.h"

#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMargins>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "support/child_process.h"
#include "support/real_time.h"

namespace virdal::test_support {

namespace x_server {

const QString kServer = QStringLiteral("Xvfb");
const QString kWindowManager = QStringLiteral("openbox");

// The window manager's settings: it places a new window as a desktop's default settings have it,
// where it overlaps least, centred.
constexpr char kManagerSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>yes</center></placement>
</openbox_config>
)";

// Runs a program to its end; on the X display `display` when one is named, else on this process's.
bool Run(const QString& program, const QStringList& arguments, const QString& display = {}) {
  QProcess process;
  if (!display.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
  }
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
  return process.waitForFinished(kHangGuardMs) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The two monitors side by side on the server's screen: the left one holds the screen's output
// (and is the first the server lists), the right one none.
bool SplitIntoTwoMonitors(const QString& display) {
  const QString xrandr = QStringLiteral("xrandr");
  const QString setmonitor = QStringLiteral("--setmonitor");
  return Run(xrandr, {setmonitor, QStringLiteral("left"), QStringLiteral("1280/338x800/211+0+0"), QStringLiteral("screen")},
             display) &&
         Run(xrandr, {setmonitor, QStringLiteral("right"), QStringLiteral("1280/338x800/211+1280+0"), QStringLiteral("none")},
             display);
}

// The X server's reply to a request, freed with the object.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

xcb_connection_t* Connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// A window's rectangle in its parent, with its border (the window's own area: without).
std::optional<QRect> RectOf(xcb_connection_t* connection, xcb_window_t window, bool with_border) {
  const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) return std::nullopt;
  const int border = with_border ? geometry->border_width : 0;
  return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

// The window's ancestor that stands on the root window: a window manager's frame, or the window.
xcb_window_t TopOf(xcb_connection_t* connection, xcb_window_t window) {
  for (;;) {
    const auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
  const auto atom = Owned(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The frame a window manager draws around the window, as it tells its clients: its width on each
// side. A window manager's frame window may be larger than the frame the user sees (mutter's holds
// invisible borders to grab for resizing), so where it tells this, it is what the user sees.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t extents = AtomNamed(connection, "_NET_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE) return std::nullopt;
  const auto property = Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16) return std::nullopt;
  const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
  return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                  static_cast<int>(sides[3]));
}

}  // namespace x_server

// Openbox on the server, with folders of its own in the test's temporary folder for its settings,
// cache and data: it reads neither the user's settings nor the system's, and what it writes goes
// with the folder.
class WindowManager {
 public:
  explicit WindowManager(const QString& display) {
    if (!folder_.isValid() || !WriteSettings()) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), folder_.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
      environment.insert(QString::fromLatin1(name), folder_.filePath(QString::fromLatin1(name)));
    // Its window decorations (themes) are the ones installed with it.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    manager_.setProcessEnvironment(environment);
    manager_.setStandardErrorFile(QProcess::nullDevice());
    StartsAsFromATerminal(manager_);
    // It runs the start-up command once it manages the screen.
    manager_.start(x_server::kWindowManager,
                   {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), Settings(),
                    QStringLiteral("--startup"), QStringLiteral("echo managing")});
    running_ = AwaitLineMatching(manager_, QRegularExpression(QStringLiteral("managing"))).hasMatch();
  }
  ~WindowManager() {
    if (manager_.state() == QProcess::NotRunning) return;
    manager_.terminate();
    if (!manager_.waitForFinished(kHangGuardMs)) manager_.kill();
    manager_.waitForFinished();
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool running() const { return running_; }

 private:
  QString Settings() const { return folder_.filePath(QStringLiteral("rc.xml")); }
  bool WriteSettings() {
    QFile file(Settings());
    return file.open(QIODevice::WriteOnly) && file.write(x_server::kManagerSettings) > 0;
  }

  QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/window-manager-XXXXXX")};
  QProcess manager_;
  bool running_ = false;
};

VirtualXServer::VirtualXServer(Ending ending, Desktop desktop, Monitors monitors) {
  if (!Installed()) return;
  const bool two = monitors == Monitors::kTwoSideBySide;
  // The server takes the first free display number and writes it to the descriptor named.
  QStringList arguments{QStringLiteral("-displayfd"),
                        QStringLiteral("1"),
                        QStringLiteral("-screen"),
                        QStringLiteral("0"),
                        two ? QStringLiteral("2560x800x24") : QStringLiteral("1024x768x24"),
                        QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")};
  // One that stays up does not reset when its last client leaves either: a reset drops the client
  // that connects meanwhile, as a test's next connection does, and forgets the monitors set on it.
  arguments << (ending == Ending::kWithItsLastClient ? QStringLiteral("-terminate") : QStringLiteral("-noreset"));
  server_.setStandardErrorFile(QProcess::nullDevice());
  StartsAsFromATerminal(server_);
  server_.start(x_server::kServer, arguments);
  while (server_.state() != QProcess::NotRunning && !server_.canReadLine() && server_.waitForReadyRead(kHangGuardMs)) {
  }
  const QString number = QString::fromLatin1(server_.readLine()).trimmed();
  if (number.isEmpty()) return;
  const QString display = QLatin1Char(':') + number;
  if (two && !x_server::SplitIntoTwoMonitors(display)) return;
  if (desktop == Desktop::kWithAWindowManager) {
    manager_ = std::make_unique<WindowManager>(display);
    if (!manager_->running()) return;
  }
  display_ = display;
}

// The window manager goes before the server it manages.
VirtualXServer::~VirtualXServer() {
  manager_.reset();
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(kHangGuardMs)) server_.kill();
  server_.waitForFinished();
}

// Ended, not killed: the server closes its clients' connections either way, and only an ended one
// removes its lock files.
void VirtualXServer::Kill() {
  manager_.reset();
  server_.terminate();
  if (!server_.waitForFinished(kHangGuardMs)) server_.kill();
  server_.waitForFinished();
}

bool VirtualXServer::Installed() { return !QStandardPaths::findExecutable(x_server::kServer).isEmpty(); }

bool VirtualXServer::WindowManagerInstalled() {
  return !QStandardPaths::findExecutable(x_server::kWindowManager).isEmpty();
}

// The virtual server offers one screen size; a mode of the new size is added to its output first.
bool ResizeXScreen(QSize size) {
  const QString xrandr = QStringLiteral("xrandr");
  const QString mode = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  const QString output = QStringLiteral("screen");
  // A mode line: name, clock, then the widths and heights at which the timings change.
  x_server::Run(xrandr, {QStringLiteral("--newmode"), mode, QStringLiteral("0"), QString::number(size.width()),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString::number(size.height()),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
  x_server::Run(xrandr, {QStringLiteral("--addmode"), output, mode});
  return x_server::Run(xrandr, {QStringLiteral("--output"), output, QStringLiteral("--mode"), mode});
}

TestRun RunCurrentTestOn(const VirtualXServer& server, const QProcessEnvironment& also) {
  QProcessEnvironment environment = EnvironmentOnXDisplay(server.display());
  environment.insert(also);
  return RunCurrentTestAgain(environment, 2 * kHangGuardMs);
}

QProcessEnvironment EnvironmentOnXDisplay(const QString& display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  AddSanitizerOption(environment, QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" VIRDAL_X_PLATFORM_LEAKS));
  return environment;
}

void RemoveXDisplayFiles(const QString& display, const std::function<bool(qint64 holder)>& left_them) {
  const QString number = display.mid(1);
  QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
  if (!lock.open(QIODevice::ReadOnly)) return;
  const qint64 holder = lock.readAll().trimmed().toLongLong();
  lock.close();
  if (!left_them(holder)) return;
  QFile::remove(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
  lock.remove();
}

bool OnXDisplay() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// A window manager names the window by which it shows that it runs on the root window.
bool UnderAWindowManager() {
  xcb_connection_t* connection = x_server::Connection();
  if (!connection) return false;
  const xcb_atom_t check = x_server::AtomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto property = x_server::Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  return property && xcb_get_property_value_length(property.get()) > 0;
}

std::optional<ShownPlace> PlaceOnTheXServer(const QWidget& window) {
  xcb_connection_t* connection = x_server::Connection();
  if (!connection || !window.windowHandle()) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
  const auto attributes =
      x_server::Owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto corner = x_server::Owned(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr));
  const std::optional<QRect> area = x_server::RectOf(connection, id, false);
  if (!corner || !area) return std::nullopt;
  const QRect shown_area(QPoint(corner->dst_x, corner->dst_y), area->size());
  if (const std::optional<QMargins> extents = x_server::FrameExtents(connection, id))
    return ShownPlace{shown_area.marginsAdded(*extents), shown_area};
  const std::optional<QRect> frame = x_server::RectOf(connection, x_server::TopOf(connection, id), true);
  if (!frame) return std::nullopt;
  return ShownPlace{*frame, shown_area};
}

}  // namespace virdal::test_support
