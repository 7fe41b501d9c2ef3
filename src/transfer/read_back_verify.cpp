/*
 * Decides whether the device took a written value, by comparing its echo with what was sent.
 * VerifyItemValue trims the echo, picks a rule from the screen's members and the slot's kind and
 * key, and hands over to the verifier for that rule. The verifiers differ only in how they
 * compare; they all end in Judge, which either stores the accepted text in the send list or shows
 * the error. A false result makes the send loop stop.
 */
#include "transfer/read_back_verify.h"

#include <optional>

#include "common/application.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "items/frequency_units.h"

namespace virdal {

namespace {

using C = SendColumn;

constexpr double kTolerance = 0.02;
constexpr int kRetries = 3;
constexpr std::string_view kItemGroup = "01";
constexpr std::string_view kOptionKinds[] = {"O", "N"};
constexpr std::string_view kTagTaken = "SET_user_TAG";
constexpr std::string_view kInvalidData = "invalid data";
constexpr const char* kNoTagKept = " ";

// The tolerance is absolute, whatever the size of the number: 4.00 accepts 4.01 and refuses 4.03,
// and 400 allows no more than that either.
bool Within(double expected, double echoed) {
  const double low = expected - kTolerance, high = expected + kTolerance;
  return low <= echoed && echoed <= high;
}

// An echo that holds no number ("NG", "") matches no value, 0 included.
bool Within(double expected, std::optional<double> echoed) { return echoed && Within(expected, *echoed); }

// The text kept is passed apart from the echo because the two can differ, as they do for a tag. On
// a mismatch the message shows the echo and the list cell stays untouched.
bool Judge(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo, bool matches,
           const std::string& kept) {
  if (!matches) {
    MsgItemVerifyError(messages, written.key, echo);
    return false;
  }
  list.SetCell(written.slot, C::kAcceptedEcho, kept);
  return true;
}

// One number of a range pair; a part the written value leaves out is not asked of the echo.
bool TokenMatches(const std::string& written, const std::string& echo) {
  // Without a number in the written part both sides read as 0 where they hold none. A value "4"
  // echoed as "4" thus passes on its missing second part, while an echoed second part of 20 would
  // fail against 0.
  if (!FindLeadingNumber(written)) return Within(LeadingNumber(written), LeadingNumber(echo));
  // Here the echo must hold a number: a written "0" is not matched by an empty part, although that
  // would read as 0.
  return Within(LeadingNumber(written), FindLeadingNumber(echo));
}

// None for an echo that holds no number.
std::optional<double> UnitValueOfEcho(const std::string& echo, const std::string& unit, UnitNumbers numbers) {
  if (!FindLeadingNumber(echo)) return std::nullopt;
  // The lengths are counted in characters, not bytes, so a unit with a multi-byte character such
  // as a degree sign is not taken as longer than it looks.
  if (Utf8Length(echo) <= Utf8Length(unit)) return 0;
  // Both frequency modes go on to the conversion; they differ only in how VerifyUnitValueItem
  // reads the written value.
  if (numbers == UnitNumbers::kNumericFront) return NumericEchoValue(echo);
  return ConvertFrequencyUnit(echo, unit);
}

// The verifier of the slot's row, the first rule that applies; nullopt for the other rows.
std::optional<Verifier> SpecialVerifier(const ReadBackMembers& members, const SendList& list,
                                        const WrittenSlot& written) {
  const bool item_group = written.group == kItemGroup;
  // The order decides where rules overlap. An accepted key passes even on an option row, and an
  // option row follows the option rule even if its key is the tag's. Accepted keys and the tag
  // count only in group "01", range pairs in any group.
  if (item_group && IsOneOf(members.accepted_keys, written.key)) return Verifier::kAccepted;
  if (IsOneOf(kOptionKinds, list.Cell(written.slot, C::kKind))) return members.option_verifier;
  if (item_group && written.key == members.tag_key) return members.tag_verifier;
  if (IsOneOf(members.range_pair_keys, written.key)) return Verifier::kRangePair;
  return std::nullopt;
}

}  // namespace

double NumericEchoValue(const std::string& echo) { return LeadingNumber(GetOnlyVal_RmvRight(echo)); }

bool VerifyExactItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo) {
  // Blanks at the ends do not matter for the comparison, but the echo is kept as it was passed in.
  return Judge(messages, list, written, echo, TrimBlanks(written.value) == TrimBlanks(echo), echo);
}

