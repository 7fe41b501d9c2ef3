/*
 * Lays out, as one constant table, how DOWNLOAD differs from screen to screen. Small arrays hold
 * the checks, steps, echo rules and exceptions, and the rows point to them through spans. A field
 * that a row leaves out keeps its default from DownloadProfile. DownloadProfileOf hands out the
 * row of one screen; the checks and steps named in it are carried out by RunDownloadCheck and
 * RunStepAfterItems.
 */
#include "transfer/download_profile.h"

#include <array>

namespace virdal {

namespace {

using Check = DownloadCheck;
using Step = DownloadStep;

// Even a single check or step is an array, because the profile's fields are spans. A span does not
// own its elements, so these arrays must stay at namespace scope, where they live as long as the
// program.
constexpr Check kInputTypeMatch[] = {Check::kInputTypeMatch};
constexpr Check kModelCode[] = {Check::kModelCode};
constexpr Check kLinearizerTableWhenOn[] = {Check::kLinearizerTableWhenOn};
constexpr Check kUserTableOfInputTypeReady[] = {Check::kUserTableOfInputTypeReady};
constexpr Step kLinearizer[] = {Step::kDownloadLinearizer};
constexpr Step kLinearizer100[] = {Step::kAskLinearizer100};
constexpr Step kSettle[] = {Step::kSettle};
constexpr Step kUserTableOfInputType[] = {Step::kUserTableOfInputType};
constexpr Step kWriteInTable[] = {Step::kWriteInTableUnlessOff};

constexpr std::string_view kTrailingPointModels[] = {"QW.def", "QLB.def", "QK.def"};
// Keys are text, not numbers, and two rows share this list: a change here reaches both QyConfig
// and QyConfig_V3.
constexpr std::string_view kFreshReadKeys[] = {"14", "15"};

// The counters report frequency and duty with their unit and echo the count direction's code.
constexpr EchoRule kCounterEchoes[] = {
    {"QDK2.def", "06", EchoForm::kDropLast, 2},    {"QDK2.def", "07", EchoForm::kDropLast, 1},
    {"QDK2.def", "09", EchoForm::kCountDirection}, {"QDZ3.def", "07", EchoForm::kDropLast, 2},
    {"QDZ3.def", "08", EchoForm::kDropLast, 1},    {"QDZ3.def", "10", EchoForm::kCountDirection},
};

// The alarm setpoints and hysteresis of the universal input, in engineering units.
constexpr SpanToleranceSlot kAlarmSlots[] = {
    {18, 38, "AL1SET REAL"}, {19, 38, "AL1SET REAL"}, {23, 39, "AL2SET REAL"}, {24, 39, "AL2SET REAL"}};

// Designated initializers must keep the order in which DownloadProfile declares its fields. Too
// many rows fail to compile, but a missing one is silently filled with defaults, so a new screen
// needs its row here. A row with kUserTableOfInputTypeReady also has kUserTableOfInputType: the
// check before the first write covers the table that the later step writes.
constexpr std::array<DownloadProfile, kScreenCount> kProfiles = {{
    {.screen = ScreenId::QyConfig,
     .checks_before = kInputTypeMatch,
     .send_loop = SendLoop::kEchoCompared,
     .names_rom_input_types = true,
     .trailing_point_models = kTrailingPointModels,
     .fresh_read_keys = kFreshReadKeys,
     .steps_after = kLinearizer},
    {.screen = ScreenId::UnivConfig,
     .send_loop = SendLoop::kUniversal,
     .span_tolerance_slots = kAlarmSlots,
     .steps_after = kLinearizer100},
    {.screen = ScreenId::QyConfig_V2, .send_loop = SendLoop::kReadBack, .steps_after = kSettle},
    {.screen = ScreenId::QyConfig_V3,
     .checks_before = kInputTypeMatch,
     .send_loop = SendLoop::kEchoCompared,
     .echo_rules = kCounterEchoes,
     .fresh_read_keys = kFreshReadKeys,
     .steps_after = kLinearizer},
    {.screen = ScreenId::g2QyConfig,
     .eeprom_stage = true,
     .send_loop = SendLoop::kReadBack,
     .steps_after = kLinearizer},
    {.screen = ScreenId::g2UnivConfig,
     .checks_after_check = kUserTableOfInputTypeReady,
     .send_loop = SendLoop::kReadBack,
     .steps_after = kUserTableOfInputType},
    {.screen = ScreenId::g2QyConfig_V2,
     .checks_after_check = kLinearizerTableWhenOn,
     .send_loop = SendLoop::kReadBack,
     .writes_linearizer_table = true},
    {.screen = ScreenId::g2QyConfig_V3, .send_loop = SendLoop::kReadBack, .steps_after = kLinearizer},
    {.screen = ScreenId::g2QyConfig_V4,
     .send_loop = SendLoop::kReadBack,
     .steps_after = kWriteInTable,
     .linearizer_tab_follows_option = true},
    {.screen = ScreenId::g2QyConfig_V5,
     .check_before_lock = true,
     .send_loop = SendLoop::kReadBack,
     .steps_after = kWriteInTable,
     .linearizer_tab_follows_option = true},
    {.screen = ScreenId::g8QyConfig,
     .checks_before = kModelCode,
     .checks_after_check = kUserTableOfInputTypeReady,
     .send_loop = SendLoop::kReadBack,
     .steps_after = kUserTableOfInputType},
}};

}  // namespace

const DownloadProfile& DownloadProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
