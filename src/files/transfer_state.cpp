/*
 * Switches the two shared busy flags at the start and end of device operations and resets the
 * progress display with each switch. Both ways of ending a write share one clean-up, which returns
 * the device to monitor mode first and differs only in the mode writer's call.
 */
#include "files/transfer_state.h"

#include "common/protocol/mode_writer.h"
#include "files/screen_state.h"

namespace virdal {

namespace {

void SetBusy(ScreenState& screen, bool busy, bool writing) {
  AppGlobals& globals = screen.app().globals();
  globals.CommBusy = busy;
  globals.DownloadRunning = writing;
  screen.RunStep(ScreenStep::ProgressToZero);
}

void CleanUpAfterWrite(ScreenState& screen, bool failed) {
  if (!screen.CommTestFailed) {
    ModeWriter modes(screen.app(), screen.id());
    if (failed) modes.EnterMonitorModeAfterFailure();
    else modes.EnterMonitorMode();
  }
  // The flags stay on until the mode change above is over.
  SetBusy(screen, false, false);
  screen.form().Get<Frame>("flaMsg_CannotEnd").SetVisible(false);
}

}  // namespace

void BeginTransfer(ScreenState& screen) { SetBusy(screen, true, false); }

void ClearBusyFlags(ScreenState& screen) { SetBusy(screen, false, false); }

void BeginDownload(ScreenState& screen) { SetBusy(screen, true, true); }

void EndDownload(ScreenState& screen) {
  CleanUpAfterWrite(screen, true);
  // Cleared after the clean-up, so a request recorded while the device returns to monitor mode is
  // dropped as well.
  screen.app().globals().ExitRequested = false;
}

void FinishDownload(ScreenState& screen) { CleanUpAfterWrite(screen, false); }

void ShowTransferProgress(ScreenState& screen, double percent) {
  screen.form().Get<ProgressBar>("ProgressBar").SetValue(percent);
}

}  // namespace virdal
