/*
 * Adds ready-made groups of adjustment controls to a place in a screen description. The callers
 * pass the array indices because names such as Label are shared by the whole screen, and an index
 * used twice makes Add throw. Buttons are tied to the value box they adjust by name and index, a
 * link that BuildOn resolves once the controls exist.
 */
#include "shell/screens/adjustment_blocks.h"

#include <utility>

#include "monitor/adjustment_buttons.h"
#include "shell/screens/item_arrays.h"

namespace virdal {

namespace {

// Name and design caption of each button of the cold-junction entry frame.
constexpr std::pair<const char*, const char*> kCjmButtons[] = {
    {"cmdCJMcheck", "Check"}, {"cmdWriteInCJM", "Write in"}, {"cmdDefaultCJM", "Default"}, {"cmdCancelCJM", "Cancel"}};

// With first_text 9 the value boxes are 9 and 10; the titles and units pair up the same way.
void AddCjmTab(ScreenDescription::Place page, const CjmItemIndices& items) {
  page.Button("cmdChangeCJM", "CJM change");
  ControlDesign& frame_design = page.Frame("fraCJM", Control::kNoIndex, "CJM");
  // These properties are set before anything goes into the frame, since the next Add may
  // invalidate the reference.
  frame_design.visible = false;
  frame_design.font_name = "ＭＳ ゴシック";
  frame_design.font_size = 15.75;
  auto frame = page.InFrame("fraCJM");
  for (const auto& [name, caption] : kCjmButtons) frame.Button(name, caption);
  frame.ProgressBar("CJM_ProgressBar");
  frame.Label("lblPrg");
  frame.Label("lbl_CJMmsg");
  AddValueBoxes(frame, {{items.first_text, items.first_text + 1}}, kShown);
  AddItemNumberLabels(frame, {items.first_label, items.second_label}, kShown);
  frame.Label("Label", items.first_title, "Temperature in degrees centigrade");
  frame.Label("Label", items.first_title + 1, "Voltage");
  AddUnitLabels(frame, {items.first_unit}, kShown);
  AddUnitLabels(frame, {items.first_unit + 1}, kShown, "mV");
}

}  // namespace

// `items` is captured by value because the page function runs after this call has returned; a
// reference would dangle.
TabPage CjmTabPage(CjmItemIndices items) {
  return {"CJM", [items](ScreenDescription::Place page) { AddCjmTab(page, items); }};
}

// Takes index 1 of the Frame array, so a screen using this block must number its other frames
// differently.
void AddThresholdFrame(ScreenDescription::Place page, const ThresholdItemIndices& item) {
  page.Frame("Frame", 1, "Threshold");
  auto frame = page.InFrame("Frame", 1);
  AddValueBoxes(frame, {item.text}, kHidden);
  AddItemNumberLabels(frame, {item.item_label}, kHidden);
  AddUnitLabels(frame, {item.unit}, kHidden, "V");
  frame.Label("lblThreshold", Control::kNoIndex, "-2.0V <= X <= 4.0V ");
  // START and the steps stand with the threshold's box, which they adjust.
  frame.Button("cmdThresholdStart", "START").Names("Text", item.text, BuddySide::kAfter);
  for (const StepButton& step : ThresholdSteps())
    frame.Button(std::string("cmdThreshold") + step.suffix, step.caption).Names("Text", item.text, BuddySide::kAfter);
  frame.TextBox("txtMeasFreq").visible = false;
  frame.Label("lblMeasFreq").Names("txtMeasFreq", Control::kNoIndex);
  // Names returns the entry it was called on, so `unit` is the label itself and the font settings
  // below reach it.
  ControlDesign& unit = frame.Label("unitMeasFreq", Control::kNoIndex, "Hz").Names("txtMeasFreq", Control::kNoIndex, BuddySide::kAfter);
  unit.font_name = "Arial";
  unit.font_size = 9;
}

// `box` and `box_index` must match a described control exactly, since BuildOn looks up that pair
// for each button of the row.
void AddFineAdjustButtons(ScreenDescription::Place frame, const std::string& row, const std::string& box, int box_index) {
  frame.Button(row + "Start", "START").Names(box, box_index, BuddySide::kAfter);
  for (const StepButton& step : FineAdjustSteps())
    frame.Button(row + step.suffix, step.caption).Names(box, box_index, BuddySide::kAfter);
}

}  // namespace virdal