bool VerifyOptionEcho(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo) {
  // The comparison uses the stored text from the list and leaves the value sent out of it.
  return Judge(messages, list, written, echo, list.Cell(written.slot, C::kStoredValue) == echo, echo);
}

// A written text that begins with no number ("abc" of a hand-edited file) is matched only by the same
// text: a device that kept its 0 has not taken it.
bool VerifyNumericItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo) {
  const std::optional<double> number = FindLeadingNumber(TrimBlanks(written.value));
  // A number is compared by value, so "4.0" accepts an echo of "4.01". A written "0" refuses "NG",
  // because that echo gives no number at all.
  const bool matches = number ? Within(*number, FindLeadingNumber(echo)) : TrimBlanks(written.value) == echo;
  return Judge(messages, list, written, echo, matches, echo);
}

bool VerifyRangePairItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written,
                         const std::string& echo) {
  // Both parts must match: "4 20" passes with "4.01 19.99" and fails with "4.01 19.9", since 19.9
  // lies 0.1 below 20.
  const bool matches = TokenMatches(FirstToken(written.value), FirstToken(echo)) &&
                       TokenMatches(SecondToken(written.value), SecondToken(echo));
  return Judge(messages, list, written, echo, matches, echo);
}

bool VerifyUnitValueItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written,
                         const std::string& echo, UnitNumbers numbers) {
  const std::string unit = TrimBlanks(written.unit);
  // The value is only read as a number, not converted; it is the echo that is brought into the
  // slot's unit.
  const double value = numbers == UnitNumbers::kFrequency ? LeadingNumber(written.value)
                                                          : LeadingNumber(GetOnlyVal_RmvRight(written.value));
  return Judge(messages, list, written, echo, Within(value, UnitValueOfEcho(echo, unit, numbers)), echo);
}

bool VerifyTagItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo) {
  // The confirmation does not contain the tag itself, so the value sent is kept in place of the
  // echo.
  if (echo == kTagTaken) return Judge(messages, list, written, echo, true, written.value);
  // Any other echo fails, and so does an empty one when the tag sent had text in it.
  const bool blank_tag_not_entered = echo.empty() && TrimBlanks(written.value).empty();
  return Judge(messages, list, written, echo, blank_tag_not_entered, kNoTagKept);
}

bool VerifyItemValue(ScreenState& screen, SendList& list, const WrittenSlot& written, std::string echo) {
  const ReadBackMembers& members = ReadBackMembersOf(screen.id());
  MessageBoxHost& messages = screen.app().messages();
  echo = TrimBlanks(echo);
  const std::optional<Verifier> special = SpecialVerifier(members, list, written);
  const Verifier verifier = special.value_or(members.other_verifier);
  // This must run before the switch, so that the fresh reply is the one compared. It applies only
  // to rows without a special rule and reads the item once more: a reply that is again "invalid
  // data", or empty, holds no number and fails the unit comparison that g2QyConfig_V3 uses for its
  // key "18".
  if (!special && written.group == kItemGroup && written.key == members.read_again_key && echo == kInvalidData)
    echo = TrimBlanks(PromptDialect(screen.app().link(), screen.app().device_item_names())
                          .PromptReadItemRetry(kRetries, written.group, written.key));
  switch (verifier) {
    case Verifier::kAccepted:
      // Passes without going through Judge, so the accepted-echo cell is not written for these
      // slots.
      return true;
    case Verifier::kExact:
      return VerifyExactItem(messages, list, written, echo);
    case Verifier::kOptionEcho:
      return VerifyOptionEcho(messages, list, written, echo);
    case Verifier::kUnitValue:
      return VerifyUnitValueItem(messages, list, written, echo, members.unit_numbers);
    case Verifier::kNumeric:
      return VerifyNumericItem(messages, list, written, echo);
    case Verifier::kRangePair:
      return VerifyRangePairItem(messages, list, written, echo);
    case Verifier::kTag:
      return VerifyTagItem(messages, list, written, echo);
  }
  // Each enumerator returns from its case, so only a value outside the enumeration gets here, and
  // it counts as a failure.
  return false;
}

}  // namespace virdal
