#pragma once

#include <string>
#include <string_view>

#include "platform/message_box.h"

namespace virdal {

// Small routines that turn value texts (device replies, typed values, stored values) into numbers
// a rule can test. Texts are handled character by character, never cut inside a character.

// The numeric test the routines share: blanks at either end, an optional sign, digits with at most
// one decimal point, optionally an exponent (E or e, an optional sign, at least one digit). The
// decimal point is "." whatever the process locale; digit grouping is not accepted; a value beyond
// the double range is not numeric.
bool IsNumeric(std::string_view text);

// A number as IsNumeric takes it, optionally followed by a unit: a tail that holds no digit, sign,
// decimal point or list separator (",", ";", ":", a tab). "12.5%", "4 mA" and " 50 " pass; "5;40",
// "50,5", "1.2.3" and "%" do not.
bool IsNumericWithUnit(std::string_view text);

// The longest numeric front part of the text without blanks and tabs at its ends ("4.000mA" gives
// "4.000"); "" when there is none.
std::string GetOnlyVal_RmvRight(std::string_view text);

// The longest numeric end part of the text without blanks and tabs at its ends ("D12.5" gives
// "12.5"); "" when there is none.
std::string StripNonNumericLeft(std::string_view text);

// The numeric head of a value that carries a unit tail ("12.5mV" gives "12.5"), blanks at both ends
// removed first; "" for a blank text. A text whose first one or two characters form no number
// comes back unchanged, untrimmed.
std::string StripNonNumericTail(std::string_view text);

// The digits, signs and points of the text when together they are numeric, otherwise "".
// Exponent letters are dropped with everything else: "1e5" gives "15".
std::string KeepNumericChars(std::string_view text);

// The number that KeepNumericChars leaves; 0 when it leaves "".
double NumericValueOf(std::string_view text);

// The two parts of a value the device gives as "first second" ("1 0", "125.6 225.6"), split at the
// first blank. FirstToken: the text before it, without blanks at its ends; the whole text, as it
// is, when it has no blank or its first blank is its last character. SecondToken: the text
// after it, without blanks at its ends; "" when there is no blank or it is the last character.
std::string FirstToken(std::string_view text);
std::string SecondToken(std::string_view text);

// The text with the letters a to z in capitals; every other character as it is.
std::string UpperCaseLetters(std::string text);

// The text with its first "," replaced by ".".
std::string CommaToPoint(std::string_view text);

// A voltage text rounded up to the next multiple of 0.05 by the digits of its two-decimal form: a
// number already on a step keeps its text ("2.50" stays "2.50"), "2.43" and "2.401" give "2.45",
// "2.46" gives "2.5", "2.398" gives "2.40" (already a step at two decimals). A text that is no
// number, or whose two-decimal form ends in no digit, gives "". Below zero the number is rounded up
// arithmetically ("-1.26" gives "-1.25").
std::string RoundUpToFiveHundredths(std::string_view text);

// The pattern "0.00" of a shown value: a numeric text with two decimals, any other text ("" too) as
// it is.
std::string TwoDecimalsIfNumeric(std::string_view text);

// The unit of a value: `unit` when the value is not empty, else "" (an empty value has no unit).
std::string ValueIfNotEmpty(std::string_view value, std::string_view unit);

// True when lower_bound <= value <= upper_bound; note the upper bound comes first.
bool IsInRange(double upper_bound, double lower_bound, double value);

// Shows a message box and tells whether the user answered OK or Yes.
bool AskYesNo(MessageBoxHost& host, const std::string& prompt, int style, const std::string& title);

}  // namespace virdal
