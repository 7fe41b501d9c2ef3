/*
 * Drives the device's output to a percentage the user types and holds it there until OFF.
 * cmdSet_Click checks the value, opens a live device operation, sends the value through
 * WriteInProgrammingMode and then leaves the screen in the held state with OFF enabled. OFF and a
 * program exit both go through EndOutputSimulation, which returns the device to monitor mode
 * before it unlocks the screen. On count-preset models the same button presets a counter instead
 * and nothing is held. Items, boxes, limits and text cleaning come from the screen's profile.
 */
#include "monitor/output_simulation.h"

#include <string>
#include <string_view>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/busy_guard.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"
#include "monitor/count_presets.h"
#include "monitor/item_blink.h"
#include "monitor/output_simulation_profile.h"
#include "monitor/programmed_write.h"
#include "transfer/reply_cleaning.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr const char* kCountItem = "03";

const OutputSimulationProfile& ProfileOf(const ScreenState& screen) { return OutputSimulationProfileOf(screen.id()); }

// Serves both directions: the typed text on its way to the device and the echo on its way to the
// boxes, each with the rule its profile names.
std::string Cleaned(const ScreenState& screen, SimulationText clean_up, std::string_view text) {
  switch (clean_up) {
    case SimulationText::kNumericTail: return StripNonNumericLeft(text);
    case SimulationText::kNumericHead: return GetOnlyVal_RmvRight(text);
    case SimulationText::kTrimmed: return TrimBlanks(text);
    case SimulationText::kWithoutMonitorReplyPrefix: {
      // The prefix belongs to the row of the monitored item, not of the item written. Without such
      // a row the text is just trimmed.
      const int row = FindItemRow(screen.Definition.Data, kGroup, ProfileOf(screen).shown_code);
      return row < 0 ? TrimBlanks(text) : StripReplyPrefix(screen.Definition, row, text);
    }
  }
  return std::string(text);
}

// The monitor box, and the second output's box where the screen shows the echo there too.
std::vector<TextBox*> ShownBoxes(const ScreenState& screen, TextBox& monitor_box) {
  // The monitor box is always the first entry. The second box is added only if the screen has that
  // control, so the list holds no null pointer.
  std::vector<TextBox*> boxes{&monitor_box};
  if (auto* second = ItemControl<TextBox>(screen, "Text", ProfileOf(screen).second_shown_box)) boxes.push_back(second);
  return boxes;
}

// OFF's steps: the device back in monitor mode, the screen unlocked, the set box ready.
void EndOutputSimulation(ScreenState& screen) {
  // The mode goes back first, so that no new command can be started from an unlocked screen while
  // the device is still holding the output.
  ModeWriter(screen.app(), screen.id()).EnterMonitorMode();
  UnlockAfterDeviceCommand(screen);
  screen.SetOutputHeld(false);
  const OutputSimulationProfile& profile = ProfileOf(screen);
  // Everything that releases the device and the screen has to stand above this return, because the
  // models listed here leave early.
  if (ModelIsOneOf(screen, profile.models_keeping_set_box)) return;
  if (TextBox* set_box = ItemBox(screen, kGroup, profile.set_code)) {
    set_box->SetEnabled(true);
    set_box->SetFocus();
  }
}

void HoldOutput(ScreenState& screen) {
  screen.SetOutputHeld(true);
  // The button is taken with Get and used without a test, so a screen that can hold its output
  // must have it.
  auto& off = screen.form().Get<CommandButton>("cmdStatusMonOFF");
  off.SetEnabled(true);
  off.SetFocus();
}

}  // namespace

