/*
 * Reads the screen's monitored group 01 items from the device into their text boxes, guided by the
 * screen's MonitorProfile. ReadMonitorItems walks the profile's pass list and ReadMonitorItem does
 * one item: find its row and box, test the gates, read, correct a deg F offset, clean the text,
 * show it highlighted and wait. HasNoMonitorItems tells beforehand whether there is anything to
 * monitor, and ResetMonitorColours puts boxes and unit labels back to their normal colour.
 */
#include "monitor/monitor_items.h"

#include <string_view>

#include "common/application.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/screen_dialect.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/third_generation_rules.h"
#include "monitor/monitor_profile.h"
#include "monitor/threshold_adjust.h"
#include "monitor/unit_labels.h"
#include "transfer/input_range_unit.h"
#include "transfer/reply_cleaning.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr long kShowMs = 500;
// The device adds this to a temperature it reports in deg F on the micro temperature models.
constexpr double kDegreeFOffset = 25.6;
constexpr std::string_view kDegreeFItems[] = {"04", "07"};
constexpr const char* kMonitorSuffix = "_mon";

// The item's row and box, where the screen would read it.
struct MonitoredBox {
  int row = -1;
  TextBox* box = nullptr;
};

MonitoredBox BoxOfItem(const ScreenState& screen, std::string_view group, std::string_view item) {
  const int row = FindItemRow(screen.Definition.Data, group, item);
  if (row < 0) return {};
  return {row, ItemControl<TextBox>(screen, "Text", ItemRow(screen, row).ControlIndex(DefinitionColumn::kTextIndex))};
}

bool IsMonitoredRow(const ScreenState& screen, const MonitorProfile& profile, std::string_view group,
                    std::string_view item) {
  return !profile.only_monitored_rows || !IsItemUsed(screen, group, item);
}

// The device item of an item code: a monitor box's code ("03_mon") asks for its item.
std::string DeviceItemOf(std::string_view code) {
  if (code.ends_with(kMonitorSuffix)) code.remove_suffix(std::string_view(kMonitorSuffix).size());
  return std::string(code);
}

// The micro temperature models report deg F with an offset, which is taken off a numeric reply.
std::string WithoutDegreeFOffset(ScreenState& screen, const MonitorProfile& profile, std::string_view item,
                                 const std::string& reply) {
  if (!ModelIsOneOf(screen, profile.degree_f_models)) return reply;
  if (std::find(std::begin(kDegreeFItems), std::end(kDegreeFItems), item) == std::end(kDegreeFItems)) return reply;
  const std::optional<double> number = FindLeadingNumber(reply);
  // The unit is looked up only for a numeric reply; one without a leading number passes unchanged.
  // In deg F a reply of 125.6 becomes 100.
  if (!number || GetInputRangeUnit(screen) != "deg F") return reply;
  return FormatNumber(*number - kDegreeFOffset);
}

std::string CleanedReply(const ScreenState& screen, MonitorCleanUp clean_up, int row, const std::string& reply) {
  switch (clean_up) {
    case MonitorCleanUp::kNumericTail: return StripNonNumericLeft(reply);
    case MonitorCleanUp::kNumericHead: return GetOnlyVal_RmvRight(reply);
    case MonitorCleanUp::kNumericHeadTwoDecimals: return TwoDecimalsIfNumeric(GetOnlyVal_RmvRight(reply));
    case MonitorCleanUp::kWithoutReplyPrefix: return StripReplyPrefix(screen.Definition, row, reply);
  }
  // Reached for a clean-up that has no case above; the reply is then shown as received.
  return reply;
}

bool IsItemOfModel(const ScreenState& screen, const MonitorPassItem& item) {
  return item.models.empty() || ModelIsOneOf(screen, item.models);
}

}  // namespace

bool HasNoMonitorItems(const ScreenState& screen) {
  for (std::string_view item : MonitorProfileOf(screen.id()).tested_items) {
    const int row = FindItemRow(screen.Definition.Data, kGroup, item);
    if (row >= 0 && ItemRow(screen, row).Shown()) return false;
  }
  // Also the result for a screen whose list of tested items is empty, so monitoring does not start
  // there.
  return true;
}

void ReadMonitorItems(ScreenState& screen) {
  Application& app = screen.app();
  bool any_read = false;
  for (const MonitorPassItem& item : MonitorProfileOf(screen.id()).pass) {
    // A close asked for, or a port that closed itself, ends the pass: the loop takes either up, and
    // the boxes not yet read keep what they show.
    if (app.globals().ExitRequested || !app.port().PortOpen()) return;
    // The |= makes the call every time, whereas || would skip the remaining items once one had
    // been read.
    if (IsItemOfModel(screen, item)) any_read |= ReadMonitorItem(screen, kGroup, std::string(item.code));
  }
  // Each item read has already waited 500 ms, so three items make a pass of at least 1.5 s; only
  // an empty pass needs this wait.
  if (!any_read) app.link().WaitFor(kShowMs);
}

bool ReadMonitorItem(ScreenState& screen, const std::string& group, const std::string& item) {
  const MonitorProfile& profile = MonitorProfileOf(screen.id());
  const auto [row, box] = BoxOfItem(screen, group, item);
  // The box is tested first because the Visible call needs it; a null box covers a missing row as
  // well.
  if (!box || !IsMonitoredRow(screen, profile, group, item) || !box->Visible()) return false;
  Label* unit_label = profile.unit_label_gate ? UnitLabelOfItem(screen, item) : nullptr;
  if (profile.unit_label_gate && (!unit_label || unit_label->Caption().empty())) return false;
  // The step goes out before the read, so the value read next can already reflect it.
  if (item == profile.threshold_item) ApplyQueuedThresholdStep(screen);
  Application& app = screen.app();
  std::string reply = ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id())
                          .ReadItem(group, DeviceItemOf(item));
  // Compared on the raw reply, before the clean-up can alter it. The emptied caption makes the
  // gate above skip this item in later passes until the label has a text again.
  if (unit_label && reply == ReplyCodeDialect::kRefused) unit_label->SetCaption("");
  // The offset is taken off before the clean-up, so a two-decimals clean-up also formats the
  // corrected number.
  reply = WithoutDegreeFOffset(screen, profile, item, reply);
  box->SetText(CleanedReply(screen, profile.clean_up, row, reply));
  box->SetBackColor(ItemColors::kReadingBack);
  app.link().WaitFor(kShowMs);
  box->SetBackColor(ItemColors::kReadOnlyBack);
  return true;
}

void ResetMonitorColours(ScreenState& screen) {
  const MonitorProfile& profile = MonitorProfileOf(screen.id());
  for (std::string_view item : profile.colour_boxes) {
    const MonitoredBox found = BoxOfItem(screen, kGroup, item);
    // Applies the same row rule as the reads but neither the visibility test nor the unit gate, so
    // hidden boxes are repainted as well.
    if (found.box && IsMonitoredRow(screen, profile, kGroup, item)) found.box->SetBackColor(ItemColors::kReadOnlyBack);
  }
  for (std::string_view item : profile.colour_units)
    if (Label* label = UnitLabelOfItem(screen, item)) label->SetBackColor(ItemColors::kReadOnlyBack);
}

}  // namespace virdal
