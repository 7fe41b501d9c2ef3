/*
 * Holds, for each screen, the table that links a definition row's key to the check for that row.
 * RowCheckProfileOf picks the screen's profile, and ItemOfKey turns a key into its item number.
 * The checks themselves live in the two namespaces shortened to C and L, so changing which rule a
 * row gets means editing a table here.
 */
#include "items/row_check_profile.h"

#include "common/text/numbers.h"
#include "items/compact_checks.h"
#include "items/later_compact_checks.h"

namespace virdal {

namespace {

namespace C = CompactChecks;
namespace L = LaterCompactChecks;

// Keys are texts, so the leading zero of "02" belongs to the key. Both ends of a pair name the
// same function, and a change to it reaches both rows.
constexpr KeyCheck kG2QyConfigKeys[] = {
    {"02", C::CheckTag},
    {"12", C::CheckScaleAgainstType},
    {"13", C::CheckScaleAgainstType},
    {"14", C::ValidateInputRangeByModel},
    {"15", C::ValidateInputRangeByModel},
    {"19", C::CheckFineAdjustRange},
    {"20", C::CheckFineAdjustRange},
};

constexpr KeyCheck kG2UnivConfigKeys[] = {
    {"02", C::CheckTag},
    {"12", C::CheckScaleAgainstType},
    {"13", C::CheckScaleAgainstType},
    {"42", C::CheckScale2AgainstType},
    {"43", C::CheckScale2AgainstType},
    {"14", C::ValidateInputRange},
    {"15", C::ValidateInputRange},
    {"19", C::CheckFineAdjustRange},
    {"20", C::CheckFineAdjustRange},
};

// Each end of a scale has its own row on this screen, so the keys carry the end as a suffix.
constexpr KeyCheck kG8QyConfigKeys[] = {
    {"02", C::CheckTag},
    {"12_0", L::CheckOutput1Scale},
    {"12_100", L::CheckOutput1Scale},
    {"42_0", L::CheckOutput2Scale},
    {"42_100", L::CheckOutput2Scale},
    {"14_0", L::CheckInputScale},
    {"14_100", L::CheckInputScale},
};

// A number can mean something else from screen to screen: "12" is a sampling time here but an
// output scale end in the first table. Entries can't be copied between tables by key alone.
constexpr KeyCheck kG2QyConfigV2Keys[] = {
    {"90_tag", L::CheckSecondGenerationTag},
    {"09_0", L::CheckInputScaleItem},
    {"09_100", L::CheckInputScaleItem},
    {"26_0", L::CheckOutputScaleItem},
    {"26_100", L::CheckOutputScaleItem},
    {"11", L::CheckOutputLimit},
    {"12", L::CheckSamplingTime},
    {"30", L::CheckThreshold},
};

constexpr KeyCheck kG2QyConfigV3Keys[] = {
    {"02", C::CheckTag},
    {"43", L::CheckScaleAgainstInputType},
    {"44", L::CheckScaleAgainstInputType},
    {"12", L::CheckFrequencySpan},
    {"13", L::CheckHighestFrequency},
    {"18", L::CheckFineAdjustment},
    {"19", L::CheckFineAdjustment},
    {"20", L::CheckCountRange},
    {"21", L::CheckCountRange},
    {"38", L::RoundVoltageItem},
    {"39", L::RoundVoltageItem},
};

// The fourth and fifth generations share their rules but for item 13's.
constexpr KeyCheck kG2QyConfigV4V5Keys[] = {
    {"02", L::CheckFirstTokenTag},
    {"22", L::CheckOutputScale},
    {"23", L::CheckOutputScale},
    {"14", L::CheckInputScaleByType},
    {"15", L::CheckInputScaleByType},
    {"19", L::CheckZeroSpanAdjustRange},
    {"20", L::CheckZeroSpanAdjustRange},
    {"18", L::CheckItem18ByType},
    {"09", L::CheckItem09Range},
};
// These one-entry lists are added to the shared one, so "13" must stay out of the shared list.
constexpr KeyCheck kG2QyConfigV4Item13[] = {{"13", L::CheckItem13ByType}};
constexpr KeyCheck kG2QyConfigV5Item13[] = {{"13", L::CheckRange0To115}};

// Entries that stop after the first list leave the remaining fields at their defaults; only the
// last entry sets a box mark.
constexpr RowCheckProfile kRowCheckProfiles[] = {
    {ScreenId::g2QyConfig, kG2QyConfigKeys},
    {ScreenId::g2UnivConfig, kG2UnivConfigKeys},
    {ScreenId::g8QyConfig, kG8QyConfigKeys},
    {ScreenId::g2QyConfig_V2, kG2QyConfigV2Keys},
    {ScreenId::g2QyConfig_V3, kG2QyConfigV3Keys},
    {ScreenId::g2QyConfig_V4, kG2QyConfigV4V5Keys, kG2QyConfigV4Item13},
    {ScreenId::g2QyConfig_V5, kG2QyConfigV4V5Keys, kG2QyConfigV5Item13, ValidBoxMark::kGreyWhenDisabled},
};

}  // namespace

// Reading stops at the first character that can't belong to the number: "12_100" gives 12, "09_0"
// gives 9 and "90_tag" gives 90. Both ends of a pair thus lead to the same item.
int ItemOfKey(std::string_view key) { return static_cast<int>(LeadingNumber(key)); }

const RowCheckProfile& RowCheckProfileOf(ScreenId screen) { return RowForScreen(kRowCheckProfiles, screen); }

}  // namespace virdal
