/*
 * Presets a device counter with the number typed into its set box. PresetCountItem finds the
 * item's table entry, has CheckCountValue test and rewrite the box, writes the value in
 * programming mode, then returns the device to monitor mode and empties the box for the next
 * entry. The table also names the timers that WireCountPresets wires.
 */
#include "monitor/count_presets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/busy_guard.h"
#include "files/screen_state.h"
#include "monitor/item_blink.h"
#include "monitor/programmed_write.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";

// Kept as text because the range message shows the bounds as they stand; the check converts them
// to numbers.
struct CountBounds {
  std::string_view low;
  std::string_view high;
};

struct CountItem {
  std::string_view item;
  std::string_view set_code;
  std::string_view shown_code;
  std::string_view blink_timer;
  CountBounds bounds;
  // The model that counts below zero too, and its bounds.
  std::string_view signed_model = {};
  CountBounds signed_bounds = {};
};

constexpr CountItem kCountItems[] = {
    {"03", "03_set", "03_mon", "Item03_MonitorTimer", {"0", "4294967295"}},
    {"04", "04_set", "04_mon", "Item04_MonitorTimer", {"0", "4294967295"}},
    {"06", "06_set", "06", "Item06_MonitorTimer", {"0", "99999999"}, "QKJ2.def", {"-99999999", "99999999"}},
};

// Null for an item outside the table; otherwise a pointer into the constant table, valid for the
// whole run.
const CountItem* CountItemOf(std::string_view item) {
  const auto found = std::ranges::find(kCountItems, item, &CountItem::item);
  return found == std::end(kCountItems) ? nullptr : &*found;
}

CountBounds BoundsOf(const ScreenState& screen, const CountItem& count) {
  // The test for an empty signed_model keeps an item without one from matching a screen whose
  // DefFileName is empty, which would give it empty bounds.
  return !count.signed_model.empty() && screen.DefFileName == count.signed_model ? count.signed_bounds : count.bounds;
}

std::string NumericTail(std::string_view text) { return StripNonNumericLeft(text); }

}  // namespace

void PresetCountItem(ScreenState& screen, std::string_view item) {
  const CountItem* count = CountItemOf(item);
  if (!count) return;
  TextBox* set_box = ItemBox(screen, kGroup, count->set_code);
  TextBox* shown_box = ItemBox(screen, kGroup, count->shown_code);
  // The check comes last because it can show a message and rewrites the set box; with either box
  // absent nothing happens at all.
  if (!set_box || !shown_box || !CheckCountValue(screen, item)) return;
  const SerialLink::OperationScope operation(screen.app().link(), SerialLink::OperationKind::kLive);
  if (!operation.PortReady()) return;
  const ProgrammedWrite write{.item = std::string(count->item),
                              .set_box = *set_box,
                              .shown_boxes = {shown_box},
                              .blink_timer = count->blink_timer,
                              .resets_monitor_colours = true,
                              .text_sent = NumericTail,
                              .text_shown = NumericTail};
  if (!WriteInProgrammingMode(screen, write)) return;
  ModeWriter(screen.app(), screen.id()).EnterMonitorMode();
  UnlockAfterDeviceCommand(screen);
  if (TextBox* emptied = ItemBox(screen, kGroup, count->set_code)) {
    emptied->SetText("");
    // Enabled before the focus is set, since a disabled box cannot take it.
    emptied->SetEnabled(true);
    emptied->SetFocus();
  }
}

// An unknown item or absent box gives false without a message; only a bad value shows the range.
bool CheckCountValue(ScreenState& screen, std::string_view item) {
  const CountItem* count = CountItemOf(item);
  TextBox* set_box = count ? ItemBox(screen, kGroup, count->set_code) : nullptr;
  if (!set_box) return false;
  // Only a plain number is preset: the leading digits of "1,000" or "5<tab>6" are not what the box shows.
  const bool plain = IsPlainNumber(set_box->Text());
  const double value = LeadingNumber(set_box->Text());
  const CountBounds bounds = BoundsOf(screen, *count);
  // Both bounds are allowed values. The comparison is in double, which holds 4294967295 exactly.
  if (!plain || value < LeadingNumber(bounds.low) || value > LeadingNumber(bounds.high)) {
    MsgCountRange(screen.app().messages(), std::string(bounds.low), std::string(bounds.high));
    return false;
  }
  // A fraction is cut toward zero only after the range check, so 99999999.5 is refused for item 06
  // although its whole part would fit. The rewritten box is the one PresetCountItem hands to the
  // write.
  set_box->SetText(FormatWholeNumber(std::trunc(value)));
  return true;
}

void cmdSet2_Click(ScreenState& screen) { PresetCountItem(screen, "04"); }

void cmdSet3_Click(ScreenState& screen) { PresetCountItem(screen, "06"); }

void WireCountPresets(ScreenState& screen) {
  Form& form = screen.form();
  if (auto* second = form.Find<CommandButton>("cmdSet2"))
    second->OnClick = GuardedUserHandler(screen.app(), [&screen] { cmdSet2_Click(screen); });
  if (auto* third = form.Find<CommandButton>("cmdSet3"))
    third->OnClick = GuardedUserHandler(screen.app(), [&screen] { cmdSet3_Click(screen); });
  // Item 03's timer is the output simulation's.
  for (const CountItem& count : kCountItems)
    if (count.item != "03") WireBlinkTimer(screen, count.blink_timer, count.shown_code);
}

}  // namespace virdal
