/*
 * Turns value texts into numbers or cleaned texts, with IsNumeric as the common test of what
 * counts as a number. The extraction routines either shorten a text from one end until IsNumeric
 * accepts it, or filter its characters and test what remains. They report a missing number through
 * their result, mostly as an empty text, and not by an exception. RoundUpToFiveHundredths works on
 * the digits of the formatted text for numbers from zero up and switches to arithmetic below zero.
 * No state is kept between calls.
 */
#include "common/text/value_routines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

enum class CutEnd { kFront, kBack };

// Chars is a set, not a prefix. A text made up only of these characters must return early, because
// substr throws when it starts at npos.
std::string_view TrimChars(std::string_view text, std::string_view chars) {
  const std::size_t first = text.find_first_not_of(chars);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// Drops characters at one end until what is left is numeric (or nothing is left), then trims
// blanks and tabs.
std::string LongestNumericPart(std::string_view text, CutEnd cut_end) {
  // Each pass tests the whole remainder, so the first hit is the longest: "4.000mA", "4.000m",
  // "4.000". The final trim is needed because IsNumeric tolerates blanks: "4 mA" stops at "4 ".
  while (!text.empty() && !IsNumeric(text)) {
    text = cut_end == CutEnd::kBack ? Utf8DropLast(text) : Utf8DropFirst(text);
  }
  return std::string(TrimChars(text, " \t"));
}

// Testing single bytes is enough here: every byte of a multi-byte UTF-8 character is 0x80 or
// higher and so never matches.
bool IsNumericChar(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

}  // namespace

bool IsNumeric(std::string_view text) {
  const std::string_view number = TrimChars(text, " ");
  // The number must fill the whole trimmed text, so "12V" fails on its length. The finite test
  // comes last and refuses a well-formed text whose value overflows.
  return !number.empty() && DecimalNumberLength(number) == number.size() &&
         std::isfinite(DecimalNumberValue(number));
}

bool IsNumericWithUnit(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" ");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  const std::size_t number = DecimalNumberLength(text);
  if (number == 0) return false;
  const std::string_view tail = text.substr(number);
  // The tail may be empty or hold blanks. "1.2.3" fails because ".3" is left over after "1.2".
  // IsNumeric on the front part adds the overflow test.
  return tail.find_first_of("0123456789+-.,;:\t") == std::string_view::npos && IsNumeric(text.substr(0, number));
}

std::string GetOnlyVal_RmvRight(std::string_view text) { return LongestNumericPart(text, CutEnd::kBack); }

// A sign directly before the digits stays with them: "CH-5" gives "-5".
std::string StripNonNumericLeft(std::string_view text) { return LongestNumericPart(text, CutEnd::kFront); }

std::string StripNonNumericTail(std::string_view text) {
  std::string_view head = TrimChars(text, " ");
  if (head.empty()) return {};
  // Two characters are tried as well so that "-5V" or ".5V" gets through, where the first
  // character alone is no number. Passing this test also guarantees that the loop below stops at a
  // numeric head before the text runs empty.
  if (!IsNumeric(Utf8Left(head, 1)) && !IsNumeric(Utf8Left(head, 2))) return std::string(text);
  while (!IsNumeric(head)) head = Utf8DropLast(head);
  return std::string(head);
}

std::string KeepNumericChars(std::string_view text) {
  // Digits that stood apart are joined: "5;40" gives "540". A sign left in the middle, as in
  // "1-2", makes the result empty.
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), IsNumericChar);
  return IsNumeric(kept) ? kept : std::string();
}

double NumericValueOf(std::string_view text) {
  const std::string number = KeepNumericChars(text);
  return number.empty() ? 0 : DecimalNumberValue(number);
}

namespace {

// Where a text splits into its two tokens; npos when it does not.
std::size_t TokenBlank(std::string_view text) {
  // Without a blank, npos + 1 wraps to 0, which equals the size only for an empty text; npos comes
  // back either way. In "12 " the blank is the last character, so the text does not split.
  const std::size_t blank = text.find(' ');
  return blank + 1 == text.size() ? std::string_view::npos : blank;
}

}  // namespace

