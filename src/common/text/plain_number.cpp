#include "common/text/plain_number.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "common/text/numbers.h"

namespace virdal {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsPrintableAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

// The number the text begins with, read as FindLeadingNumber reads it (blanks skipped), spans a
// blank.
bool HasBlankInsideNumber(std::string_view text) {
  std::string compact;
  std::ranges::copy_if(text, std::back_inserter(compact), [](char c) { return !IsBlank(c); });
  const std::size_t length = DecimalNumberLength(compact);
  std::size_t passed = 0;
  for (const char c : text) {
    if (passed == length) return false;
    if (!IsBlank(c))
      ++passed;
    else if (passed > 0)
      return true;
  }
  return false;
}

}  // namespace

bool IsPlainNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view number = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return DecimalNumberLength(number) == number.size() && number.find_first_of("eE") == std::string_view::npos;
}

bool ShowsNumberAsRead(std::string_view text) { return IsPrintableAscii(text) && !HasBlankInsideNumber(text); }

}  // namespace virdal
