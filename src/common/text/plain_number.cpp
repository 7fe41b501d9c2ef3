#include "common/text/plain_number.h"

#include <algorithm>

#include "common/text/numbers.h"

namespace virdal {

bool IsPlainNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view number = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return DecimalNumberLength(number) == number.size() && number.find_first_of("eE") == std::string_view::npos;
}

bool IsPrintableAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace virdal
