#pragma once

#include <functional>

typedef struct _GSource GSource;
struct xcb_connection_t;

namespace virdal {

// Notices that the X server has gone (a remote session dropped, the server ended) before Qt does:
// Qt's X platform ends the process at once from its event processing when it finds its connection
// broken, and so does Xlib when one of its calls finds it so. The watch is a source of the GLib
// loop that Qt's event dispatch runs, ahead of Qt's own X source: ready once the server has closed
// the connection, it calls OnLost (once) and then stays ready, so that Qt's X source is not
// dispatched again. Qt's X source may already be due in the same turn of the loop (it was found
// ready before the server went, and other events ran first): its dispatch goes through the watch,
// which tells OnLost instead when the connection is broken by then. Xlib's handlers of a broken
// connection are replaced by ones that return, for Qt's connection and for the one GTK opens where
// Qt loads its GTK theme (on GNOME), so that neither ends the process; a loss met on any connection
// counts as the display's. Without an X display (another platform, or Qt not on GLib) the watch does
// nothing. One instance at a time.
class DisplayWatch {
 public:
  DisplayWatch();
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

  std::function<void()> OnLost;

  bool Lost() const;
  // Calls OnLost now, unless it was called before: the program found the loss before the event
  // loop did.
  void TellLost();

 private:
  void GuardQtSource();
  static int Dispatch(GSource* source, int (*)(void*), void*);
  static int GuardedDispatch(GSource* source, int (*callback)(void*), void* data);

  xcb_connection_t* connection_ = nullptr;
  GSource* source_ = nullptr;
  bool told_ = false;
};

}  // namespace virdal
