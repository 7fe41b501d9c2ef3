/*
 * Holds one constant row per screen with the settings its transfers differ in: which buttons and
 * boxes the lock touches, how the tabs come back, which item proves that the device answers and
 * which option groups take defaults. The named arrays come first and the rows only point at them
 * through spans, so arrays and rows share static storage. Callers fetch a row by screen id and
 * read it; nothing here changes at run time.
 */
#include "transfer/transfer_profile.h"

#include <array>

namespace virdal {

namespace {

using R = CommTestRead;

// Handed out in this order by CommonCommandButtons. A button that only some screens have belongs
// in a list given as extra_buttons instead.
constexpr std::string_view kCommonButtons[] = {"cmdUpload", "cmdDownload",     "cmdOpen",      "cmdSave",
                                               "cmdNew",    "cmdCheck",        "cmdExit",      "cmdSet",
                                               "cmdStatusMonOFF", "cmdMonitorON", "cmdMonitorOFF"};

constexpr std::string_view kMicroStartButtons[] = {"cmdOut1ZeroStart", "cmdOut1SpanStart", "cmdOut2ZeroStart",
                                                   "cmdOut2SpanStart"};
constexpr std::string_view kSecondCompactStartButtons[] = {"cmdOutZeroStart", "cmdOutSpanStart"};
constexpr std::string_view kCountButtons[] = {"cmdSet2", "cmdSet3"};

// Set value of the output simulation, trigger threshold, output trim zero and span.
constexpr std::string_view kSecondCompactLiveItems[] = {"24_set", "30", "28_zero", "28_span"};

// Key "11" stands here twice because its one default has to reach two groups, Opt_Lnr and
// Opt_Root; key "21" likewise serves the temperature unit and Opt_Backup.
constexpr DefaultOptionGroup kQyConfigDefaults[] = {
    {"10", "Opt_Table"}, {"11", "Opt_Lnr"},    {"11", "Opt_Root"},  {"21", "optTempUnit"},
    {"21", "Opt_Backup"}, {"23", "Opt_Updown"}, {"25", "Opt_Alarm"}, {"31", "Opt_Recovery"},
};
constexpr DefaultOptionGroup kUnivDefaults[] = {
    {"21", "optTempUnit"}, {"23", "Opt_Lnr"},           {"24", "optBurn"},           {"25", "optRelay_1"},
    {"28", "optRelay_2"},  {"31", "optDirect"},         {"38", "optSetpointUnit_1"}, {"39", "optSetpointUnit_2"},
    {"84", "optExcitation_1"}, {"85", "optExcitation_2"},
};
constexpr DefaultOptionGroup kFrequencyDefaults[] = {{"26", "optAlarm"}};
// The entry for key "11" counts only while QWX2.def is the model's definition file; the one for
// key "10" has no such limit.
constexpr DefaultOptionGroup kThirdGenerationDefaults[] = {{"10", "Opt_Table"}, {"11", "Opt_Table", "QWX2.def"}};
constexpr DefaultOptionGroup kCompactDefaults[] = {
    {"16", "Opt_FiltSW"}, {"21", "optTempUnit"}, {"23", "Opt_Lnr"}, {"24", "optBurn"}};
// Shared by g2UnivConfig and g8QyConfig, so a change here reaches both screens.
constexpr DefaultOptionGroup kCompactUniversalDefaults[] = {
    {"21", "optTempUnit"}, {"23", "Opt_Cjc"}, {"24", "optBurn"}, {"25", "Opt_Lnr"}};
constexpr DefaultOptionGroup kPulseDefaults[] = {{"61", "Opt_Lnr"}};
// The fourth and fifth compact generations keep their linearization option in item 10.
constexpr DefaultOptionGroup kLaterPulseDefaults[] = {{"10", "Opt_Lnr"}};
constexpr DefaultOptionGroup kCompactThirdDefaults[] = {
    {"36", "Opt_FilterLSW"}, {"37", "Opt_FilterSSW"}, {"42", "Opt_Lnr"}, {"10", "Opt_DecrPress"}};

// The 4 counts attempts, not retries: the communication test passes attempts - 1 to the read
// routine, which makes one read and up to three repeats.
constexpr CommunicationTest kRomVersionRead{"00", "99", R::ReadItemRetry, 4};

// Fields left out of a row take the defaults of TransferProfile, so a row names only what its
// screen has beyond them. The array is sized by kScreenCount: a surplus row does not compile, but
// a forgotten one does and leaves a value-initialized entry at the end. Designated initializers
// must keep the order in which the struct declares its fields.
constexpr std::array<TransferProfile, kScreenCount> kProfiles = {{
    {.screen = ScreenId::QyConfig, .comm_test = kRomVersionRead, .default_options = kQyConfigDefaults},
    {.screen = ScreenId::UnivConfig, .comm_test = kRomVersionRead, .default_options = kUnivDefaults},
    {.screen = ScreenId::QyConfig_V2,
     .comm_test = {"00", "99", R::PromptReadItemRetry, 4},
     .default_options = kFrequencyDefaults},
    {.screen = ScreenId::QyConfig_V3,
     .extra_buttons = kCountButtons,
     .comm_test = {"00", "99", R::ReadItemRetry, 2},
     .default_options = kThirdGenerationDefaults},
    {.screen = ScreenId::g2QyConfig,
     .table_tab_rule = true,
     .comm_test = {"00", "99", R::PromptReadItemNameRetry, 4},
     .default_options = kCompactDefaults},
    {.screen = ScreenId::g2UnivConfig,
     .table_tab_rule = true,
     .comm_test = {"00", "01", R::PromptReadItemRetry, 4},
     .default_options = kCompactUniversalDefaults},
    {.screen = ScreenId::g2QyConfig_V2,
     .extra_buttons = kSecondCompactStartButtons,
     .live_adjust_items = kSecondCompactLiveItems,
     .linearizer_tab_follows_option = true,
     .comm_test = {"01", "01", R::PromptReadItemRetry, 4},
     .default_options = kPulseDefaults},
    {.screen = ScreenId::g2QyConfig_V3,
     .comm_test = {"00", "99", R::PromptReadItemRetry, 2},
     .default_options = kCompactThirdDefaults},
    {.screen = ScreenId::g2QyConfig_V4, .comm_test = kRomVersionRead, .default_options = kLaterPulseDefaults},
    {.screen = ScreenId::g2QyConfig_V5, .comm_test = kRomVersionRead, .default_options = kLaterPulseDefaults},
    {.screen = ScreenId::g8QyConfig,
     .extra_buttons = kMicroStartButtons,
     .table_tab_rule = true,
     .comm_test = {"00", "01", R::PromptReadItemRetry, 4},
     .default_options = kCompactUniversalDefaults},
}};

}  // namespace

// The reference points into the constant table, so callers may keep it for the life of the
// program.
const TransferProfile& TransferProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

std::span<const std::string_view> CommonCommandButtons() { return kCommonButtons; }

}  // namespace virdal
