#include "gui/platform/on_the_desktop.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace virdal {

namespace {

QRegion Desktop() {
  QRegion desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop += screen->availableGeometry();
  return desktop;
}

bool StandsOn(const QRegion& desktop, const QRect& frame) { return QRegion(frame).subtracted(desktop).isEmpty(); }

// The frame moved into the area, and shrunk to it where it is larger.
QRect MovedInto(QRect frame, const QRect& area) {
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
  return frame;
}

// A rectangle of the X screen's pixels in Qt's coordinates, where each screen keeps its corner and
// its pixels count at its scale.
QRect FromPixels(const QRect& pixels) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    if (!QRect(area.topLeft(), area.size() * scale).contains(pixels.topLeft())) continue;
    return {area.topLeft() + (pixels.topLeft() - area.topLeft()) / scale, pixels.size() / scale};
  }
  return pixels;
}

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

// Where the X server shows the window's own area now. Qt hears of a window manager's move some time
// after the window shows, later than it hears that the window shows; the server knows at once.
// Where there is no X server, Qt's own idea.
QRect ShownArea(const QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  const QWindow* handle = window.windowHandle();
  if (!connection || !handle) return window.geometry();
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto corner = Owned(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr));
  const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  if (!corner || !geometry) return window.geometry();
  return FromPixels(QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height));
}

// Watches a window from its showing until the window system first shows it: the place asked for
// is fitted as it shows, and the place the window manager gave it, within its frame, once shown.
class AppearingWindow : public QObject {
 public:
  explicit AppearingWindow(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) {
      if (event->type() == QEvent::Expose && appearing_ && handle_ && handle_->isExposed()) {
        appearing_ = false;
        Fit(ShownArea(window_));
      }
    } else if (event->type() == QEvent::Show) {
      Watch(window_.windowHandle());
      appearing_ = true;
      Fit(window_.geometry());
    } else if (event->type() == QEvent::Hide) {
      appearing_ = false;
    }
    return false;
  }

 private:
  void Watch(QWindow* handle) {
    if (handle == handle_) return;
    if (handle_) handle_->removeEventFilter(this);
    handle_ = handle;
    if (handle_) handle_->installEventFilter(this);
  }

  void Fit(const QRect& area) {
    if (window_.isMaximized() || window_.isFullScreen()) return;
    const QMargins margins = FrameMarginsOf(window_);
    const QRect frame = area.marginsAdded(margins);
    const QRect fitted = OnTheDesktop(frame, window_.screen());
    if (fitted != frame) window_.setGeometry(fitted.marginsRemoved(margins));
  }

  QWidget& window_;
  QPointer<QWindow> handle_;
  bool appearing_ = false;
};

}  // namespace

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QMargins FrameMarginsOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

QRect OnTheDesktop(const QRect& frame, const QScreen* fallback) {
  const QRegion desktop = Desktop();
  if (desktop.isEmpty() || StandsOn(desktop, frame)) return frame;
  const QRect within_outline = MovedInto(frame, desktop.boundingRect());
  if (StandsOn(desktop, within_outline)) return within_outline;
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = fallback;
  return screen ? MovedInto(frame, screen->availableGeometry()) : frame;
}

void KeepOnTheDesktopWhileAppearing(QWidget& window) { new AppearingWindow(window); }

}  // namespace virdal
