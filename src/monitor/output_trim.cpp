#include "monitor/output_trim.h"

#include <memory>
#include <string>
#include <string_view>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "monitor/adjusted_value.h"
#include "monitor/adjustment_buttons.h"
#include "monitor/live_loop.h"
#include "transfer/screen_lock.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kRetries = 3;
constexpr const char* kTrimItem = "28";
constexpr const char* kCommandItem = "29";
constexpr const char* kResetCode = "C";
constexpr long kHighlightMs = 700;
constexpr long kPlainMs = 200;
constexpr double kPercent = 100.0;

struct TrimGroup {
  std::string_view row;   // "OutZero": cmdOutZeroStart and its steps
  std::string_view code;  // the value box's item code
  std::string_view command_code;
  // The mode write at START.
  bool enters_monitor_mode;
  // Which field of the trim item's reply, as a fraction.
  bool first_field;
  double low;
  double high;
  void (*range_message)(MessageBoxHost&, const std::string&, const std::string&);
  const char* low_text;
  const char* high_text;
};
constexpr TrimGroup kGroups[] = {
    {"OutZero", "28_zero", "Z", true, true, -6, 6, MsgZeroFineRange, "-6", "6"},
    {"OutSpan", "28_span", "S", false, false, 94, 106, MsgSpanFineRange, "94", "106"},
};

std::string ButtonRow(const TrimGroup& group) { return "cmd" + std::string(group.row); }

// A step in percent as the trim command counts it: whole hundredths of a percent, halves to even.
std::string Hundredths(double percent) { return FormatNumber(RoundHalfEven(percent * kPercent)); }

class TrimLoop : public LiveLoop {
 public:
  TrimLoop(ScreenState& screen, const TrimGroup& group)
      : LiveLoop(screen, ButtonRow(group) + "Start", Presses::kLastOnly), group_(group) {}

 protected:
  bool Begin() override {
    return !group_.enters_monitor_mode || ModeWriter(screen().app(), screen().id()).EnterMonitorMode();
  }

  void ShowRunning(bool running) override {
    if (running) {
      DisableTabsForTransfer(screen());
      EnableButtons(screen(), {ButtonRow(group_) + "Start"}, true);
    } else {
      RestoreTabsAfterTransfer(screen());
    }
    EnableButtons(screen(), FineAdjustStepButtons(ButtonRow(group_)), running);
  }

  // A value typed into the box before START: the one step that moves the device's trim there. A
  // target that is no plain number ("0。5" would move it to 0) is refused with the group's range.
  void Started() override {
    const TextBox* box = Box();
    if (!box || box->Text().empty()) return;
    if (!IsPlainNumber(box->Text())) {
      group_.range_message(screen().app().messages(), group_.low_text, group_.high_text);
      return;
    }
    const std::string present = PresentTrim();
    if (present.empty()) return;
    Step(Hundredths(LeadingNumber(box->Text()) - LeadingNumber(present) * kPercent));
  }

  // A pass reads and waits also where the definition gives the group no box: it then shows nothing,
  // but the loop keeps its pace, so that it never spins and STOP is taken up.
  void Pass() override {
    if (const std::optional<std::string> press = TakePress())
      *press == kResetPress ? Reset() : Step(Hundredths(LeadingNumber(*press)));
    TextBox* box = Box();
    if (box) box->SetBackColor(ItemColors::kReadingBack);
    const std::string trims = ReadTrims();
    KeepTrimsAfterStep(trims);
    const std::string present = FieldOf(trims);
    if (box && !present.empty()) box->SetText(FormatTwoDecimals(LeadingNumber(present) * kPercent));
    screen().app().link().WaitFor(kHighlightMs);
    if (box) box->SetBackColor(ItemColors::kReadOnlyBack);
    screen().app().link().WaitFor(kPlainMs);
  }

  // A step the loop could not follow with a pass (STOP came first) is read once more.
  void End() override {
    if (stepped_) KeepTrimsAfterStep(ReadTrims());
    if (TextBox* box = Box()) box->SetBackColor(ItemColors::kReadingBack);
  }

 private:
  PromptDialect Prompts() const { return PromptDialect(screen().app().link(), screen().app().device_item_names()); }

  TextBox* Box() const {
    const int index = FindItemTextIndex(screen().Definition.Data, kGroup, group_.code);
    return index < 0 ? nullptr : screen().form().Find<TextBox>("Text", index);
  }

  // Both trims as the device answers them; "" when it does not.
  std::string ReadTrims() { return Prompts().PromptReadItemRetry(kRetries, kGroup, kTrimItem); }

  // The group's field of the trims (a fraction); "" for no answer.
  std::string FieldOf(const std::string& trims) const {
    if (trims.empty()) return "";
    return group_.first_field ? FirstToken(trims) : SecondToken(trims);
  }

  std::string PresentTrim() { return FieldOf(ReadTrims()); }

  // A step sends no value, only a change: the trims the device answers after it are what it holds.
  void KeepTrimsAfterStep(const std::string& trims) {
    if (!stepped_ || trims.empty()) return;
    KeepAdjustedValue(screen(), kGroup, kTrimItem, trims);
    stepped_ = false;
  }

  // One relative step of n hundredths, checked against the group's range from the device's trim; a
  // step from a trim the device did not give is not sent. The device adds the step each time it
  // hears it, so the step goes at most once; when it got no answer, the user is told (the next
  // pass shows where the trim stands).
  void Step(const std::string& hundredths) {
    const std::string present = PresentTrim();
    if (present.empty()) return;
    const double result = LeadingNumber(present) * kPercent + LeadingNumber(hundredths) / kPercent;
    if (result < group_.low || result > group_.high) {
      group_.range_message(screen().app().messages(), group_.low_text, group_.high_text);
      return;
    }
    // Sent even when unanswered: the device may have taken it.
    stepped_ = true;
    if (Prompts().PromptWriteItemPairOnce(kRetries, kGroup, kCommandItem, hundredths, std::string(group_.command_code))
            .empty())
      MsgCommError(screen().app().messages());
  }

  void Reset() {
    stepped_ = true;
    Prompts().PromptWriteItemPairRetry(kRetries, kGroup, kCommandItem, "0", kResetCode);
  }

  const TrimGroup& group_;
  // A step or reset went to the device and no answer of the trims has been kept since.
  bool stepped_ = false;
};

}  // namespace

void WireOutputTrim(ScreenState& screen) {
  for (const TrimGroup& group : kGroups)
    WireLiveLoop(screen, std::make_shared<TrimLoop>(screen, group), ButtonRow(group) + "Start", ButtonRow(group),
                 FineAdjustSteps());
}

}  // namespace virdal
