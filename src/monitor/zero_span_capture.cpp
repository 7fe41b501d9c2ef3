/*
 * Runs one device write for item 12 or 13 while the screen is locked, and hooks it to the two
 * buttons. Both click handlers end in CaptureAdjustmentPoint, which claims the serial link, locks
 * the screen, starts the blink, writes, keeps the reply and then undoes blink and lock in one
 * common tail. kPoints ties each item to its blink timer, for the capture as well as for the
 * wiring.
 */
#include "monitor/zero_span_capture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/screen_dialect.h"
#include "files/busy_guard.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "items/item_colors.h"
#include "monitor/adjusted_value.h"
#include "monitor/adjustment_buttons.h"
#include "monitor/item_blink.h"
#include "monitor/programmed_write.h"
#include "transfer/screen_lock.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kRetries = 3;
// A write without data makes the device take its present input.
constexpr const char* kNoData = "";

struct CapturePoint {
  std::string_view item;
  std::string_view blink_timer;
};
constexpr CapturePoint kPoints[] = {{"12", "Item12_Timer"}, {"13", "Item13_Timer"}};
const std::vector<std::string> kButtons = {"Command_I12", "Command_I13"};

}  // namespace

void CaptureAdjustmentPoint(ScreenState& screen, std::string_view item) {
  // `point` is dereferenced further down, so an item missing from kPoints must leave `box` null
  // and return before the link or the screen is touched.
  const auto point = std::ranges::find(kPoints, item, &CapturePoint::item);
  TextBox* box = point == std::end(kPoints) ? nullptr : ItemBox(screen, kGroup, item);
  if (!box) return;
  Application& app = screen.app();
  const SerialLink::OperationScope operation(app.link(), SerialLink::OperationKind::kLive);
  // The last early return: from BeginTransfer on, control runs through to
  // UnlockAfterDeviceCommand, also when programming mode is refused.
  if (!operation.PortReady()) return;
  BeginTransfer(screen);
  DisableTabsForTransfer(screen);
  EnableButtons(screen, kButtons, false);
  box->SetBackColor(ItemColors::kReadingBack);
  EnableBlinkTimer(screen, point->blink_timer, true);
  if (EnterProgrammingModeForLiveWrite(screen)) {
    const std::string echo = ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id())
                                 .WriteItemRetry(kRetries, kGroup, std::string(item), kNoData);
    KeepAdjustedValue(screen, kGroup, item, echo);
    ModeWriter(app, screen.id()).EnterMonitorMode();
  }
  // The blink stops before the colour is set, so that no later tick puts the highlight back.
  EnableBlinkTimer(screen, point->blink_timer, false);
  box->SetBackColor(ItemColors::kNormalBack);
  EnableButtons(screen, kButtons, true);
  UnlockAfterDeviceCommand(screen);
}

void Command_I12_Click(ScreenState& screen) { CaptureAdjustmentPoint(screen, "12"); }

void Command_I13_Click(ScreenState& screen) { CaptureAdjustmentPoint(screen, "13"); }

void WireZeroSpanCapture(ScreenState& screen) {
  Form& form = screen.form();
  if (auto* zero = form.Find<CommandButton>("Command_I12"))
    zero->OnClick = GuardedUserHandler(screen.app(), [&screen] { Command_I12_Click(screen); });
  if (auto* span = form.Find<CommandButton>("Command_I13"))
    span->OnClick = GuardedUserHandler(screen.app(), [&screen] { Command_I13_Click(screen); });
  for (const CapturePoint& point : kPoints) WireBlinkTimer(screen, point.blink_timer, point.item);
}

}  // namespace virdal
