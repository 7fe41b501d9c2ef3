/*
 * Runs four START/STOP loops that read a zero or span item of the device into its box and apply
 * step presses to it. LiveLoop drives each one: Begin sets monitor mode, waiting presses go to
 * Apply, then Pass reads the item again. A step is computed from the text in the box,
 * range-checked and sent by Write, and Show puts the device's reply back in the box, so the next
 * step starts from what the device answered. ShowRunning locks the other groups, which keeps two
 * loops from being started together.
 */
#include "monitor/fine_adjust.h"

#include <limits>
#include <memory>
#include <string_view>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"
#include "items/item_colors.h"
#include "monitor/adjusted_value.h"
#include "monitor/adjustment_buttons.h"
#include "monitor/live_loop.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kRetries = 3;
constexpr long kHighlightMs = 1000;
constexpr long kPlainMs = 300;
constexpr double kLimit = 5.0;
constexpr double kSpanBase = 100.0;
constexpr long long kHundredths = 100;
constexpr const char* kResetValue = "0.00";
// The buttons the running adjustment keeps from output simulation and monitoring.
constexpr const char* kLockedButtons[] = {"cmdSet", "cmdStatusMonOFF", "cmdMonitorON", "cmdMonitorOFF"};

struct FineAdjustGroup {
  std::string_view row;  // "Out1Zero": cmdOut1ZeroStart, txtOut1Zero ...
  std::string_view item;
  bool span;
};
constexpr FineAdjustGroup kGroups[] = {
    {"Out1Zero", "19", false}, {"Out1Span", "20", true}, {"Out2Zero", "44", false}, {"Out2Span", "45", true}};

std::string ButtonRow(const FineAdjustGroup& group) { return "cmd" + std::string(group.row); }

class FineAdjustLoop : public LiveLoop {
 public:
  // Steps add up, each starting from the result of the one before, so the presses are all kept in
  // order rather than just the last.
  FineAdjustLoop(ScreenState& screen, const FineAdjustGroup& group)
      : LiveLoop(screen, ButtonRow(group) + "Start", Presses::kAllInOrder), group_(group) {}

 protected:
  bool Begin() override { return ModeWriter(screen().app(), screen().id()).EnterMonitorMode(); }

  // The group's own START is in neither list, since it has to stay clickable as STOP. With
  // Out1Zero running, for example, cmdOut1SpanStart, cmdOut2ZeroStart and cmdOut2SpanStart are
  // disabled.
  void ShowRunning(bool running) override {
    EnableButtons(screen(), FineAdjustStepButtons(ButtonRow(group_)), running);
    std::vector<std::string> others(std::begin(kLockedButtons), std::end(kLockedButtons));
    for (const FineAdjustGroup& other : kGroups)
      if (other.row != group_.row) others.push_back(ButtonRow(other) + "Start");
    EnableButtons(screen(), others, !running);
  }

  void Pass() override {
    TextBox* box = Box();
    if (!box) return;
    box->SetBackColor(ItemColors::kReadingBack);
    Show(Prompts().PromptReadItemRetry(kRetries, kGroup, std::string(group_.item)));
    ShowFor(*box);
  }

  void Apply(const std::string& press) override {
    // RESET needs no earlier value, so it is handled before the known_ test and works even after
    // an unanswered read.
    if (press == kResetPress) {
      Write(kResetValue);
      return;
    }
    // A step from a value the last read did not give would be computed from nothing.
    if (!known_) return;
    if (group_.span) StepSpanAdjust(LeadingNumber(press));
    else StepZeroAdjust(LeadingNumber(press));
    ModeWriter(screen().app(), screen().id()).EnterMonitorMode();
  }

 private:
  PromptDialect Prompts() const { return PromptDialect(screen().app().link(), screen().app().device_item_names()); }
  TextBox* Box() const { return screen().form().Find<TextBox>("txt" + std::string(group_.row)); }

