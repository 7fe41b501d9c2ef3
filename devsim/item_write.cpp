/*
 * Turns the text written to an item into the value it keeps and the echo it gives. A write is
 * matched against the item's options or, failing those, put into its number format; then the echo
 * fault is applied, and a value that follows another item overrides the result. The formatting
 * rests on one parser that accepts a single number or a pair and gives nothing for other text,
 * which therefore passes through unchanged.
 */
#include "devsim/item_write.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/text/numbers.h"

namespace devsim {

namespace {

// Works on the value after the option text or number format has been chosen, not on the raw text
// written.
std::string WithFault(const EchoFault& fault, const std::string& value) {
  switch (fault.kind) {
    case EchoFault::Kind::kNone:
      return value;
    case EchoFault::Kind::kNumberOff:
      return virdal::FormatNumber(virdal::LeadingNumber(value) + fault.amount);
    case EchoFault::Kind::kOtherText:
      return fault.text;
    case EchoFault::Kind::kBlankMissing: {
      std::string without = value;
      if (const auto blank = without.find(' '); blank != std::string::npos) without.erase(blank, 1);
      return without;
    }
  }
  return value;
}

// Decimals of a number text as written ("12.50" has two; one with an exponent counts none).
int WrittenDecimals(std::string_view number) {
  // For "12.50" the point is at 2 and no other character follows the digits, so the count is 5 - 2
  // - 1 = 2.
  const auto point = number.find('.');
  if (point == std::string_view::npos) return 0;
  const auto digits = number.find_first_not_of("0123456789", point + 1);
  return static_cast<int>((digits == std::string_view::npos ? number.size() : digits) - point - 1);
}

// The one number or the two numbers of a pair the text holds, blanks around them dropped; nothing
// for any other text.
std::vector<std::string_view> Numbers(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // The views point into the caller's text, which must outlive them.
  const std::string_view held = std::string_view(text).substr(first, text.find_last_not_of(' ') - first + 1);
  const auto blank = held.find(' ');
  std::vector<std::string_view> numbers{held.substr(0, blank)};
  if (blank != std::string_view::npos) numbers.push_back(held.substr(blank + 1));
  // Each part must be a number from end to end. In "1 2 3" the second part is "2 3", which is not
  // one number, so the whole text is turned down.
  for (std::string_view number : numbers)
    if (number.empty() || virdal::DecimalNumberLength(number) != number.size()) return {};
  return numbers;
}

}  // namespace

std::optional<std::string> TakeWrite(StoredItem& item, const std::string& written) {
  std::string value = written;
  // Refreshed before the check, since the item these options follow may have changed since the
  // last write.
  if (item.options_in_force) item.options = item.options_in_force();
  if (!item.options.empty()) {
    const auto option = std::ranges::find(item.options, written, &ItemOption::code);
    // A refused code leaves the held value as it was.
    if (option == item.options.end()) return std::nullopt;
    value = option->text;
  } else if (item.decimals >= 0) {
    value = InNumberFormat(written, item.decimals);
  }
  // The faulty form is stored, not just echoed, so later reads show it as well.
  item.value = WithFault(item.echo_fault, value);
  // An item whose value follows others (a micro type's unit index) holds, and echoes, that value.
  if (item.value_in_force) item.value = item.value_in_force();
  return item.echoes_code ? written : item.value;
}

std::string InNumberFormat(const std::string& text, int decimals) {
  const std::vector<std::string_view> numbers = Numbers(text);
  if (numbers.empty()) return text;
  std::string formatted;
  for (std::string_view number : numbers) {
    if (!formatted.empty()) formatted += ' ';
    // Each number is treated on its own and never loses decimals: with two decimals, "5 20.125"
    // becomes "5.00 20.125".
    formatted += virdal::FormatFixedDecimals(virdal::DecimalNumberValue(number),
                                             std::max(decimals, WrittenDecimals(number)));
  }
  return formatted;
}

// A pair counts by its longer fraction: "0.8 5.25" gives 2. A whole number gives 0, while text
// that is not a number gives nothing, so callers can tell the two apart.
std::optional<int> ShownDecimals(const std::string& text) {
  const std::vector<std::string_view> numbers = Numbers(text);
  if (numbers.empty()) return std::nullopt;
  int decimals = 0;
  for (std::string_view number : numbers) decimals = std::max(decimals, WrittenDecimals(number));
  return decimals;
}

EchoFault NumberOff(double amount) { return {EchoFault::Kind::kNumberOff, amount, ""}; }

EchoFault OtherText(std::string text) { return {EchoFault::Kind::kOtherText, 0, std::move(text)}; }

EchoFault BlankMissing() { return {EchoFault::Kind::kBlankMissing, 0, ""}; }

}  // namespace devsim
