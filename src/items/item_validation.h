#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "files/screen_state.h"

namespace virdal {

// What the CHECK rules of the item screens share: the lookups of an item's value box and lock, the
// colours of a judged item, the tag rule and the range rule. A rule reads the value image, paints
// every item it judges (inverted when invalid, normal when valid) and returns true when all of
// them are valid; items it does not judge keep their colours.

// The first input type ("$I10") of that name; -1 when none, or for the empty name.
int FindInputTypeRow(const ScreenState& screen, std::string_view type_name);

// True when the definition has no row of the group and item (exact texts), when that row has no
// value box, or when its box is locked.
bool IsItemLocked(const ScreenState& screen, std::string_view group, std::string_view item);

// The same for the numbers, written as two digits ("01").
bool IsItemLocked(const ScreenState& screen, int group, int item);

// The value box of the item, the numbers written as two digits ("01"); -1 when it has none.
int ItemTextIndexByNumber(const ScreenState& screen, int group, int item);

// Paints the item's value box; nothing for an item without one.
void SetItemColors(ScreenState& screen, int group, int item, std::uint32_t back, std::uint32_t fore);

// Paints the item's value box as a rule judged it: normal when valid, inverted when not.
void PaintItem(ScreenState& screen, int group, int item, bool valid);

// Paints value box `text_box` inverted for flag 1, normal for any other flag.
void MarkTextInvalid(ScreenState& screen, int text_box, int flag);

// How a screen paints a box that a rule found valid: normal, or normal and then greyed as read-only
// when the box is disabled (a box the model leaves unused must not look editable).
enum class ValidBoxMark { kNormal, kGreyWhenDisabled };
void MarkTextInvalid(ScreenState& screen, int text_box, int flag, ValidBoxMark valid_mark);

// The tag (group 1, item 2): valid when its box is locked, or when it holds at most ten characters
// besides blanks at its ends and every character is a printable single byte of the device's code
// page (letters, digits, signs, blanks, half-width katakana) that reads back as itself (not the yen
// sign, which the code page writes as the backslash).
bool ValidateTagItem(ScreenState& screen);

// The same judgement of a tag text, for a screen that keeps its tag in another item.
bool IsValidTagText(std::string_view tag);

// The item is valid when low <= value <= high (both bounds included); painted either way. The
// short form judges an item of group 1.
bool CheckItemRange(ScreenState& screen, double high, double low, int group, int item, double value);
bool CheckItemRange(ScreenState& screen, double high, double low, int item, double value);

// The item is valid when `text` is empty or its leading number (0 for none) lies within low..high
// (both bounds included); painted either way.
bool CheckItemTextRange(ScreenState& screen, double high, double low, int group, int item, std::string_view text);

// The item's value box holds a number in its row's form (ReadRowNumber), or the item has no value
// box. A rule that rewrites a box from the stored number (a rounding) leaves one that does not as
// typed, unannounced, for the number-form test to mark: the stored number may have been read from
// another text ("100 00" stores 100).
bool ItemBoxHoldsNumber(const ScreenState& screen, std::string_view group, std::string_view item);

// Tells the user that the item's voltage was rounded up to 0.05 V steps, from `before` to `after`,
// then writes `after` without blanks at its ends into the item's value box, whose change stores it.
// An item without a value box is only told.
void ApplyVoltageRounding(ScreenState& screen, std::string_view group, std::string_view item,
                          const std::string& before, const std::string& after);

// The value of a group-1 item.
const std::string& ItemValue(const ScreenState& screen, int item);

// The number a group-1 item's value begins with, as the rules read values: "" and a text that
// begins with no number read as 0.
double ItemNumber(const ScreenState& screen, int item);

// CheckItemRange on a group-1 item's number when its value is not empty; an empty value is not
// judged (true, colours kept).
bool CheckItemRangeUnlessEmpty(ScreenState& screen, double high, double low, int item);

// The output's fine zero and span adjustment, items 19 and 20: passes when either box is locked;
// fails unpainted when either value is empty; otherwise each is judged within -limit to limit and,
// where the screen asks that the span lie above the zero, both are inverted when it does not.
enum class FineAdjustOrder { kAny, kSpanAboveZero };
bool ValidateFineAdjustPair(ScreenState& screen, double limit, FineAdjustOrder order);

// Runs every rule, also after one has failed, so that one run paints every invalid item; true when
// all passed.
template <class... Rules>
bool RunEveryRule(Rules&&... rules) {
  bool all_valid = true;
  ((all_valid = rules() && all_valid), ...);
  return all_valid;
}

// Shows the screen's progress bar at `percent`.
void ShowCheckProgress(ScreenState& screen, double percent);

// The rules of a whole screen in one run (RunEveryRule), the progress bar at 5 before the first and
// at 10 after the last.
template <class... Rules>
bool RunScreenRules(ScreenState& screen, Rules&&... rules) {
  constexpr double kProgressBeforeRules = 5;
  constexpr double kProgressAfterRules = 10;
  ShowCheckProgress(screen, kProgressBeforeRules);
  const bool all_valid = RunEveryRule(std::forward<Rules>(rules)...);
  ShowCheckProgress(screen, kProgressAfterRules);
  return all_valid;
}

}  // namespace virdal