  // The reply as the group shows it: a zero as held, a span as 100 + the deviation. A reply that
  // begins with the item's reply prefix (as the micro devices answer these items) loses it first.
  void Show(std::string reply) {
    // An empty reply clears known_, so Apply ignores steps until a later read or a RESET gets an
    // answer.
    known_ = !reply.empty();
    if (const int row = FindItemRow(screen().Definition.Data, kGroup, group_.item); row >= 0) {
      const std::string& prefix = ItemRow(screen(), row).Field(DefinitionColumn::kReplyPrefix);
      if (!prefix.empty() && reply.starts_with(prefix)) reply.erase(0, prefix.size());
    }
    if (TextBox* box = Box())
      box->SetText(group_.span ? FormatTwoDecimals(LeadingNumber(reply) + kSpanBase) : TwoDecimalsIfNumeric(reply));
  }

  void ShowFor(TextBox& box) {
    screen().app().link().WaitFor(kHighlightMs);
    box.SetBackColor(ItemColors::kReadOnlyBack);
    screen().app().link().WaitFor(kPlainMs);
  }

  void Write(const std::string& value) {
    TextBox* box = Box();
    if (!box) return;
    box->SetBackColor(ItemColors::kReadingBack);
    const std::string reply = Prompts().PromptWriteItemRetry(kRetries, kGroup, std::string(group_.item), value);
    // Show takes its own copy of the reply and strips that, so KeepAdjustedValue still gets the
    // text as it was received.
    Show(reply);
    KeepAdjustedValue(screen(), kGroup, group_.item, reply);
    ShowFor(*box);
  }

  void StepZeroAdjust(double step) {
    TextBox* box = Box();
    if (!box) return;
    box->SetBackColor(ItemColors::kReadingBack);
    const double value = LeadingNumber(box->Text()) + step;
    // Both ends of the range are allowed. A box at 4.95 stepped by 0.1 would give 5.05, so the
    // message is shown and nothing is written.
    if (value < -kLimit || value > kLimit) {
      MsgZeroFineRange(screen().app().messages(), "-5", "5");
      return;
    }
    Write(FormatNumber(value));
  }

  // Counted in hundredths of a percent, as the device's 16-bit deviation is.
  void StepSpanAdjust(double step) {
    TextBox* box = Box();
    if (!box) return;
    box->SetBackColor(ItemColors::kReadingBack);
    // Whole hundredths keep repeated 0.01 steps free of binary rounding drift. A box of 100.25 and
    // a step of -0.1 give 10025 - 10000 - 10 = 15, which is written as 0.15.
    const std::optional<long long> shown = RoundToInteger(LeadingNumber(box->Text()) * kHundredths);
    const std::optional<long long> steps = RoundToInteger(step * kHundredths);
    const long long deviation = shown && steps ? *shown - static_cast<long long>(kSpanBase) * kHundredths + *steps : 0;
    // The 0 that stands in for a failed rounding is never written, because the missing values are
    // refused here. The deviation may run from -500 to 500 hundredths, both included.
    if (!shown || !steps || !FitsSixteenBits(*shown) || deviation < -kLimit * kHundredths ||
        deviation > kLimit * kHundredths) {
      MsgSpanFineRange(screen().app().messages(), "95", "105");
      return;
    }
    Write(FormatNumber(static_cast<double>(deviation) / kHundredths));
  }

  static bool FitsSixteenBits(long long value) {
    return value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
  }

  // Refers into kGroups, whose static storage outlasts the loops; a temporary group passed to the
  // constructor would dangle.
  const FineAdjustGroup& group_;
  // The box holds a value the device gave.
  bool known_ = false;
};

}  // namespace

void WireFineAdjustment(ScreenState& screen) {
  for (const FineAdjustGroup& group : kGroups)
    WireLiveLoop(screen, std::make_shared<FineAdjustLoop>(screen, group), ButtonRow(group) + "Start",
                 ButtonRow(group), FineAdjustSteps());
}

}  // namespace virdal
