#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "gui/views/control_view.h"
#include "gui/views/form_window.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace virdal {

struct QtPlatform;
class QtRuntime;

// Keeps a window for every form that has been shown and brings the windows in line with the
// model after each user action and before the program's waits: the model only marks what changed,
// so a grid filled cell by cell is drawn once. A wait draws changed controls at most once a frame
// (kFrameMs): a transfer changes its progress bar and values far more often than anyone can read
// them, and drawing the window costs far more than the change; what is held back is drawn when the
// frame is due. Dialogs open over the active form's window. A screen's window opens where the
// screen it follows stood.
class WindowHost : public ViewHost {
 public:
  WindowHost(FormManager& forms, QtPlatform& platform);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // The shortest time between two drawings made by the program's waits.
  static constexpr std::int64_t kFrameMs = 100;

  void Forward(const std::function<void()>& action) override;
  // Brings every window in line with the model now.
  void Flush();
  // The window system has gone: nothing is drawn any more, and dialogs get no owner.
  void LoseDisplay();
  // Asked before a window is made or drawn: true once the window system has gone, which it takes
  // up at once (LoseDisplay among it), since a window made on a lost display ends the process.
  std::function<bool()> DisplayGone;

  // The window of a form; nullptr until the form is first shown.
  FormWindow* WindowOf(const Form& form) const;

 private:
  QWidget* DialogOwner();
  // Before a wait: draws now, or once the frame is due when the last drawing was too recent.
  void FlushWhenFrameDue();
  bool FormChanged() const;
  bool Drawable();

  FormManager& forms_;
  QtPlatform& platform_;
  std::map<const Form*, std::set<Control*>> changed_;
  bool flushing_ = false;
  bool display_lost_ = false;
  // When the windows last took changes, and the wake-up that draws the held-back ones.
  std::optional<std::int64_t> last_drawn_;
  std::optional<Runtime::CallbackId> frame_due_;
  ActivationGate gate_;
  WindowPlace place_;
  // Last, so that the windows go first.
  std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
};

}  // namespace virdal
