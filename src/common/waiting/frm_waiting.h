#pragma once

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

class Application;
class SerialLink;

// The modal dialog shown while the device resets its system: a message and a bar that fills in
// eleven steps of 500 ms, after which the dialog unloads itself and its caller goes on. Its waits
// run inside the caller's device operation, so an exit asked for meanwhile waits for the caller to
// put the device back into monitor mode.
class frmWaiting : public Form {
 public:
  static constexpr int kSteps = 11;
  static constexpr int kStepMs = 500;

  frmWaiting(FormManager& manager, SerialLink& link);

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  SerialLink& link_;
  ProgressBar& progress_;
  Label& message_;
};

// The one instance of the dialog.
frmWaiting& WaitingDialog(Application& app);

}  // namespace virdal
