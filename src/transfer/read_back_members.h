#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// What differs between the frequency, compact and micro screens in their send loop, as data: the
// writer, the wait after a written slot, the keys the loop treats apart and how each row's echo is
// verified.

enum class SlotWriter {
  // The prompt dialect: the item read, written when it answered.
  kPromptChecked,
  // The prompt dialect with the unit's code written before a frequency value.
  kFrequency,
  // The prompt dialect of the second compact generation (tag parts, "DD" pairs).
  kOneItem,
  // The reply-code dialect's checked write.
  kReplyCodeChecked,
};

enum class Verifier {
  // Passed without comparison.
  kAccepted,
  // The value sent, trimmed, equals the echo.
  kExact,
  // The stored display text equals the echo.
  kOptionEcho,
  // The echo's number, in the row's unit, within 0.02 of the value's number.
  kUnitValue,
  // The echo's number within 0.02 of the value's number.
  kNumeric,
  // Two numbers each within 0.02 of the value's two.
  kRangePair,
  // The device's confirmation that it took the tag.
  kTag,
};

// How the unit-value verifier reads numbers.
enum class UnitNumbers {
  // The echo converted into the row's frequency unit; the value read as its leading number.
  kFrequency,
  // The echo converted into the row's frequency unit; the value by its numeric front part.
  kFrequencyOfNumericFront,
  // Both by their numeric front part.
  kNumericFront,
};

// On some models a value of two numbers is sent with both moved by an offset when an option item of
// the image names a unit: the option row its value text or its device code names (field 1 or 0 of
// the section) carries the unit's caption in field 2.
struct PairShift {
  std::span<const std::string_view> models;
  std::string_view key;
  int unit_item;
  std::string_view unit_section;
  std::string_view unit;
  double offset;
};

struct ReadBackMembers {
  ScreenId screen;
  SlotWriter writer;
  long wait_after_write_ms = 0;
  // Group "01" keys whose echo is accepted before any other rule.
  std::span<const std::string_view> accepted_keys = {};
  Verifier option_verifier = Verifier::kAccepted;
  std::string_view tag_key = "02";
  Verifier tag_verifier = Verifier::kExact;
  // A group "01" key whose echo "invalid data" is replaced by a fresh read of the item.
  std::string_view read_again_key = {};
  std::span<const std::string_view> range_pair_keys = {};
  Verifier other_verifier = Verifier::kNumeric;
  UnitNumbers unit_numbers = UnitNumbers::kNumericFront;
  // Keys sent by their second part, and keys whose echo is judged by its first part.
  std::span<const std::string_view> second_token_value_keys = {};
  std::span<const std::string_view> first_token_echo_keys = {};
  // Keys before which, and again after their slot, the device is put into programming mode.
  std::span<const std::string_view> programming_mode_keys = {};
  const PairShift* pair_shift = nullptr;
  // The echo loses the row's reply prefix before it is judged.
  bool strips_reply_prefix = false;
  // A key whose echo, empty once its reply prefix is cut (the emptied tag), goes to the verification
  // instead of failing the slot; a write that got no answer fails it all the same.
  std::string_view empty_echo_key = {};
};

// The members of a screen whose send loop verifies by read-back; a logic error for another screen.
const ReadBackMembers& ReadBackMembersOf(ScreenId screen);

}  // namespace virdal
