#pragma once

#include <string>
#include <vector>

#include "shell/screen_description.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

// Blocks of the adjustment controls that several compact screens share: the cold-junction entry
// frame, the trigger-threshold frame and the zero/span fine-adjustment rows.

// The array elements of the two cold-junction entry items.
struct CjmItemIndices {
  int first_text;  // the two value boxes, first_text and first_text + 1
  int first_label;
  int second_label;
  int first_title;  // the two titles, first_title and first_title + 1
  int first_unit;   // the two unit labels, first_unit and first_unit + 1
};
// The CJM tab: the button that opens the cold-junction entry frame `fraCJM` (hidden at design) and
// the frame.
TabPage CjmTabPage(CjmItemIndices items);
// The entry items of the universal-input screens.
inline constexpr CjmItemIndices kUniversalCjmItems = {
    .first_text = 12, .first_label = 20, .second_label = 21, .first_title = 20, .first_unit = 10};

// The array elements of the threshold value item.
struct ThresholdItemIndices {
  int text;
  int item_label;
  int unit;
};
// `Frame`(1) "Threshold": the threshold value item, range label, START and step buttons, and the
// measured frequency with its label and unit.
void AddThresholdFrame(ScreenDescription::Place page, const ThresholdItemIndices& item);

// One row of zero/span fine adjustment: START, the four step buttons and RESET, named after the
// row ("cmdOut1Zero" gives cmdOut1ZeroStart ... cmdOut1ZeroReset), standing with the value box
// they adjust (`box`(box_index)).
void AddFineAdjustButtons(ScreenDescription::Place frame, const std::string& row, const std::string& box,
                          int box_index = Control::kNoIndex);

}  // namespace virdal
