#pragma once

#include <string>
#include <vector>

#include "shell/screen_description.h"

namespace virdal {

// The control arrays that an item screen fills from the model's definition rows. Each call adds
// elements first..last of one array at a place, with the design placeholders and fonts.
struct ItemArrayStyle {
  int text_max_length = 16;
  bool hidden = false;
};

void AddItemNumberLabels(ScreenDescription::Place place, int first, int last, bool hidden);
void AddItemTitleLabels(ScreenDescription::Place place, int first, int last, bool hidden);
void AddUnitLabels(ScreenDescription::Place place, int first, int last, bool hidden);
void AddValueBoxes(ScreenDescription::Place place, int first, int last, bool hidden, int max_length = 16);
void AddItemCombos(ScreenDescription::Place place, int first, int last, bool hidden = false);
// Monitor boxes: read-only, button-face background.
void AddMonitorBoxes(ScreenDescription::Place place, int first, int last);

// A frame of the `Frame` array holding one option group and the item number label of its row.
void AddOptionFrame(ScreenDescription::Place place, int frame_index, const std::string& caption,
                    const std::string& group, const std::vector<std::string>& options, int item_label, bool hidden);

}  // namespace virdal
