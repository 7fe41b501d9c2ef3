/*
 * Runs a timed wait behind a progress bar. Loading sets the message; activation then steps the
 * bar, waiting through the link each time, and unloads the form itself.
 */
#include "common/waiting/frm_waiting.h"

#include "common/application.h"
#include "common/link/serial_link.h"
#include "common/texts/captions.h"

namespace virdal {

frmWaiting::frmWaiting(FormManager& manager, SerialLink& link)
    : Form(manager, "frmWaiting"),
      link_(link),
      progress_(Add<ProgressBar>("Reset_ProgressBar")),
      message_(Add<Label>("lblResetMsg")) {
  SetCaption("System Reset");
}

void frmWaiting::Form_Load() {
  message_.SetFontName(kCaptionFontName);
  message_.SetCaption(TextSystemResetWait());
}

void frmWaiting::Form_Activate() {
  for (int step = 0; step < kSteps; ++step) {
    // Steps 0 to 10 give 0 to 100, and each value is set before its wait, so 100 stays up for the
    // last 500 ms. A different kSteps needs a different factor to end at 100.
    progress_.SetValue(step * 10);
    link_.WaitFor(kStepMs);
  }
  Unload();
}

frmWaiting& WaitingDialog(Application& app) { return app.forms().Instance<frmWaiting>(app.forms(), app.link()); }

}  // namespace virdal
