/*
 * Describes, as one constant row per screen, how the read-back send loop writes values and judges
 * their echoes. The loop and the verification look up the row of their screen and follow its
 * fields. The rows refer to the key lists and the pair shift by span and pointer, so these must
 * live as long as the table, which their static storage ensures.
 */
#include "transfer/read_back_members.h"

namespace virdal {

namespace {

using V = Verifier;

constexpr std::string_view kLiveAdjustKeys[] = {"19", "20"};
constexpr std::string_view kMicroRangePairs[] = {"14_0", "12_0", "42_0"};
constexpr std::string_view kCompactRangePairs[] = {"26_0", "09_0", "28_span"};
// These keys serve twice: the device is put into programming mode around their slots, and only the
// first part of their echo is judged.
constexpr std::string_view kMicroModeKeys[] = {"10", "41"};
// The same key is also the tag key of its screen, so the value is first cut to its second part and
// then trimmed and compared as a tag.
constexpr std::string_view kCompactTagKeys[] = {"90_tag"};
constexpr std::string_view kCompactFirstTokenKeys[] = {"20"};
constexpr std::string_view kShiftedModels[] = {"G8YR2.def", "G8YT2.def"};

// The micro temperature models send their range 25.6 up when item 21 names "deg F", as UPLOAD
// takes it 25.6 down when the device reports that unit: the option click and UPLOAD store the
// unit's text, a file may hold its code.
constexpr PairShift kMicroRangeShift = {kShiftedModels, "14_0", 21, "$I21", "deg F", 25.6};

// A field left out of a row takes the default of ReadBackMembers. g2QyConfig, for example, passes
// option rows without comparison, compares tag "02" exactly and does not wait after a write. The
// named fields must stay in the order in which the struct declares them.
constexpr ReadBackMembers kMembers[] = {
    {.screen = ScreenId::QyConfig_V2,
     .writer = SlotWriter::kFrequency,
     .wait_after_write_ms = 500,
     .option_verifier = V::kOptionEcho,
     .other_verifier = V::kUnitValue,
     .unit_numbers = UnitNumbers::kFrequency},
    {.screen = ScreenId::g2QyConfig,
     .writer = SlotWriter::kPromptChecked,
     .other_verifier = V::kUnitValue},
    {.screen = ScreenId::g2UnivConfig,
     .writer = SlotWriter::kPromptChecked,
     .other_verifier = V::kUnitValue},
    {.screen = ScreenId::g8QyConfig,
     .writer = SlotWriter::kPromptChecked,
     .range_pair_keys = kMicroRangePairs,
     .first_token_echo_keys = kMicroModeKeys,
     .programming_mode_keys = kMicroModeKeys,
     .pair_shift = &kMicroRangeShift},
    {.screen = ScreenId::g2QyConfig_V2,
     .writer = SlotWriter::kOneItem,
     .tag_key = "90_tag",
     .range_pair_keys = kCompactRangePairs,
     .second_token_value_keys = kCompactTagKeys,
     .first_token_echo_keys = kCompactFirstTokenKeys},
    {.screen = ScreenId::g2QyConfig_V3,
     .writer = SlotWriter::kFrequency,
     .wait_after_write_ms = 100,
     .tag_verifier = V::kTag,
     .read_again_key = "18",
     .other_verifier = V::kUnitValue,
     .unit_numbers = UnitNumbers::kFrequencyOfNumericFront},
    {.screen = ScreenId::g2QyConfig_V4,
     .writer = SlotWriter::kReplyCodeChecked,
     .accepted_keys = kLiveAdjustKeys,
     .strips_reply_prefix = true,
     .empty_echo_key = "02"},
    {.screen = ScreenId::g2QyConfig_V5,
     .writer = SlotWriter::kReplyCodeChecked,
     .accepted_keys = kLiveAdjustKeys,
     .strips_reply_prefix = true,
     .empty_echo_key = "02"},
};

}  // namespace

// The reference points into the constant table, so callers may keep it.
const ReadBackMembers& ReadBackMembersOf(ScreenId screen) { return RowForScreen(kMembers, screen); }

}  // namespace virdal
