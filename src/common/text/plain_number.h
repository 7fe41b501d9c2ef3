#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace virdal {

// A number as a value box or table cell must hold it: blanks at either end, an optional sign, digits
// with at most one decimal point and, where the row takes a unit, one of its units after the number,
// right after it or after blanks ("250 Hz", "1.5kHz", "100 %"). Nothing else: no exponent ("2e1",
// which the device and the read-back read another way), no digit group, no second number or word
// after a blank ("0 -3", "500 %" where the row takes no "%"), no other unit than the row's
// ("1000MHZ" beside a unit list, "5V" in a percent table), no blank inside the number ("5 00"), no
// tab, line end or character beyond ASCII (full-width digits, an input method's "。").
// CHECK and every write that goes without it read a typed number through this one routine, so that
// what passes is what is sent.
struct TypedNumber {
  std::string number;  // The sign, digits and point, without blanks or unit.
  std::string unit;    // The unit after it, one of those the row takes; "" for none.
};
std::optional<TypedNumber> ReadTypedNumber(std::string_view text, std::span<const std::string> units = {});

// A number without a unit as ReadTypedNumber reads it.
bool IsPlainNumber(std::string_view text);

}  // namespace virdal
