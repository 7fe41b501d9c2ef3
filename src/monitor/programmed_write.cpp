/*
 * Runs a single live write from lock to echo: the screen is locked, the mode switched, the value
 * written and the echo shown. Success leaves the lock and the programming mode in place, so the
 * caller has to end both; a refused mode is undone here.
 */
#include "monitor/programmed_write.h"

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/screen_dialect.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "items/item_colors.h"
#include "monitor/item_blink.h"
#include "monitor/monitor_items.h"
#include "transfer/screen_lock.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kRetries = 3;

// The pointers are used unchecked, so the list may be empty but must not hold a null.
void PaintShownBoxes(const ProgrammedWrite& write, std::uint32_t colour) {
  for (TextBox* box : write.shown_boxes) box->SetBackColor(colour);
}

void StopBlinking(ScreenState& screen, const ProgrammedWrite& write) {
  EnableBlinkTimer(screen, write.blink_timer, false);
  PaintShownBoxes(write, ItemColors::kReadOnlyBack);
}

}  // namespace

bool EnterProgrammingModeForLiveWrite(ScreenState& screen) {
  ModeWriter modes(screen.app(), screen.id());
  if (modes.EnterProgrammingMode()) return true;
  // An unanswered mode write may still have been taken: its reply can come after the last attempt.
  modes.EnterMonitorModeAfterFailure();
  // The result is false even when the switch back to monitor mode succeeded.
  return false;
}

bool WriteInProgrammingMode(ScreenState& screen, const ProgrammedWrite& write) {
  BeginTransfer(screen);
  DisableTabsForTransfer(screen);
  // Disabled before the mode switch, because the text is read from the box only after it and must
  // not change in between.
  write.set_box.SetEnabled(false);
  PaintShownBoxes(write, ItemColors::kReadingBack);
  EnableBlinkTimer(screen, write.blink_timer, true);
  if (write.resets_monitor_colours) ResetMonitorColours(screen);
  Application& app = screen.app();
  if (!EnterProgrammingModeForLiveWrite(screen)) {
    StopBlinking(screen, write);
    write.set_box.SetEnabled(true);
    UnlockAfterDeviceCommand(screen);
    return false;
  }
  // A write that fails all three attempts still counts as success here: text_shown gets the empty
  // echo and the function returns true.
  const std::string echo = ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id())
                               .WriteItemRetry(kRetries, kGroup, write.item, write.text_sent(write.set_box.Text()));
  const std::string shown = write.text_shown(echo);
  for (TextBox* box : write.shown_boxes) box->SetText(shown);
  StopBlinking(screen, write);
  return true;
}

void UnlockAfterDeviceCommand(ScreenState& screen) {
  ClearBusyFlags(screen);
  RestoreTabsAfterTransfer(screen);
}

}  // namespace virdal
