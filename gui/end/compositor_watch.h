#pragma once

#include <functional>

class QThread;

namespace virdal {

// Hears that the Wayland compositor has gone (it crashed, or a logout killed it). Qt's Wayland
// platform (Qt 6.4) finds the broken connection on the program's thread or on a thread of its own
// that reads frame events, prints a warning and ends the process at once (_exit), so that neither
// the program nor its exit handler could do anything more. The watch hears that warning through
// Qt's message handler, ahead of the handler installed before it: on the program's thread it calls
// OnLost, the program's last chance before the process ends. On Qt's thread it holds that thread
// until the program's thread has heard the loss in turn (its next event processing finds the
// connection broken too) or the program has ended (Release), since only the program's thread may
// touch the program. The user's logging rules (QT_LOGGING_RULES, qtlogging.ini) may turn that
// warning off with every other: while the watch stands, the warnings of the category Qt warns in stay
// on for the watch, and those the rules turned off are dropped, so that the rules still decide what
// is printed but not what happens to the device. Without Qt's Wayland platform the watch does
// nothing. One instance at a time.
class CompositorWatch {
 public:
  CompositorWatch();
  ~CompositorWatch();
  CompositorWatch(const CompositorWatch&) = delete;
  CompositorWatch& operator=(const CompositorWatch&) = delete;

  // On the program's thread; the process ends once it returns.
  std::function<void()> OnLost;

  // The program has ended: a thread held goes on, and no thread is held from now on.
  void Release();

 private:
  friend struct CompositorWatchHandler;
  void Heard();

  QThread* program_thread_ = nullptr;
};

}  // namespace virdal
