#include "gui/end/display_watch.h"

#include <dlfcn.h>
#include <poll.h>

#include <QGuiApplication>
#include <atomic>

// After Qt's headers: Xlib's macros (Bool, Status ...) would break them.
#include <X11/Xlib.h>
#include <glib.h>
#include <xcb/xcb.h>

namespace virdal {

namespace {

// The name Qt gives its X source, and how far the source numbers are looked through for it (Qt
// makes it when the application starts, among its first few).
constexpr const char* kQtXSourceName = "[Qt] XcbEventSource";
constexpr guint kSourceNumbersLooked = 256;

struct WatchSource {
  GSource source;
  DisplayWatch* watch;
};

DisplayWatch* watching = nullptr;
GSource* qt_source = nullptr;
const GSourceFuncs* qt_functions = nullptr;
GSourceFuncs guarded_functions{};

DisplayWatch& WatchOf(GSource* source) { return *reinterpret_cast<WatchSource*>(source)->watch; }

gboolean Prepare(GSource* source, gint* timeout) {
  *timeout = -1;
  return WatchOf(source).Lost();
}

gboolean Check(GSource* source) { return WatchOf(source).Lost(); }

// Some X connection of the process has met the loss; they all lead to the one server.
std::atomic<bool> connection_lost{false};

// Xlib would end the process; the watch takes the loss up in the event loop instead.
int KeepGoingOnIoError(Display*) {
  connection_lost = true;
  return 0;
}
void KeepGoingOnIoErrorExit(Display*, void*) {}

// The X connection of GTK's, where Qt's GTK theme is loaded (GNOME's desktop and those like it): GDK
// opens one of its own, which GLib's loop reads beside Qt's and which may meet the loss first.
// Looked up through GDK's own interface at run time, since the program does not link GTK.
Display* GtkXDisplay() {
  void* gdk = ::dlopen("libgdk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!gdk) return nullptr;
  using DefaultDisplay = void* (*)();
  // GObject's type numbers are gsize.
  using TypeOf = gsize (*)();
  using IsA = gboolean (*)(void*, gsize);
  using XDisplayOf = Display* (*)(void*);
  const auto default_display = reinterpret_cast<DefaultDisplay>(::dlsym(gdk, "gdk_display_get_default"));
  const auto x_display_type = reinterpret_cast<TypeOf>(::dlsym(gdk, "gdk_x11_display_get_type"));
  const auto x_display_of = reinterpret_cast<XDisplayOf>(::dlsym(gdk, "gdk_x11_display_get_xdisplay"));
  // GObject comes with GDK, loaded by Qt's theme plugin out of the program's global scope: it is
  // looked up through GDK's handle, which reaches the libraries GDK depends on.
  const auto is_a = reinterpret_cast<IsA>(::dlsym(gdk, "g_type_check_instance_is_a"));
  Display* x_display = nullptr;
  if (default_display && x_display_type && x_display_of && is_a)
    if (void* display = default_display(); display && is_a(display, x_display_type())) x_display = x_display_of(display);
  ::dlclose(gdk);
  return x_display;
}

GSource* FindQtXSource() {
  for (guint number = 1; number <= kSourceNumbersLooked; ++number) {
    GSource* source = g_main_context_find_source_by_id(g_main_context_default(), number);
    if (source && g_strcmp0(g_source_get_name(source), kQtXSourceName) == 0) return source;
  }
  return nullptr;
}

}  // namespace

DisplayWatch::DisplayWatch() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || watching) return;
  watching = this;
  connection_ = x11->connection();
  XSetIOErrorHandler(&KeepGoingOnIoError);
  for (Display* display : {x11->display(), GtkXDisplay()})
    if (display) XSetIOErrorExitHandler(display, &KeepGoingOnIoErrorExit, nullptr);
  static GSourceFuncs functions = {&Prepare, &Check, &DisplayWatch::Dispatch, nullptr, nullptr, nullptr};
  source_ = g_source_new(&functions, sizeof(WatchSource));
  reinterpret_cast<WatchSource*>(source_)->watch = this;
  // Ahead of every source of Qt's: while this one is ready, none of theirs is dispatched.
  g_source_set_priority(source_, G_PRIORITY_HIGH);
  g_source_attach(source_, g_main_context_default());
  GuardQtSource();
}

DisplayWatch::~DisplayWatch() {
  if (watching != this) return;
  if (qt_source) qt_source->source_funcs = qt_functions;
  qt_source = nullptr;
  g_source_destroy(source_);
  g_source_unref(source_);
  watching = nullptr;
}

// Qt's X source keeps its own functions but its dispatch, which runs through GuardedDispatch.
void DisplayWatch::GuardQtSource() {
  qt_source = FindQtXSource();
  if (!qt_source) return;
  qt_functions = qt_source->source_funcs;
  guarded_functions = *qt_functions;
  guarded_functions.dispatch = &DisplayWatch::GuardedDispatch;
  qt_source->source_funcs = &guarded_functions;
}

// Xlib and Qt learn of a broken connection only once Qt's reader thread has read its end; the
// socket shows it as soon as the server has gone.
bool DisplayWatch::Lost() const {
  if (!connection_) return false;
  if (connection_lost || xcb_connection_has_error(connection_)) return true;
  pollfd server{xcb_get_file_descriptor(connection_), POLLRDHUP, 0};
  return ::poll(&server, 1, 0) > 0 && (server.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void DisplayWatch::TellLost() {
  if (told_) return;
  told_ = true;
  if (OnLost) OnLost();
}

int DisplayWatch::Dispatch(GSource* source, int (*)(void*), void*) {
  WatchOf(source).TellLost();
  return G_SOURCE_CONTINUE;
}

int DisplayWatch::GuardedDispatch(GSource* source, int (*callback)(void*), void* data) {
  if (watching && watching->Lost()) {
    watching->TellLost();
    return G_SOURCE_CONTINUE;
  }
  return qt_functions->dispatch(source, callback, data);
}

}  // namespace virdal