// A leading blank is already the splitting point: " 5 6" gives an empty first token and "5 6" as
// the second.
std::string FirstToken(std::string_view text) {
  const std::size_t blank = TokenBlank(text);
  if (blank == std::string_view::npos) return std::string(text);
  return std::string(TrimChars(text.substr(0, blank), " "));
}

std::string SecondToken(std::string_view text) {
  const std::size_t blank = TokenBlank(text);
  if (blank == std::string_view::npos) return {};
  return std::string(TrimChars(text.substr(blank + 1), " "));
}

std::string UpperCaseLetters(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string CommaToPoint(std::string_view text) {
  std::string result(text);
  const std::size_t comma = result.find(',');
  if (comma != std::string::npos) result[comma] = '.';
  return result;
}

namespace {

// One unit holds 20 steps of 0.05.
constexpr double kStepsPerUnit = 20;

// A negative number rounded up to the next step arithmetically; a number on a step keeps its text.
std::string RoundNegativeUpToFiveHundredths(std::string_view text, double value) {
  // A number on a step that binary fractions cannot hold exactly (-2.45) must not go up a step.
  constexpr double kOnStep = 1e-9;
  // For -1.26 this is -25.2; ceil gives -25 and the division -1.25. For -2.45 it is -49 up to a
  // tiny binary error, which the tolerance absorbs so that the text is kept.
  const double steps = value * kStepsPerUnit;
  if (std::abs(steps - std::round(steps)) < kOnStep) return std::string(text);
  return FormatShortestDecimal(std::ceil(steps) / kStepsPerUnit);
}

// The two-decimal text with its last digit made 0, plus one tenth.
std::string NextTenth(std::string two_decimals) {
  // "2.46" becomes "2.40", then 2.4 + 0.1 gives 2.5. Going through the number lets the carry run
  // into the units: "2.96" leads to 3.
  two_decimals.back() = '0';
  return FormatShortestDecimal(LeadingNumber(two_decimals) + 0.1);
}

std::string WithLastDigitFive(std::string two_decimals) {
  two_decimals.back() = '5';
  return two_decimals;
}

}  // namespace

std::string RoundUpToFiveHundredths(std::string_view text) {
  const bool numeric = IsNumeric(text);
  const double value = LeadingNumber(text);
  if (numeric && value < 0) return RoundNegativeUpToFiveHundredths(text, value);
  const std::string two_decimals = numeric ? FormatTwoDecimals(value) : std::string(text);
  // The helpers and the line below call back(), which needs at least one character.
  if (two_decimals.empty()) return {};
  const char last = two_decimals.back();
  const double shown = LeadingNumber(two_decimals);
  if (last >= '1' && last <= '4') return WithLastDigitFive(two_decimals);
  if (last >= '6' && last <= '9') return NextTenth(two_decimals);
  if (last != '0' && last != '5') return {};
  // From here on the two-decimal form is itself a step, and what matters is whether formatting
  // moved the number. Unmoved, "2.50" keeps its own text.
  if (value == shown) return std::string(text);
  // Formatting already rounded up: 2.398 shows as "2.40", which is the wanted step.
  if (value < shown) return two_decimals;
  // Formatting rounded down, so the next step is due: 2.401 shows as "2.40" and gives "2.45";
  // 2.451 shows as "2.45" and gives "2.5".
  return last == '0' ? WithLastDigitFive(two_decimals) : NextTenth(two_decimals);
}

std::string ValueIfNotEmpty(std::string_view value, std::string_view unit) {
  return value.empty() ? std::string() : std::string(unit);
}

// Both bounds count as inside. Bounds passed in the wrong order give false: (4, 20, 10) asks
// whether 20 <= 10.
bool IsInRange(double upper_bound, double lower_bound, double value) {
  return lower_bound <= value && value <= upper_bound;
}

bool AskYesNo(MessageBoxHost& host, const std::string& prompt, int style, const std::string& title) {
  // Every answer other than OK and Yes counts as a refusal.
  const int answer = host.MsgBox(prompt, style, title);
  return answer == MsgAnswer::kOk || answer == MsgAnswer::kYes;
}

std::string TwoDecimalsIfNumeric(std::string_view text) {
  return IsNumeric(text) ? FormatTwoDecimals(LeadingNumber(text)) : std::string(text);
}

}  // namespace virdal
