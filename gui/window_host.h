#pragma once

#include <map>
#include <memory>
#include <set>

#include "gui/control_view.h"
#include "gui/form_window.h"
#include "platform/form.h"

namespace virdal {

struct QtPlatform;
class QtRuntime;

// Keeps a window for every form that has been shown and brings the windows in line with the
// model before each wait (and after each user action): the model only marks what changed, so a
// grid filled cell by cell is drawn once. Dialogs open over the active form's window.
class WindowHost : public ViewHost {
 public:
  WindowHost(FormManager& forms, QtPlatform& platform);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void Forward(const std::function<void()>& action) override;
  void Flush();

  // The window of a form; nullptr until the form is first shown.
  FormWindow* WindowOf(const Form& form) const;

 private:
  QWidget* DialogOwner();

  FormManager& forms_;
  QtPlatform& platform_;
  std::map<const Form*, std::set<Control*>> changed_;
  bool flushing_ = false;
  ActivationGate gate_;
  // Last, so that the windows go first.
  std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
};

}  // namespace virdal
