#include "monitor/threshold_adjust.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/screen_dialect.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/frequency_checks.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "items/item_validation.h"
#include "monitor/adjusted_value.h"
#include "monitor/adjustment_buttons.h"
#include "monitor/live_loop.h"
#include "monitor/monitor_items.h"
#include "monitor/monitor_units.h"
#include "transfer/reply_cleaning.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kGroupNumber = 1;
constexpr int kRetries = 3;
constexpr const char* kStartButton = "cmdThresholdStart";
constexpr const char* kStepRow = "cmdThreshold";
constexpr const char* kRangeItem = "33";
constexpr const char* kFrequencyItem = "06";
constexpr long kShowMs = 500;

struct ThresholdProfile {
  ScreenId screen;
  std::string_view item;
  // The frequency screen keeps the device in monitor mode; the pulse screens adjust in programming
  // mode and return to monitor mode after the loop.
  bool programming_mode;
  // The option section whose row the device's range item names; "" for the fixed range.
  std::string_view range_section;
  // Replies lose the row's reply prefix; otherwise they are shown as received (the measured
  // frequency with two decimals).
  bool replies_cleaned;
};

constexpr ThresholdProfile kProfiles[] = {
    {ScreenId::g2QyConfig_V2, "30", false, "$I33", false},
    {ScreenId::g2QyConfig_V4, "09", true, "", true},
    {ScreenId::g2QyConfig_V5, "09", true, "", true},
};

const ThresholdProfile* ThresholdProfileOf(const ScreenState& screen) {
  for (const ThresholdProfile& profile : kProfiles)
    if (profile.screen == screen.id()) return &profile;
  return nullptr;
}

struct ThresholdRange {
  double low;
  double high;
  std::string low_text;
  std::string high_text;
};
const ThresholdRange kFixedRange = {-2.0, 4.0, "-2", "4"};
constexpr int kRangeRows = 7;

ScreenDialect DialectOf(ScreenState& screen) {
  Application& app = screen.app();
  return ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id());
}

// The range row the device names; none when its reply is not a whole number of a row the section
// has (a reply that would index past the table).
std::optional<ThresholdRange> RangeOf(ScreenState& screen, const ThresholdProfile& profile) {
  if (profile.range_section.empty()) return kFixedRange;
  const std::string reply = DialectOf(screen).ReadItem(kGroup, kRangeItem);
  const std::string number = GetOnlyVal_RmvRight(reply);
  const double row = LeadingNumber(number);
  if (number.empty() || number != StripNonNumericLeft(reply) || row != std::floor(row) || row < 0 ||
      row >= kRangeRows)
    return std::nullopt;
  const TextTable& rows = screen.Definition.Option(profile.range_section);
  const int at = rows.first_row() + static_cast<int>(row);
  return ThresholdRange{LeadingNumber(rows.Cell(at, 2)), LeadingNumber(rows.Cell(at, 3)), rows.Cell(at, 2),
                        rows.Cell(at, 3)};
}

std::string ShownReply(const ScreenState& screen, const ThresholdProfile& profile, std::string_view item,
                       const std::string& reply) {
  if (!profile.replies_cleaned) return reply;
  return StripReplyPrefix(screen.Definition, FindItemRow(screen.Definition.Data, kGroup, item), reply);
}

TextBox* ThresholdBox(const ScreenState& screen, const ThresholdProfile& profile) {
  const int index = FindItemTextIndex(screen.Definition.Data, kGroup, profile.item);
  return index < 0 ? nullptr : screen.form().Find<TextBox>("Text", index);
}

int ItemNumber(std::string_view item) { return std::stoi(std::string(item)); }

// The number the write sends: the value in the form the box's row takes (ReadRowNumber), without
// its unit; none for any other text ("0。5", "0 5", "1500mHz" in a box in volts), which would
// otherwise be judged as one number and reach the device as another.
std::optional<std::string> SentNumber(const ScreenState& screen, const ThresholdProfile& profile,
                                      const std::string& value) {
  const int row = FindItemRow(screen.Definition.Data, kGroup, profile.item);
  const std::optional<TypedNumber> typed = ReadRowNumber(screen, row, value);
  if (!typed) return std::nullopt;
  return typed->number;
}

// Checks the value against the range and writes its number; the reply is the item's value from then
// on. The box is painted by the check.
void WriteChecked(ScreenState& screen, const ThresholdProfile& profile, const ThresholdRange& range,
                  const std::string& value) {
  const int item = ItemNumber(profile.item);
  const std::optional<std::string> number = SentNumber(screen, profile, value);
  if (!number) PaintItem(screen, kGroupNumber, item, false);
  if (!number || !QyConfigV2Checks::CheckFrequencyValueRange(screen, range.high, range.low, kGroupNumber, item, *number)) {
    MsgThresholdRange(screen.app().messages(), range.low_text, range.high_text);
    SetItemColors(screen, kGroupNumber, item, ItemColors::kNormalBack, ItemColors::kNormalFore);
    return;
  }
  const std::string reply = DialectOf(screen).WriteItemRetry(kRetries, kGroup, std::string(profile.item), *number);
  KeepAdjustedValue(screen, kGroup, profile.item, reply);
}

