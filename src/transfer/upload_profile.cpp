/*
 * Describes as constant data how the UPLOAD differs from screen to screen: dialect, reply
 * cleaning, treatment of silence, special items, success steps and tab rules. The arrays at the
 * top are shared pieces, and the rows of kProfiles point at them through spans. The item loop
 * reads the fields on replies, while the click handler walks success_steps strictly from left to
 * right, so the order inside a step array is behaviour and not layout. Fields left out of a row
 * keep the defaults of UploadProfile.
 */
#include "transfer/upload_profile.h"

#include <array>

namespace virdal {

namespace {

using S = UploadStep;
using Names = std::span<const std::string_view>;

constexpr SpecialItem kCompactSpecials[] = {{"00", "99", SpecialRead::kNameAtSelection, "99"}};
// Used by g2UnivConfig and g8QyConfig. Item "90" is fetched by a write of "2" whose answer is
// taken as the reply, not by a plain read.
constexpr SpecialItem kUniversalSpecials[] = {{"00", "99", SpecialRead::kNameAtSelection, "99"},
                                              {"01", "90", SpecialRead::kWriteTwo, "90"}};
// The row's own code "90_tag" is only for finding the entry; the device is addressed with the last
// field, "90".
constexpr SpecialItem kPulseSpecials[] = {{"01", "90_tag", SpecialRead::kWriteTwoThenFive, "90"}};

// The table read comes before kCompletionMessage, which has to know whether it worked. kTabRules
// comes after kUnlock, since the unlock brings the tabs back and would otherwise have the last
// word on them.
constexpr UploadStep kQyConfigSteps[] = {S::kRebuild,     S::kClearFileFields, S::kDone,         S::kUploadLinearizer,
                                         S::kCompletionMessage, S::kUnlock,   S::kMarkModified, S::kTabRules};
// No kRebuild here: this screen refreshes the controls of each row while the loop stores it.
constexpr UploadStep kUnivSteps[] = {S::kClearFileFields,  S::kAskLinearizer100, S::kCompletionMessage,
                                     S::kUploadRunningOff, S::kUnlock,           S::kApplyLinearizerMode,
                                     S::kMarkModified};
// Fills the bar with kBarFull in place of kDone, so UploadRunning stays on through the message and
// the unlock and goes off only after the list has ended.
constexpr UploadStep kFrequencySteps[] = {S::kRebuild, S::kClearFileFields, S::kBarFull, S::kCompletionMessage,
                                          S::kUnlock,  S::kMarkModified};
// The same steps in the same order as kQyConfigSteps; the two screens differ in their tab rules
// and in how they read.
constexpr UploadStep kCompactSteps[] = {S::kRebuild,           S::kClearFileFields, S::kDone,
                                        S::kUploadLinearizer,  S::kCompletionMessage, S::kUnlock,
                                        S::kMarkModified,      S::kTabRules};
constexpr UploadStep kCompactUniversalSteps[] = {S::kRebuild,           S::kClearFileFields, S::kDone,
                                                 S::kEnableLinearizerTab, S::kCompletionMessage, S::kUnlock,
                                                 S::kMarkModified};
// The unit labels follow the rebuild directly, while the item 15 steps wait until kDone has ended
// the upload state.
constexpr UploadStep kMicroSteps[] = {S::kRebuild,           S::kMicroUnitLabelsAndCjm, S::kClearFileFields,
                                      S::kDone,              S::kMicroItem15Steps,      S::kCompletionMessage,
                                      S::kUnlock,            S::kMarkModified};
constexpr UploadStep kPulseSteps[] = {S::kRebuild, S::kPulseUnitLabels,    S::kClearFileFields, S::kDone,
                                      S::kCompletionMessage, S::kUnlock, S::kMarkModified};
// Setpoints are scaled after the rebuild and before the linearizer read, whose result must be
// known by the time of the completion message.
constexpr UploadStep kCompactThirdSteps[] = {S::kRebuild,           S::kScaleSetpointsForInputB, S::kClearFileFields,
                                             S::kDone,              S::kUploadPulseLinearizer,   S::kCompletionMessage,
                                             S::kUnlock,            S::kMarkModified,            S::kTabRules};
// Here the table is read out after the rebuild and with UploadRunning still on, because kDone
// comes later.
constexpr UploadStep kCompactFourthSteps[] = {S::kRebuild, S::kReadOutTable,       S::kClearFileFields, S::kDone,
                                              S::kCompletionMessage, S::kUnlock, S::kTabRules,       S::kMarkModified};
// Unlike the fourth generation, the table is read out before the rebuild. The RS422 check stands
// after the unlock and ahead of the tab rules.
constexpr UploadStep kCompactFifthSteps[] = {S::kReadOutTable,      S::kRebuild, S::kClearFileFields,
                                             S::kDone,              S::kCompletionMessage, S::kUnlock,
                                             S::kRs422UploadCheck,  S::kTabRules, S::kMarkModified};
// The tabs are locked again after the rebuild because the linearizer read still has to talk to the
// device; kUnlock then releases them for good.
constexpr UploadStep kThirdGenerationSteps[] = {S::kRebuild,           S::kLockAgain, S::kUploadModelLinearizer,
                                                S::kClearFileFields,   S::kDone,      S::kCompletionMessage,
                                                S::kUnlock,            S::kMarkModified, S::kTabRules,
                                                S::kRefreshTypeCombo};

// Three separate model lists, because the tab depends on something different in each: Opt_Lnr for
// these, Opt_Table for the next and the input type for QLB.
constexpr std::string_view kHundredPointModels[] = {"QHWZ1.def", "QHY1.def", "QHWZ2.def"};
constexpr std::string_view kTableModels[] = {"QZ.def", "QG.def", "10QKU.def", "QDE.def"};
constexpr std::string_view kQlbModel[] = {"QLB.def"};
// The input types that are the linearizer, in the two spellings the model's devices use.
constexpr std::string_view kQlbLinearizerTypes[] = {"FX: Linearizer", "Fx:linearizer"};

// The first two rules look at an option group. The QLB rule carries the list of linearizer input
// types, so both spellings must stay in that list for the tab to follow either kind of device.
constexpr UploadTabRule kQyConfigTabRules[] = {
    {kHundredPointModels, 3, "Opt_Lnr"},
    {kTableModels, 3, "Opt_Table"},
    {kQlbModel, 3, "", 10, kQlbLinearizerTypes},
};
// Names no models and is shared by g2QyConfig and the third to fifth compact generations.
constexpr UploadTabRule kLinearizerOptionTabRule[] = {{{}, 3, "Opt_Lnr"}};
constexpr UploadTabRule kThirdGenerationTabRules[] = {{kThirdGenerationLinearizerModels, 4, "Opt_Table"}};

constexpr ItemRead RC = ItemRead::kReplyCode;
constexpr ItemRead PR = ItemRead::kPrompt;
using C = ReplyCleaner;
using N = NoReply;

// Some fields go together. The rows with kStopWithCommError also set refused_stored_empty and
// needs_monitor_mode; those with kStoreEmpty go on past a silent item, and a refusal there is
// cleaned like any other reply. Only g2UnivConfig and g8QyConfig read a user table. A new screen
// needs a row of its own, as too few rows still compile and leave a value-initialized one at the
// end.
constexpr std::array<UploadProfile, kScreenCount> kProfiles = {{
    {.screen = ScreenId::QyConfig, .read = RC, .cleaner = C::kStripReplyPrefix, .no_reply = N::kStoreEmpty,
     .success_steps = kQyConfigSteps, .tab_rules = kQyConfigTabRules},
    {.screen = ScreenId::UnivConfig, .read = RC, .cleaner = C::kStripReplyPrefix, .no_reply = N::kStopWithCommError,
     .refused_stored_empty = true, .needs_monitor_mode = true, .refreshes_each_row = true,
     .failure_marks_modified = true, .success_steps = kUnivSteps},
    {.screen = ScreenId::QyConfig_V2, .read = PR, .cleaner = C::kTrim, .no_reply = N::kStoreEmpty,
     .item_pause_ms = 500, .success_steps = kFrequencySteps},
    {.screen = ScreenId::QyConfig_V3, .read = RC, .cleaner = C::kStripReplyPrefix, .no_reply = N::kStoreEmpty,
     .converts_model_replies = true, .success_steps = kThirdGenerationSteps, .tab_rules = kThirdGenerationTabRules},
    {.screen = ScreenId::g2QyConfig, .read = PR, .cleaner = C::kParseItemReply, .no_reply = N::kStopWithCommError,
     .refused_stored_empty = true, .needs_monitor_mode = true, .upload_error_after_failure = true,
     .special_items = kCompactSpecials, .model_check = ModelCheck::kIdentifyModel, .success_steps = kCompactSteps,
     .tab_rules = kLinearizerOptionTabRule},
    {.screen = ScreenId::g2UnivConfig, .read = PR, .cleaner = C::kParseItemReply, .no_reply = N::kStopWithCommError,
     .refused_stored_empty = true, .needs_monitor_mode = true, .upload_error_after_failure = true,
     .special_items = kUniversalSpecials, .unit_item = "81", .switches_input_kind = true, .reads_user_table = true,
     .success_steps = kCompactUniversalSteps},
    {.screen = ScreenId::g2QyConfig_V2, .read = PR, .cleaner = C::kStripReplyPrefix,
     .no_reply = N::kStopWithCommError, .refused_stored_empty = true, .needs_monitor_mode = true,
     .special_items = kPulseSpecials, .reads_point_table_after_loop = true, .success_steps = kPulseSteps},
    {.screen = ScreenId::g2QyConfig_V3, .read = PR, .cleaner = C::kStripReplyPrefix,
     .no_reply = N::kStopWithCommError, .refused_stored_empty = true, .needs_monitor_mode = true,
     .success_steps = kCompactThirdSteps, .tab_rules = kLinearizerOptionTabRule},
    {.screen = ScreenId::g2QyConfig_V4, .read = RC, .cleaner = C::kStripReplyPrefix, .no_reply = N::kStoreEmpty,
     .needs_monitor_mode = true, .success_steps = kCompactFourthSteps, .tab_rules = kLinearizerOptionTabRule},
    {.screen = ScreenId::g2QyConfig_V5, .read = RC, .cleaner = C::kStripReplyPrefix, .no_reply = N::kStoreEmpty,
     .needs_monitor_mode = true, .success_steps = kCompactFifthSteps, .tab_rules = kLinearizerOptionTabRule},
    {.screen = ScreenId::g8QyConfig, .read = PR, .cleaner = C::kParseItemReply, .no_reply = N::kStopWithCommError,
     .refused_stored_empty = true, .needs_monitor_mode = true, .upload_error_after_failure = true,
     .special_items = kUniversalSpecials, .unit_item = "81", .model_check = ModelCheck::kCheckModelCode,
     .converts_micro_ranges = true, .reads_user_table = true, .success_steps = kMicroSteps},
}};

}  // namespace

// An UploadRun keeps this reference for the whole click, which works because the table is constant
// and static.
const UploadProfile& UploadProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
