#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/control.h"

class QEvent;

namespace virdal {

// What a control's view needs from the window that holds it.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Runs a user action on the model (exceptions kept for the program's wait), then brings the
  // windows up to date with what it changed.
  virtual void Forward(const std::function<void()>& action) = 0;
};

// The widget of one control: Sync shows the control's state, and user input on the widget becomes
// the control's user action.
class ControlView {
 public:
  ControlView(Control& control, QWidget* widget, ViewHost& host);
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }

  // Brings the widget in line with the control (and gives it the keyboard focus when the program
  // has given the control the focus since); where it goes is the window's layout.
  void Sync();
  // Puts the widget where the window's layout puts it.
  virtual void SetGeometry(const QRect& laid_out);
  // The widget that takes the keyboard focus when Tab comes to the control.
  virtual QWidget* TabStop() const { return widget_; }
  // Where controls placed on this one go: the frame itself, a page of a tab control.
  virtual QWidget* ChildArea(int /*tab_page*/) { return nullptr; }
  // Gives a page the room its controls take (a page that scrolls them).
  virtual void SizeChildArea(int /*tab_page*/, QSize /*room*/) {}

 protected:
  virtual void SyncContent() = 0;
  // Runs a user action, then shows the outcome on this widget even where the model saw no change
  // (a refused choice, a click on the option already chosen).
  void Forward(const std::function<void()>& action);
  // Lets `handler` see the widget's events first; true swallows the event.
  void Intercept(QWidget* target, std::function<bool(QEvent*)> handler);
  // Draws a frame around the widget while it has the keyboard focus, for a widget that shows
  // no focus of its own (a list, a grid).
  void FrameWhileFocused();

 private:
  // What the widget was last given of the control's look.
  struct Look {
    std::string font_name;
    double font_size = 0;
    std::uint32_t back = 0;
    std::uint32_t fore = 0;
    const QWidget* parent = nullptr;
    bool operator==(const Look&) const = default;
  };
  void SyncLook();
  void SyncEnabled();

  Control& control_;
  QWidget* widget_;
  ViewHost& host_;
  // The form's last focus request that this widget has taken.
  int focus_taken_ = 0;
  // How often the program had enabled the control when the widget last showed it.
  int enablings_seen_;
  std::optional<Look> look_;
};

// The view of a control (nullptr for a timer, which shows nothing). The widget has no parent yet.
std::unique_ptr<ControlView> CreateView(Control& control, ViewHost& host);

}  // namespace virdal
