#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <set>

#include "gui/control_view.h"
#include "platform/form.h"

namespace virdal {

// The window of one form: a view per control, placed in its frame or tab page at its position.
// The client area spans the controls with equal margins (the margin of the top-left control).
// Closing the window unloads the form, as the user asked; the form's unload handler may refuse.
class FormWindow : public QWidget {
 public:
  FormWindow(Form& form, ViewHost& host);
  ~FormWindow() override;

  Form& form() const { return form_; }
  // Shows the controls created since the last update, the changed ones (nullptr: the form itself)
  // and the form.
  void Update(const std::set<Control*>& changed);
  // The view of a control, created and placed on first use; nullptr for a timer.
  ControlView* ViewOf(Control& control);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Place(ControlView& view);
  void SyncForm();
  QSize ClientSize() const;

  Form& form_;
  ViewHost& host_;
  std::map<Control*, std::unique_ptr<ControlView>> views_;
  bool was_active_ = false;
};

}  // namespace virdal
