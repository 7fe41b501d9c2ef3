/*
 * Adds elements of the control arrays that the item screens share, with their placeholder
 * captions, fonts, length limits and visibility. The functions for a single array expand their
 * index list through ForEachIndex and set up one control per index. The option frames, the
 * universal input items and the File tab are put together from those functions. Callers pass a
 * hidden flag, which is inverted into the control's visible field.
 */
#include "shell/screens/item_arrays.h"

#include <functional>

#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

constexpr int kValueBoxLength = 16;
constexpr int kTagBoxLength = 10;

// Both ends of a range count: {2, {6, 7}, 18} calls add with 2, 6, 7 and 18, in that order. An
// empty list or a range whose last is below its first adds nothing. Overlapping ranges are not
// merged, so a repeated index is added again.
void ForEachIndex(const IndexRanges& indices, const std::function<void(int)>& add) {
  for (const IndexRange& range : indices)
    for (int i = range.first; i <= range.last; ++i) add(i);
}

}  // namespace

void AddItemNumberLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden) {
  ForEachIndex(indices, [&](int i) {
    ControlDesign& design = place.Label("lbl_Item", i, "Item");
    design.font_name = "ＭＳ ゴシック";
    design.font_size = 8.25;
    design.visible = !hidden;
  });
}

void AddItemTitleLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden) {
  ForEachIndex(indices, [&](int i) { place.Label("Label", i, "Label").visible = !hidden; });
}

void AddUnitLabels(ScreenDescription::Place place, const IndexRanges& indices, bool hidden,
                   const std::string& caption) {
  ForEachIndex(indices, [&](int i) {
    ControlDesign& design = place.Label("lbl_unit", i, caption);
    design.font_name = "Arial";
    design.font_size = 9;
    design.visible = !hidden;
  });
}

void AddValueBoxes(ScreenDescription::Place place, const IndexRanges& indices, bool hidden) {
  ForEachIndex(indices, [&](int i) {
    ControlDesign& design = place.TextBox("Text", i);
    design.max_length = kValueBoxLength;
    design.visible = !hidden;
  });
}

void AddItemCombos(ScreenDescription::Place place, const IndexRanges& indices, bool hidden) {
  ForEachIndex(indices, [&](int i) { place.ComboBox("Combo", i).visible = !hidden; });
}

void AddUnitCombos(ScreenDescription::Place place, const IndexRanges& indices, const std::vector<std::string>& units) {
  ForEachIndex(indices, [&](int i) { place.ComboBox("cbo_unit", i).items = units; });
}

void AddMonitorBoxes(ScreenDescription::Place place, const IndexRanges& indices, bool hidden) {
  ForEachIndex(indices, [&](int i) {
    // The same Text array as in AddValueBoxes, so an index used for a monitor box must not also be
    // listed as a value box on the screen.
    ControlDesign& design = place.TextBox("Text", i);
    design.max_length = kValueBoxLength;
    design.visible = !hidden;
    MakeDisplayOnly(design);
  });
}

void AddOptionFrame(ScreenDescription::Place place, int frame_index, const std::string& caption,
                    const std::string& group, const std::vector<std::string>& options, int item_label, bool hidden) {
  // The hidden flag goes to the frame alone. The number label inside is added as shown, so it has
  // no hidden state of its own to undo.
  place.Frame("Frame", frame_index, caption).visible = !hidden;
  auto frame = place.InFrame("Frame", frame_index);
  frame.Options(group, options);
  if (item_label != Control::kNoIndex) AddItemNumberLabels(frame, {item_label}, kShown);
}

void AddUniversalInputItems(ScreenDescription::Place tab) {
  AddItemNumberLabels(tab, {2, {6, 7}, 18}, kShown);
  // A call of its own, because the flag holds for the whole index list and this label starts
  // hidden while its neighbours are shown.
  AddItemNumberLabels(tab, {19}, kHidden);
  AddItemTitleLabels(tab, {2, {6, 7}, 23}, kShown);
  AddOptionFrame(tab, 1, "Temperature unit", "optTempUnit", {"deg C", "deg F", "K"}, 10, kShown);
  AddOptionFrame(tab, 2, "CJC SW", "Opt_Cjc", {"OFF", "ON"}, 11, kShown);
  AddOptionFrame(tab, 3, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 12, kShown);
  AddOptionFrame(tab, 4, "Burnout", "optBurn", {"None", "Downscale", "Upscale"}, Control::kNoIndex, kHidden);
}

// The number label is fixed at lbl_Item(1), while the title index comes from the caller, which
// must pass one that the screen's other tabs leave free.
void AddFileTabItems(ScreenDescription::Place tab, int tag_title) {
  AddFileTab(tab);
  // The tag is kept in single bytes on the device: the input method is asked for half-width input.
  ControlDesign& tag = tab.TextBox("Text", 1);
  tag.max_length = kTagBoxLength;
  tag.input_mode = InputMethodMode::kHalfWidthAlphanumeric;
  AddItemNumberLabels(tab, {1}, kShown);
  AddItemTitleLabels(tab, {tag_title}, kShown);
  tab.Frame("Frame", 0, "ROM version No.");
  auto rom = tab.InFrame("Frame", 0);
  // Added directly rather than through AddValueBoxes, so no 16-character limit is set on it here.
  rom.TextBox("Text", 0).locked = true;
  AddItemNumberLabels(rom, {0}, kShown);
}

}  // namespace virdal
