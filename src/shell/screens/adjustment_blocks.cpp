#include "shell/screens/adjustment_blocks.h"

#include <utility>

#include "shell/screens/item_arrays.h"

namespace virdal {

namespace {

// Suffix and design caption of each step button.
using StepButton = std::pair<const char*, const char*>;

constexpr StepButton kFineAdjustSteps[] = {
    {"M01", "-0.1%"}, {"M001", "-0.01%"}, {"P001", "+0.01%"}, {"P01", "+0.1%"}, {"Reset", "RESET"}};
constexpr StepButton kThresholdSteps[] = {{"M1", "-1V"},      {"M01", "-0.1V"}, {"M001", "-0.01V"},
                                          {"P001", "+0.01V"}, {"P01", "+0.1V"}, {"P1", "+1V"}};

// Name and design caption of each button of the cold-junction entry frame.
constexpr std::pair<const char*, const char*> kCjmButtons[] = {
    {"cmdCJMcheck", "Check"}, {"cmdWriteInCJM", "Write in"}, {"cmdDefaultCJM", "Default"}, {"cmdCancelCJM", "Cancel"}};

void AddCjmTab(ScreenDescription::Place page, const CjmItemIndices& items) {
  page.Button("cmdChangeCJM", "CJM change");
  ControlDesign& frame_design = page.Frame("fraCJM", Control::kNoIndex, "CJM");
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

TabPage CjmTabPage(CjmItemIndices items) {
  return {"CJM", [items](ScreenDescription::Place page) { AddCjmTab(page, items); }};
}

void AddThresholdFrame(ScreenDescription::Place page, const ThresholdItemIndices& item) {
  page.Frame("Frame", 1, "Threshold");
  auto frame = page.InFrame("Frame", 1);
  AddValueBoxes(frame, {item.text}, kHidden);
  AddItemNumberLabels(frame, {item.item_label}, kHidden);
  AddUnitLabels(frame, {item.unit}, kHidden, "V");
  frame.Label("lblThreshold", Control::kNoIndex, "-2.0V <= X <= 4.0V ");
  frame.Button("cmdThresholdStart", "START");
  for (const auto& [suffix, caption] : kThresholdSteps) frame.Button(std::string("cmdThreshold") + suffix, caption);
  frame.TextBox("txtMeasFreq").visible = false;
  frame.Label("lblMeasFreq");
  ControlDesign& unit = frame.Label("unitMeasFreq", Control::kNoIndex, "Hz");
  unit.font_name = "Arial";
  unit.font_size = 9;
}

void AddFineAdjustButtons(ScreenDescription::Place frame, const std::string& row) {
  frame.Button(row + "Start", "START");
  for (const auto& [suffix, caption] : kFineAdjustSteps) frame.Button(row + suffix, caption);
}

std::vector<std::string> FineAdjustStepButtons(const std::string& row) {
  std::vector<std::string> names;
  for (const auto& step : kFineAdjustSteps) names.push_back(row + step.first);
  return names;
}

std::vector<std::string> ThresholdStepButtons() {
  std::vector<std::string> names;
  for (const auto& step : kThresholdSteps) names.push_back(std::string("cmdThreshold") + step.first);
  return names;
}

}  // namespace virdal
