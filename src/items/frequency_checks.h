#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/screen_state.h"
#include "platform/message_box.h"

namespace virdal::QyConfigV2Checks {

// The CHECK rules of the frequency screen. Values are read from the value image; a frequency value
// is its number in hertz ("1.5kHz" is 1500, "50%" is 50). Each rule paints what it judges
// (item_validation.h) and returns true when all is valid. A block whose item, or either item of its
// pair, is locked is skipped. An empty value passes unjudged; a value that does not begin with a
// number is invalid wherever a rule judges it, and so is a number beyond 32 bits in the counter
// and time rules.

// The tag, frequency and counter rules, every one also after another failed; then, only when the
// counter rules passed, the time items are rounded down to 5 ms steps. The progress bar stands at 5
// before and at 10 after. True when every rule passed.
bool ValidateAllItems(ScreenState& screen);

// The frequency pairs 08/09 and 12/13 (range tests only when the pair's span passed) and the items
// 03, 18, 19, 24, 25 and 33.
bool ValidateFrequencyItems(ScreenState& screen);

// The counter pair 14/15 (range tests only when its span passed) and the times 20, 21 and 22.
bool ValidateCounterItems(ScreenState& screen);

// Rounds the times 20, 21 and 22 down to 5 ms steps (CheckSamplingTimeItem).
void ValidateTimeItems(ScreenState& screen);

// The high item's frequency value must exceed the low item's; both painted. Passes unpainted when
// either value is empty.
bool CheckFrequencySpan(ScreenState& screen, int group, int low_item, int high_item);

// At most four digits (CheckDecimalDigits on the shortest text of the value's number), then the
// frequency value within low..high.
bool CheckFrequencyItem(ScreenState& screen, double high, double low, int group, int item);

// The frequency value of `text` within low..high (bounds included).
bool CheckFrequencyValueRange(ScreenState& screen, double high, double low, int group, int item,
                              const std::string& text);

// At most four characters besides signs and decimal points (a point in front counts as one of the
// four).
bool CheckDecimalDigits(ScreenState& screen, int group, int item, const std::string& number_text);

// The value's number, rounded to a whole number (halves to even), within low..high.
bool CheckLongTextRange(ScreenState& screen, std::int32_t high, std::int32_t low, int group, int item,
                        const std::string& text);

// Rounds a non-empty time item down to a multiple of 5 ms and writes it into the item's value box,
// whose change stores it. A value that is no number of 32 bits, and a box whose text is no number in
// its row's form (ItemBoxHoldsNumber), are left alone.
void CheckSamplingTimeItem(ScreenState& screen, std::string_view group, std::string_view item);

// The value rounded to a whole number (halves to even), its last digit 1 to 4 made 0 and 6 to 9
// made 5; a changed value is told to the user. Nothing for a value that is no number of 32 bits.
std::optional<std::int32_t> RoundDownTo5ms(MessageBoxHost& host, std::string_view item, const std::string& text);

}  // namespace virdal::QyConfigV2Checks
