#include "support/wayland_compositor.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cstring>

#include "support/child_process.h"
#include "support/real_time.h"

namespace virdal::test_support {

namespace wayland_compositor {

const QString kCompositor = QStringLiteral("weston");
const QString kXWayland = QStringLiteral("Xwayland");
const QString kScreenshooter = QStringLiteral("weston-screenshooter");
// The socket's name in the compositor's runtime folder: a desktop's first.
const QString kSocket = QStringLiteral("wayland-0");

}  // namespace wayland_compositor

bool AcceptsClients(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return accepted;
}

namespace wayland_compositor {

// The X display of the compositor's XWayland, from the line the compositor logs once it listens
// for X clients; empty when it ends first or the guard runs out.
QString AwaitXDisplay(QProcess& compositor) {
  static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
  return AwaitLineMatching(compositor, listening).captured(1);
}

}  // namespace wayland_compositor

WaylandCompositor::WaylandCompositor(XServer x_server, int scale)
    : runtime_(QDir::tempPath() + QStringLiteral("/wayland-runtime-XXXXXX")) {
  if (!Installed() || !runtime_.isValid() || host_.display().isEmpty()) return;
  if (x_server == XServer::kXWayland && !XWaylandInstalled()) return;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("DISPLAY"), host_.display());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  compositor_.setProcessEnvironment(environment);
  compositor_.setWorkingDirectory(runtime_.path());
  compositor_.setProcessChannelMode(QProcess::MergedChannels);
  // Drawn by the software renderer, so that a screenshot shows what a user would see; never idle,
  // so that the output is not blanked during a long test. Its screenshot protocol is offered to
  // every client (--debug).
  QStringList arguments{QStringLiteral("--backend=x11-backend.so"),
                        QStringLiteral("--use-pixman"),
                        QStringLiteral("--no-config"),
                        QStringLiteral("--idle-time=0"),
                        QStringLiteral("--debug"),
                        QStringLiteral("--width=1024"),
                        QStringLiteral("--height=768"),
                        QStringLiteral("--scale=%1").arg(scale),
                        QStringLiteral("--socket=") + wayland_compositor::kSocket};
  if (x_server == XServer::kXWayland) arguments << QStringLiteral("--xwayland");
  StartsAsFromATerminal(compositor_);
  compositor_.start(wayland_compositor::kCompositor, arguments);
  if (!compositor_.waitForStarted(kHangGuardMs)) return;
  process_id_ = compositor_.processId();
  if (x_server == XServer::kXWayland && (x_display_ = wayland_compositor::AwaitXDisplay(compositor_)).isEmpty()) return;
  if (AwaitSocket()) socket_ = wayland_compositor::kSocket;
}

// Ended, so that it removes what it made outside its runtime folder (the X display's lock and
// socket), or killed when it does not end.
WaylandCompositor::~WaylandCompositor() {
  if (compositor_.state() != QProcess::NotRunning) {
    compositor_.terminate();
    if (!compositor_.waitForFinished(kHangGuardMs)) Kill();
  }
  compositor_.waitForFinished();
}

bool WaylandCompositor::Installed() {
  return VirtualXServer::Installed() && !QStandardPaths::findExecutable(wayland_compositor::kCompositor).isEmpty();
}

bool WaylandCompositor::XWaylandInstalled() {
  return !QStandardPaths::findExecutable(wayland_compositor::kXWayland).isEmpty();
}

QProcessEnvironment WaylandCompositor::ClientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_SOCKET"}) environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
  if (!x_display_.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), x_display_);
  return environment;
}

void WaylandCompositor::Kill() {
  if (compositor_.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(process_id_), SIGKILL);
  compositor_.waitForFinished();
  RemoveXDisplayFiles();
}

QImage WaylandCompositor::Screenshot() const {
  const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/wayland-screenshot-XXXXXX"));
  QProcess screenshooter;
  QProcessEnvironment environment = ClientEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  screenshooter.setProcessEnvironment(environment);
  screenshooter.setWorkingDirectory(folder.path());
  screenshooter.setProcessChannelMode(QProcess::MergedChannels);
  screenshooter.start(wayland_compositor::kScreenshooter, {});
  if (!screenshooter.waitForFinished(kHangGuardMs)) {
    screenshooter.kill();
    screenshooter.waitForFinished();
    return {};
  }
  // It names the picture after the time it takes it.
  const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
  return pictures.size() == 1 ? QImage(QDir(folder.path()).filePath(pictures.front())) : QImage();
}

// The socket is there before the compositor's loop runs; a client that connects early is served
// once it does.
bool WaylandCompositor::AwaitSocket() {
  const QString path = QDir(runtime_.path()).filePath(wayland_compositor::kSocket);
  return QTest::qWaitFor(
      [&] { return compositor_.state() == QProcess::NotRunning || AcceptsClients(path); }, kHangGuardMs) &&
         compositor_.state() != QProcess::NotRunning;
}

// A killed compositor leaves the lock and socket of its X display; they are removed only while the
// lock names the compositor's process.
void WaylandCompositor::RemoveXDisplayFiles() const {
  if (x_display_.isEmpty()) return;
  test_support::RemoveXDisplayFiles(x_display_, [this](qint64 holder) { return holder == process_id_; });
}

TestRun RunCurrentTestOn(const WaylandCompositor& compositor, const QProcessEnvironment& also) {
  return RunCurrentTestOnWayland(compositor.ClientEnvironment(), also);
}

TestRun RunCurrentTestOnWayland(QProcessEnvironment environment, const QProcessEnvironment& also) {
  environment.remove(QStringLiteral("DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  // Qt's Wayland platform keeps its compositor bindings until the process ends.
  AddSanitizerOption(environment, QStringLiteral("LSAN_OPTIONS"),
                     QStringLiteral("suppressions=" VIRDAL_WAYLAND_PLATFORM_LEAKS));
  environment.insert(also);
  return RunCurrentTestAgain(environment, 2 * kHangGuardMs);
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace virdal::test_support