bool IsValue(const std::string& reply) {
  return !reply.empty() && reply != ReplyCodeDialect::kRefused && reply != ReplyCodeDialect::kNotApplicable;
}

// The threshold the device holds now; none when it could not be read.
std::optional<std::string> PresentThreshold(ScreenState& screen, const ThresholdProfile& profile) {
  const std::string reply = DialectOf(screen).ReadItemRetry(kRetries, kGroup, std::string(profile.item));
  std::string present = ShownReply(screen, profile, profile.item, reply);
  if (!IsValue(present)) return std::nullopt;
  return present;
}

class ThresholdLoop : public LiveLoop {
 public:
  ThresholdLoop(ScreenState& screen, const ThresholdProfile& profile)
      : LiveLoop(screen, kStartButton, Presses::kLastOnly), profile_(profile) {}

 protected:
  bool Begin() override {
    ModeWriter mode(screen().app(), screen().id());
    return profile_.programming_mode ? mode.EnterProgrammingMode() : mode.EnterMonitorMode();
  }
  void ShowRunning(bool running) override { EnableThresholdSteps(screen(), running); }
  void Started() override {
    ShowFrequencyUnit(screen());
    if (!profile_.range_section.empty()) ShowThresholdRange(screen());
    if (const TextBox* box = ThresholdBox(screen(), profile_)) WriteThreshold(screen(), box->Text());
  }
  void Pass() override {
    ReadMonitorItem(screen(), kGroup, std::string(profile_.item));
    ReadMeasuredFrequency(screen());
  }
  void End() override {
    if (TextBox* box = ThresholdBox(screen(), profile_)) box->SetBackColor(ItemColors::kReadingBack);
    if (profile_.programming_mode) ModeWriter(screen().app(), screen().id()).EnterMonitorMode();
  }

 private:
  const ThresholdProfile& profile_;
};

}  // namespace

void ApplyQueuedThresholdStep(ScreenState& screen) {
  if (const std::optional<std::string> step = TakeLivePress(screen, kStartButton)) StepThreshold(screen, *step);
}

void StepThreshold(ScreenState& screen, const std::string& step) {
  const ThresholdProfile* profile = ThresholdProfileOf(screen);
  if (!profile) return;
  // Without the range or the present value the step can be neither checked nor added: nothing is
  // written, and the user is told that the press came to nothing.
  const std::optional<ThresholdRange> range = RangeOf(screen, *profile);
  const std::optional<std::string> present = range ? PresentThreshold(screen, *profile) : std::nullopt;
  if (!present) return MsgCommError(screen.app().messages());
  WriteChecked(screen, *profile, *range, FormatNumber(LeadingNumber(step) + LeadingNumber(*present)));
}

void WriteThreshold(ScreenState& screen, const std::string& value) {
  const ThresholdProfile* profile = ThresholdProfileOf(screen);
  if (!profile || value.empty()) return;
  // Without the range the value cannot be checked: it is not written, and the user is told so rather
  // than left to believe the device took it.
  const std::optional<ThresholdRange> range = RangeOf(screen, *profile);
  if (!range) return MsgCommError(screen.app().messages());
  WriteChecked(screen, *profile, *range, value);
}

void ShowThresholdRange(ScreenState& screen) {
  const ThresholdProfile* profile = ThresholdProfileOf(screen);
  auto* label = screen.form().Find<Label>("lblThreshold");
  if (!profile || !label) return;
  label->SetBackColor(ItemColors::kReadingBack);
  if (const std::optional<ThresholdRange> range = RangeOf(screen, *profile))
    label->SetCaption(range->low_text + "V <= X <= " + range->high_text + "V");
  label->SetBackColor(ItemColors::kReadOnlyBack);
}

void ReadMeasuredFrequency(ScreenState& screen) {
  const ThresholdProfile* profile = ThresholdProfileOf(screen);
  auto* box = screen.form().Find<TextBox>("txtMeasFreq");
  if (!profile || !box) return;
  const std::string reply = DialectOf(screen).ReadItem(kGroup, kFrequencyItem);
  box->SetBackColor(ItemColors::kReadingBack);
  box->SetText(profile->replies_cleaned ? ShownReply(screen, *profile, kFrequencyItem, reply)
                                        : TwoDecimalsIfNumeric(reply));
  screen.app().link().WaitFor(kShowMs);
  box->SetBackColor(ItemColors::kReadOnlyBack);
}

void WireThresholdAdjustment(ScreenState& screen) {
  if (const ThresholdProfile* profile = ThresholdProfileOf(screen))
    WireLiveLoop(screen, std::make_shared<ThresholdLoop>(screen, *profile), kStartButton, kStepRow, ThresholdSteps());
}

}  // namespace virdal
