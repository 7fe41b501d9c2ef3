/*
 * Runs cyclic monitoring from the ON click: the device goes into monitor mode, the screen is
 * locked except for OFF, and the items are read pass after pass until OFF, an exit request or a
 * lost port. The whole loop runs inside cmdMonitorON_Click; cmdMonitorOFF_Click only sets
 * MonitorStopFlag, which is tested between passes, and shows the wait label. WireMonitorEvents
 * connects both buttons and the other monitor tools to the form.
 */
#include "monitor/monitor_loop.h"

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "files/busy_guard.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "monitor/count_presets.h"
#include "monitor/fine_adjust.h"
#include "monitor/lost_port.h"
#include "monitor/monitor_items.h"
#include "monitor/monitor_profile.h"
#include "monitor/monitor_units.h"
#include "monitor/output_simulation.h"
#include "monitor/output_trim.h"
#include "monitor/sensor_compensation.h"
#include "monitor/threshold_adjust.h"
#include "monitor/unit_labels.h"
#include "monitor/zero_span_capture.h"
#include "transfer/screen_lock.h"

namespace virdal {

namespace {

void ShowWaitLabel(ScreenState& screen, bool shown) {
  if (auto* wait = screen.form().Find<Label>("lbl_Waitfor")) wait->SetVisible(shown);
}

bool StopRequested(const ScreenState& screen) {
  return screen.MonitorStopFlag || screen.app().globals().ExitRequested;
}

// The device in monitor mode and the screen locked with only OFF enabled; false, with the screen
// unlocked and the busy flag cleared, when the device refused the mode.
bool StartMonitoring(ScreenState& screen, const MonitorProfile& profile) {
  BeginTransfer(screen);
  if (profile.locks_before_mode_write) DisableTabsForTransfer(screen);
  if (!ModeWriter(screen.app(), screen.id()).EnterMonitorMode()) {
    ClearBusyFlags(screen);
    // Undoes only a lock already taken; screens that lock after the mode write have not been
    // locked at this point.
    if (profile.locks_before_mode_write) RestoreTabsAfterTransfer(screen);
    return false;
  }
  if (!profile.locks_before_mode_write) DisableTabsForTransfer(screen);
  screen.form().Get<CommandButton>("cmdMonitorOFF").SetEnabled(true);
  return true;
}

void PrepareLoop(ScreenState& screen, const MonitorProfile& profile) {
  RunMonitorUnitStep(screen);
  if (profile.resets_colours_at_start) ResetMonitorColours(screen);
  if (profile.io_check_mode) ModeWriter(screen.app(), screen.id()).EnterIoCheckMode();
  if (profile.focus_to_off) screen.form().Get<CommandButton>("cmdMonitorOFF").SetFocus();
}

void EndMonitoring(ScreenState& screen, const MonitorProfile& profile) {
  // The mode change is sent while the busy flag is still up, so no guarded operation can start
  // ahead of it.
  if (profile.io_check_mode) ModeWriter(screen.app(), screen.id()).EnterMonitorMode();
  ClearBusyFlags(screen);
  RestoreTabsAfterTransfer(screen);
  ShowWaitLabel(screen, false);
}

// Clears the running mark however the loop ends.
class RunningMark {
 public:
  explicit RunningMark(ScreenState& screen) : screen_(screen) { screen_.MonitorRunning = true; }
  ~RunningMark() { screen_.MonitorRunning = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  ScreenState& screen_;
};

}  // namespace

void cmdMonitorON_Click(ScreenState& screen) {
  // MonitorRunning stops a second loop from starting inside the first.
  if (screen.MonitorRunning || HasNoMonitorItems(screen)) return;
  const MonitorProfile& profile = MonitorProfileOf(screen.id());
  const SerialLink::OperationScope operation(screen.app().link(), SerialLink::OperationKind::kLive);
  if (!operation.PortReady()) return;
  const RunningMark running(screen);
  // Cleared before the device is contacted; clearing it later could wipe out an OFF clicked during
  // the start steps.
  screen.MonitorStopFlag = false;
  if (!StartMonitoring(screen, profile)) return;
  // An OFF clicked during these steps ends the loop below before its first pass.
  PrepareLoop(screen, profile);
  // A lost port is told even when OFF came meanwhile: the last pass read nothing more.
  while (!LoopLostItsPort(screen) && !StopRequested(screen)) ReadMonitorItems(screen);
  // Reached after a lost port too, so the screen is unlocked whichever way the loop ended.
  EndMonitoring(screen, profile);
}

void cmdMonitorOFF_Click(ScreenState& screen) {
  // The wait label is hidden again by EndMonitoring, so without a running loop a click here would
  // leave it standing.
  if (!screen.MonitorRunning || !screen.app().globals().CommBusy) return;
  screen.MonitorStopFlag = true;
  ShowWaitLabel(screen, true);
}

void WireMonitorEvents(ScreenState& screen) {
  Form& form = screen.form();
  if (auto* on = form.Find<CommandButton>("cmdMonitorON"))
    on->OnClick = GuardedUserHandler(screen.app(), [&screen] { cmdMonitorON_Click(screen); });
  // OFF is wired without the busy guard, since the flag is up throughout monitoring and the guard
  // would refuse the click.
  if (auto* off = form.Find<CommandButton>("cmdMonitorOFF"))
    off->OnClick = [&screen](Cause) { cmdMonitorOFF_Click(screen); };
  WireUnitLabelTimers(screen);
  WireThresholdAdjustment(screen);
  WireFineAdjustment(screen);
  WireOutputTrim(screen);
  WireOutputSimulation(screen);
  WireCountPresets(screen);
  WireZeroSpanCapture(screen);
  WireSensorCompensation(screen);
}

}  // namespace virdal
