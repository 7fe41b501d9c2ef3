#pragma once

#include <string>
#include <vector>

#include "shell/screen_description.h"

namespace virdal {

// The control arrays that an item screen fills from the model's definition rows. Each call adds
// the listed elements of one array at a place, with the design placeholders and fonts.

// One index or a range first..last of a control array; a list of them names an index set with gaps.
struct IndexRange {
  IndexRange(int index) : first(index), last(index) {}  // NOLINT: a single index reads as a range
  IndexRange(int first_index, int last_index) : first(first_index), last(last_index) {}
  int first;
  int last;
};
using IndexRanges = std::vector<IndexRange>;

// Whether elements are visible at design.
constexpr bool kHidden = true;
constexpr bool kShown = false;

void AddItemNumberLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden);
void AddItemTitleLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden);
void AddUnitLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden,
                   const std::string& caption = "UNIT");
void AddValueBoxes(ScreenDescription::Place place, const IndexRanges& indices, bool hidden);
void AddItemCombos(ScreenDescription::Place place, const IndexRanges& indices, bool hidden);
// The frequency unit lists `cbo_unit` beside value boxes, each offering the screen's units in the
// screen's own order.
void AddUnitCombos(ScreenDescription::Place place, const IndexRanges& indices, const std::vector<std::string>& units);
// Monitor boxes: read-only, button-face background.
void AddMonitorBoxes(ScreenDescription::Place place, const IndexRanges& indices, bool hidden = kShown);

// A frame of the `Frame` array holding one option group and, where the group has one, the item
// number label of its row (kNoIndex: none).
void AddOptionFrame(ScreenDescription::Place place, int frame_index, const std::string& caption,
                    const std::string& group, const std::vector<std::string>& options, int item_label, bool hidden);

// The input tab's items of the compact universal-input screens: the number labels and titles of
// the input rows, and the frames of temperature unit, cold-junction switch, linearization and
// burnout (hidden at design).
void AddUniversalInputItems(ScreenDescription::Place tab);

// The File tab with the tag item (`Text`(1), `lbl_Item`(1) and the given title label) and the ROM
// version frame `Frame`(0).
void AddFileTabItems(ScreenDescription::Place tab, int tag_title);

}  // namespace virdal