void cmdSet_Click(ScreenState& screen) {
  const OutputSimulationProfile& profile = ProfileOf(screen);
  // Decided before the boxes and the percentage are looked at, since neither applies to a counter.
  if (ModelIsOneOf(screen, profile.count_preset_models)) {
    PresetCountItem(screen, kCountItem);
    return;
  }
  TextBox* set_box = ItemBox(screen, kGroup, profile.set_code);
  TextBox* monitor_box = ItemBox(screen, kGroup, profile.shown_code);
  // The range check comes last because it can show a message, which would make no sense on a
  // screen that lacks one of the boxes.
  if (!set_box || !monitor_box || !CheckOutputPercent(screen)) return;
  // Lives until the function returns, so releasing the output at the end still runs inside the
  // same operation.
  const SerialLink::OperationScope operation(screen.app().link(), SerialLink::OperationKind::kLive);
  if (!operation.PortReady()) return;
  const ProgrammedWrite write{
      .item = std::string(profile.item),
      .set_box = *set_box,
      .shown_boxes = ShownBoxes(screen, *monitor_box),
      .blink_timer = profile.blink_timer,
      .resets_monitor_colours = profile.resets_monitor_colours,
      .text_sent = [&screen, &profile](std::string_view text) { return Cleaned(screen, profile.sent, text); },
      .text_shown = [&screen, &profile](std::string_view echo) { return Cleaned(screen, profile.shown, echo); }};
  // Without a successful write the output is not marked as held, and OFF is not enabled from here.
  if (!WriteInProgrammingMode(screen, write)) return;
  HoldOutput(screen);
  // A close asked for while the output switched: nothing would take it up while holding.
  if (screen.app().globals().ExitRequested) EndOutputSimulation(screen);
}

bool CheckOutputPercent(ScreenState& screen) {
  const OutputSimulationProfile& profile = ProfileOf(screen);
  const TextBox* set_box = ItemBox(screen, kGroup, profile.set_code);
  const std::string typed = set_box ? set_box->Text() : "";
  // Cleaned exactly as cmdSet_Click cleans it for sending, so the value tested is the value the
  // device gets.
  const std::string sent = Cleaned(screen, profile.sent, typed);
  const OutputRange range = OutputRangeOf(profile, screen.DefFileName);
  // The typed text is tested as well as the cleaned one: cleaning can drop characters, and the
  // number left over might not be what the user meant.
  if (IsPlainNumber(typed) && IsNumeric(sent)) {
    const double value = LeadingNumber(sent);
    // Both limits are included, so a value equal to the low or the high one passes.
    if (value >= LeadingNumber(range.low) && value <= LeadingNumber(range.high)) return true;
  }
  MsgOutputRange(screen.app().messages(), std::string(range.low), std::string(range.high));
  return false;
}

// A port that cannot be opened keeps the output held, as the device still holds it: OFF releases
// it once the device is back.
void cmdStatusMonOFF_Click(ScreenState& screen) {
  const SerialLink::OperationScope operation(screen.app().link(), SerialLink::OperationKind::kLive);
  if (operation.PortReady()) EndOutputSimulation(screen);
}

void ReleaseOutputForExit(ScreenState& screen) {
  // Set before the port is tried, so the request to exit stands even when the port cannot be
  // opened and the output is not released.
  screen.app().globals().ExitRequested = true;
  const SerialLink::OperationScope operation(screen.app().link(), SerialLink::OperationKind::kLive);
  if (operation.PortReady()) EndOutputSimulation(screen);
}

void WireOutputSimulation(ScreenState& screen) {
  Form& form = screen.form();
  Application& app = screen.app();
  if (auto* output = form.Find<CommandButton>("cmdSet"))
    output->OnClick = GuardedUserHandler(app, [&screen] { cmdSet_Click(screen); });
  // Holding keeps the busy flag set: only another device operation refuses OFF.
  if (auto* off = form.Find<CommandButton>("cmdStatusMonOFF"))
    off->OnClick = [&screen, &app](Cause cause) {
      // Only a click by the user is refused while an operation is open; a call with another cause
      // goes through.
      if (cause == Cause::User && app.link().OpenOperations() > 0) return;
      cmdStatusMonOFF_Click(screen);
    };
  const OutputSimulationProfile& profile = ProfileOf(screen);
  // The timer blinks the box that shows the output, not the one the value is typed into.
  WireBlinkTimer(screen, profile.blink_timer, profile.shown_code);
}

}  // namespace virdal
