#include "items/row_check_profile.h"

#include <algorithm>
#include <iterator>

#include "items/compact_checks.h"

namespace virdal {

namespace {

namespace C = CompactChecks;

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

constexpr RowCheckProfile kRowCheckProfiles[] = {
    {ScreenId::g2QyConfig, kG2QyConfigKeys},
    {ScreenId::g2UnivConfig, kG2UnivConfigKeys},
};

}  // namespace

bool HasRowChecks(ScreenId screen) {
  return std::any_of(std::begin(kRowCheckProfiles), std::end(kRowCheckProfiles),
                     [screen](const RowCheckProfile& profile) { return profile.screen == screen; });
}

const RowCheckProfile& RowCheckProfileOf(ScreenId screen) { return RowForScreen(kRowCheckProfiles, screen); }

}  // namespace virdal
