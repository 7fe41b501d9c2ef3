#include "support/gnome_desktop.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "support/child_process.h"
#include "support/real_time.h"
#include "support/x_server.h"

namespace virdal::test_support {

namespace gnome_desktop {

const QString kCompositor = QStringLiteral("mutter");
const QString kXWayland = QStringLiteral("Xwayland");
const QString kSessionBus = QStringLiteral("dbus-daemon");
const QString kXSockets = QStringLiteral("/tmp/.X11-unix");

// The compositor starts its XWayland only where the folder of X sockets is writable by everyone and
// sticky, as a system makes it at boot; it makes the folder itself without the bits its own check
// asks for. An X server of the tests' own makes it so as well.
bool XSocketsFolderReady() {
  const QByteArray path = QFile::encodeName(kXSockets);
  ::mkdir(path.constData(), 01777);
  struct stat folder {};
  if (::stat(path.constData(), &folder) != 0) return false;
  if ((folder.st_mode & 01777) == 01777) return true;
  return folder.st_uid == ::geteuid() && ::chmod(path.constData(), 01777) == 0;
}

// Whether a process still listens on the X socket of `display` (":N"); it takes the connection
// without a word from the server, so that a server that hangs holds nothing up.
bool XServerListens(const QString& display) {
  const QByteArray path = QFile::encodeName(kXSockets + QStringLiteral("/X") + display.mid(1));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (display.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool listens = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return listens;
}

bool ProcessAlive(qint64 id) { return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM); }

}  // namespace gnome_desktop

GnomeDesktop::GnomeDesktop() : runtime_(QDir::tempPath() + QStringLiteral("/gnome-runtime-XXXXXX")) {
  if (!Installed() || !runtime_.isValid() || !gnome_desktop::XSocketsFolderReady() || !StartSessionBus()) return;
  StartCompositor();
}

// The compositor ends its XWayland as it ends; the files of an X display that a killed one left
// are removed.
GnomeDesktop::~GnomeDesktop() {
  for (QProcess* process : {&compositor_, &bus_}) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(kHangGuardMs)) process->kill();
    process->waitForFinished();
  }
  RemoveXDisplayFiles();
}

bool GnomeDesktop::Installed() {
  for (const QString& program : {gnome_desktop::kCompositor, gnome_desktop::kXWayland, gnome_desktop::kSessionBus})
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
  return true;
}

bool GnomeDesktop::GtkThemeInstalled() {
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so"));
}

void GnomeDesktop::Kill() {
  if (compositor_.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(compositor_.processId()), SIGKILL);
  compositor_.waitForFinished();
  [[maybe_unused]] const bool gone =
      QTest::qWaitFor([this] { return !gnome_desktop::XServerListens(x_display_); }, kHangGuardMs);
}

QProcessEnvironment GnomeDesktop::ClientEnvironment() const {
  QProcessEnvironment environment = EnvironmentOnXDisplay(x_display_);
  environment.remove(QStringLiteral("WAYLAND_SOCKET"));
  environment.insert(QStringLiteral("XAUTHORITY"), x_authority_);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_address_);
  environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
  return environment;
}

// The compositor asks the session bus for names of its own at its start, as on a desktop.
bool GnomeDesktop::StartSessionBus() {
  bus_.setProcessChannelMode(QProcess::SeparateChannels);
  bus_.setStandardErrorFile(QProcess::nullDevice());
  StartsAsFromATerminal(bus_);
  bus_.start(gnome_desktop::kSessionBus,
             {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
              QStringLiteral("--address=unix:path=") + QDir(runtime_.path()).filePath(QStringLiteral("bus"))});
  static const QRegularExpression address(QStringLiteral("^(unix:\\S+)"));
  bus_address_ = AwaitLineMatching(bus_, address).captured(1);
  return !bus_address_.isEmpty();
}

// Ready once its XWayland takes X clients: the compositor names the display, then writes the
// authority file that lets clients in.
void GnomeDesktop::StartCompositor() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_address_);
  environment.insert(QStringLiteral("HOME"), runtime_.path());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    environment.insert(QString::fromLatin1(name), QDir(runtime_.path()).filePath(QString::fromLatin1(name)));
  compositor_.setProcessEnvironment(environment);
  compositor_.setWorkingDirectory(runtime_.path());
  compositor_.setProcessChannelMode(QProcess::MergedChannels);
  StartsAsFromATerminal(compositor_);
  compositor_.start(gnome_desktop::kCompositor,
                    {QStringLiteral("--wayland"), QStringLiteral("--headless"), QStringLiteral("--virtual-monitor"),
                     QStringLiteral("1024x768"), QStringLiteral("--wayland-display=wayland-0")});
  static const QRegularExpression displays(
      QStringLiteral("Using public X11 display (:\\d+), \\(using (:\\d+) for managed services\\)"));
  const QRegularExpressionMatch named = AwaitLineMatching(compositor_, displays);
  if (!named.hasMatch()) return;
  x_displays_ = {named.captured(1), named.captured(2)};
  const QString socket = gnome_desktop::kXSockets + QStringLiteral("/X") + named.captured(1).mid(1);
  const QDir runtime(runtime_.path());
  const QStringList authority_pattern{QStringLiteral(".mutter-Xwaylandauth.*")};
  const bool ready = QTest::qWaitFor(
      [&] {
        return compositor_.state() == QProcess::NotRunning ||
               (QFile::exists(socket) && !runtime.entryList(authority_pattern, QDir::Files | QDir::Hidden).isEmpty());
      },
      kHangGuardMs);
  if (!ready || compositor_.state() == QProcess::NotRunning) return;
  x_authority_ = runtime.filePath(runtime.entryList(authority_pattern, QDir::Files | QDir::Hidden).front());
  x_display_ = named.captured(1);
}

// What a compositor that could not end its XWayland leaves: the lock and socket of its public
// display and of the one it keeps for its own services, removed only where the process the lock
// names is gone.
void GnomeDesktop::RemoveXDisplayFiles() const {
  for (const QString& display : x_displays_)
    test_support::RemoveXDisplayFiles(display, [](qint64 holder) { return !gnome_desktop::ProcessAlive(holder); });
}

TestRun RunCurrentTestOn(const GnomeDesktop& desktop) {
  QProcessEnvironment environment = desktop.ClientEnvironment();
  // Its XWayland shows no desktop behind the windows (rootless): a picture of the screen would be
  // black, and would stand in place of the window manager's pictures of the same name.
  environment.remove(QStringLiteral("VIRDAL_SCREEN_PICTURES"));
  return RunCurrentTestAgain(environment, 2 * kHangGuardMs);
}

}  // namespace virdal::test_support
