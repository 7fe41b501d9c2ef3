/*
 * Holds the table of what differs between screens in the cold-junction calibration and finds a
 * screen's row in it. The frame routines ask CjmProfileOf first and stop on nullptr, so a screen
 * takes part only if it has a row here.
 */
#include "cjm/cjm_profile.h"

namespace virdal {

namespace {

// Entry 0 is shown before the communication check, then one entry before each item: 20, then 30
// for item 34 and 70 for item 35. WriteTwoItems reads index n + 1 and WritePair reads index 1, so
// the arrays need at least three and two entries.
constexpr double kTwoItemSteps[] = {20, 30, 70};
constexpr double kPairSteps[] = {20, 50};
constexpr const char* kDefaultMarker = "-999.9";

constexpr CjmProfile kProfiles[] = {
    {.screen = ScreenId::UnivConfig,
     .items = CjmItems::kTwoItems,
     .comm_check = CjmCommCheck::kValue,
     .comm_check_item = "99",
     .default_text = kDefaultMarker,
     .shown = CjmShown::kAsStored,
     .checked = CjmChecked::kImageNumber,
     .progress_steps = kTwoItemSteps,
     .begin_before_question = false,
     .offers_default = true,
     .locked_box_passes = false,
     .check_leaves_bar_full = true,
     .hides_second_label = false,
     .item_errors_at_once = true},
    {.screen = ScreenId::g2QyConfig,
     .items = CjmItems::kTwoItems,
     .comm_check = CjmCommCheck::kName,
     .comm_check_item = "99",
     .default_text = kDefaultMarker,
     .shown = CjmShown::kNumericHead,
     .checked = CjmChecked::kImageNumericHead,
     .progress_steps = kTwoItemSteps,
     .begin_before_question = true,
     .offers_default = false,
     .locked_box_passes = true,
     .check_leaves_bar_full = false,
     .hides_second_label = false,
     .item_errors_at_once = false},
    {.screen = ScreenId::g2UnivConfig,
     .items = CjmItems::kTwoItems,
     .comm_check = CjmCommCheck::kValue,
     .comm_check_item = "01",
     .default_text = kDefaultMarker,
     .shown = CjmShown::kNumericHead,
     .checked = CjmChecked::kImageNumericHead,
     .progress_steps = kTwoItemSteps,
     .begin_before_question = true,
     .offers_default = false,
     .locked_box_passes = true,
     .check_leaves_bar_full = false,
     .hides_second_label = false,
     .item_errors_at_once = false},
    {.screen = ScreenId::g8QyConfig,
     .items = CjmItems::kPair,
     .comm_check = CjmCommCheck::kValue,
     .comm_check_item = "01",
     .default_text = "25.000 574.000",
     .shown = CjmShown::kPairHalves,
     .checked = CjmChecked::kBoxTexts,
     .progress_steps = kPairSteps,
     .begin_before_question = true,
     .offers_default = false,
     .locked_box_passes = true,
     .check_leaves_bar_full = false,
     .hides_second_label = true,
     .item_errors_at_once = false},
};

}  // namespace

// The result points into a constant table that lasts for the whole run, so a caller may keep the
// pointer and must not free it.
const CjmProfile* CjmProfileOf(ScreenId screen) {
  for (const CjmProfile& profile : kProfiles)
    if (profile.screen == screen) return &profile;
  return nullptr;
}

}  // namespace virdal
