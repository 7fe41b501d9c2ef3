/*
 * Judges whether the device took a written item, from the echo it sends back. A slot's reply
 * prefix chooses the comparison: none means exact text, the tag prefix means the text sent, the
 * fine-adjust prefixes accept any echo, and the rest compare numbers within a tolerance. A match
 * stores the whole echo, prefix included, in the send list. ApplyEchoRule is a separate step that
 * reshapes an echo for particular models and has to run before the comparison.
 */
#include "transfer/item_echo.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "transfer/download_profile.h"
#include "transfer/item_transmit.h"

namespace virdal {

namespace {

using C = SendColumn;

constexpr std::string_view kTagPrefix = "TG:";
constexpr std::string_view kFineAdjustPrefixes[] = {"FINZER", "FINSPN"};
constexpr std::string_view kBlankTag = "          ";
constexpr double kNumberTolerance = 0.02;
// The share of the input span an alarm in engineering units may differ by.
constexpr double kSpanTolerancePercent = 0.05;
constexpr int kLowerScaleItem = 14;
constexpr int kUpperScaleItem = 15;
constexpr std::string_view kCountUpCode = "0";
constexpr std::string_view kCountUp = "UP";
constexpr std::string_view kCountDown = "DOWN";

// Returns true so that it can end an && chain: the cell is written only when the comparison before
// it held.
bool Accept(SendList& list, int slot, const std::string& echo) {
  list.SetCell(slot, C::kAcceptedEcho, echo);
  return true;
}

double ValueOf(const ScreenState& screen, int item) { return LeadingNumber(screen.Image.Value(kItemGroup, item)); }

// With scales of 0 and 200 a listed alarm slot may differ by 200 * 0.05 / 100 = 0.1. The absolute
// value keeps the tolerance positive when the lower scale is above the upper one. The wider rule
// holds only while the alarm's unit item shows the engineering unit.
double NumberTolerance(const ScreenState& screen, int slot) {
  for (const SpanToleranceSlot& alarm : DownloadProfileOf(screen.id()).span_tolerance_slots)
    if (alarm.slot == slot && screen.Image.Value(kItemGroup, alarm.setpoint_unit_item) == alarm.engineering_unit)
      return std::abs(ValueOf(screen, kUpperScaleItem) - ValueOf(screen, kLowerScaleItem)) * kSpanTolerancePercent /
             100;
  return kNumberTolerance;
}

// An echo that holds no number ("NG", "") matches no value, 0 included.
bool NumberWithin(double tolerance, const std::string& stored, const std::string& stripped) {
  const std::optional<double> echoed = FindLeadingNumber(stripped);
  if (!echoed) return false;
  // A stored text without a number counts as 0, unlike the echo. With tolerance 0.02 a stored
  // "12.50" accepts 12.51 and refuses 12.53.
  const double value = LeadingNumber(stored);
  const double low = value - tolerance, high = value + tolerance;
  return low <= *echoed && *echoed <= high;
}

bool CompareEchoWithPrefix(const ScreenState& screen, SendList& list, int slot, const std::string& stripped,
                           const std::string& echo) {
  const std::string& prefix = list.Cell(slot, C::kUnit);
  const std::string& stored = list.Cell(slot, C::kStoredValue);
  // The fine-adjust case tests the whole echo, so one that holds nothing after its prefix still
  // passes.
  bool matches = false;
  // The tag goes down without the blanks at its ends; the device echoes what it was sent.
  if (prefix == kTagPrefix)
    matches = stripped == list.Cell(slot, C::kValueToSend);
  else if (std::ranges::find(kFineAdjustPrefixes, prefix) != std::end(kFineAdjustPrefixes))
    matches = !echo.empty();
  else
    matches = NumberWithin(NumberTolerance(screen, slot), stored, stripped);
  return matches && Accept(list, slot, echo);
}

bool CompareEchoExact(SendList& list, int slot, const std::string& stripped, const std::string& echo) {
  return stripped == list.Cell(slot, C::kStoredValue) && Accept(list, slot, echo);
}

// The echo without the prefix's length of characters.
std::string WithoutPrefix(const std::string& echo, const std::string& prefix) {
  const std::size_t length = Utf8Length(echo), prefix_length = Utf8Length(prefix);
  // The lengths are unsigned, so this test also keeps the subtraction below from wrapping round.
  // Only the prefix's length counts: "TG:AB1 " with "TG:" gives "AB1".
  if (length <= prefix_length) return "";
  std::string rest = Utf8Right(echo, length - prefix_length);
  // Trimming the ten blanks would give "", the same as an echo with nothing after its prefix.
  return rest == kBlankTag ? rest : TrimBlanks(rest);
}

// Counts characters: "10.5C" less 1 is "10.5". An echo of just that length or shorter becomes "".
std::string WithoutLast(const std::string& echo, std::size_t count) {
  const std::size_t length = Utf8Length(echo);
  return length > count ? Utf8Left(echo, length - count) : std::string();
}

}  // namespace

bool VerifyItemEcho(const ScreenState& screen, SendList& list, int slot, const std::string& echo) {
  if (DownloadProfileOf(screen.id()).send_loop == SendLoop::kUniversal) {
    // Must come before the comparisons, where an empty echo would equal an empty stored text.
    if (echo.empty()) return false;
    // The echo must name this slot's own item key. It passes without Accept, so the accepted echo
    // cell is left as it was.
    if (echo == SkippedItemEcho(list.Cell(slot, C::kItemKey))) return true;
  }
  const std::string& prefix = list.Cell(slot, C::kUnit);
  if (prefix.empty()) return CompareEchoExact(list, slot, TrimBlanks(echo), echo);
  return CompareEchoWithPrefix(screen, list, slot, WithoutPrefix(echo, prefix), echo);
}

std::string ApplyEchoRule(const ScreenState& screen, const std::string& key, const std::string& echo) {
  for (const EchoRule& rule : DownloadProfileOf(screen.id()).echo_rules) {
    // The first rule that fits both model and key decides. An empty echo fits no rule and is
    // returned as it is, so that no answer is not turned into "DOWN".
    if (rule.model != screen.DefFileName || rule.key != key || echo.empty()) continue;
    if (rule.form == EchoForm::kDropLast) return WithoutLast(echo, rule.drop);
    // Only the last character counts: an echo ending in "0" becomes "UP", any other "DOWN".
    return std::string(echo.ends_with(kCountUpCode) ? kCountUp : kCountDown);
  }
  return echo;
}

}  // namespace virdal
