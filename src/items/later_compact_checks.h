#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal::LaterCompactChecks {

// The CHECK rules of the micro screen and of the compact second to fifth generations, one per item
// key (row_check_profile.cpp names them). Each judges the group-1 item of its key from the value
// image; the row's box is painted by the caller. Values and limits are the numbers their texts
// begin with (0 for none). A type that no row of its section names fails the rule that needs it.

// Micro screen: the output scales (12 by list 1 in "$I11", 42 by list 3 in "$I41") and the input
// scale (14 by list 0 in "$I10"; on the temperature models in the shown unit), each a pair of
// tokens, 0 % value first, whose span is taken to three decimals.
bool CheckOutput1Scale(ScreenState& screen, std::string_view key);
bool CheckOutput2Scale(ScreenState& screen, std::string_view key);
bool CheckInputScale(ScreenState& screen, std::string_view key);

// Second generation. The tag is the second token of item 90 (the first is the ROM version).
bool CheckSecondGenerationTag(ScreenState& screen, std::string_view key);
// Scales of tokens, 100 % value first: input 09 by list 2 in "$I05", output 26 by list 1 in "$I20".
bool CheckInputScaleItem(ScreenState& screen, std::string_view key);
bool CheckOutputScaleItem(ScreenState& screen, std::string_view key);
// Item 11: -15 to 115 (a frequency value).
bool CheckOutputLimit(ScreenState& screen, std::string_view key);
// Item 12: a whole 50 to 1000, then, whatever the result, rounded down to 5 ms steps.
bool CheckSamplingTime(ScreenState& screen, std::string_view key);
// Item 30 within the "$I33" row that item 33 numbers; a failure tells the user that row's limits.
bool CheckThreshold(ScreenState& screen, std::string_view key);

// Third generation.
// Scale 43/44 against the "$I35" row of item 35.
bool CheckScaleAgainstInputType(ScreenState& screen, std::string_view key);
// Item 12 below item 13 (both painted).
bool CheckFrequencySpan(ScreenState& screen, std::string_view key);
// Item 13: at most four digits, 0 to the highest frequency of the "$I41" row of item 41.
bool CheckHighestFrequency(ScreenState& screen, std::string_view key);
// Items 18 (-5 to 5), 19 (95 to 105), 20 (whole 100 to 100000) and 21 (whole 50 to 100000).
bool CheckFineAdjustment(ScreenState& screen, std::string_view key);
bool CheckCountRange(ScreenState& screen, std::string_view key);
// Items 38 and 39, voltages with a one-character unit: rounded up to 0.05 V steps with a notice;
// never fails. An empty value, one without a number, and a box whose text is no number in its row's
// form (ItemBoxHoldsNumber) are left as they are.
bool RoundVoltageItem(ScreenState& screen, std::string_view key);

// Fourth and fifth generations.
// The tag: its first token at most ten characters, then the shared tag rule.
bool CheckFirstTokenTag(ScreenState& screen, std::string_view key);
// Scale 22/23 against "$I21" by item 21; scale 14/15 against "$I11" by item 11, whose span may fall
// short by less than one millionth. The low end needs the lowest value and the span, the high end
// only the highest value.
bool CheckOutputScale(ScreenState& screen, std::string_view key);
bool CheckInputScaleByType(ScreenState& screen, std::string_view key);
// Items 19 (-5 to 5) and 20 (95 to 105); empty fails.
bool CheckZeroSpanAdjustRange(ScreenState& screen, std::string_view key);
// Item 18: 1 to the maximum of the "$I11" type code, the value rounded to a whole number (halves
// to even).
bool CheckItem18ByType(ScreenState& screen, std::string_view key);
// Item 13: 0 to the maximum of the type code (fourth generation), 0 to 115 (fifth); empty fails.
bool CheckItem13ByType(ScreenState& screen, std::string_view key);
bool CheckRange0To115(ScreenState& screen, std::string_view key);
// Item 09: -2 to 4, an empty value counting as 0.
bool CheckItem09Range(ScreenState& screen, std::string_view key);

}  // namespace virdal::LaterCompactChecks
