#include <string>

#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

constexpr int kPercentBoxWidth = 1000;  // twips

// The value boxes of a scale's ends and of a range's limits.
struct RangeBoxes {
  int scale0, scale100, min, max;
};

// The labels of a scale's and a range's boxes, each beside its box: the scale ends "0%" and "100%"
// and the limits.
void AddRangeLabels(ScreenDescription::Place tab, const std::string& prefix, RangeBoxes boxes) {
  const auto label = [&tab, &prefix](const char* suffix, int box, const std::string& caption = "") {
    tab.Label(prefix + suffix, Control::kNoIndex, caption).Names("Text", box);
  };
  label("Scale0", boxes.scale0, "0%");
  label("Scale100", boxes.scale100, "100%");
  label("PropMin", boxes.min);
  label("PropMax", boxes.max);
}

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{4, 5}, {20, 21}}, kShown);
  AddItemCombos(tab, {0, 2}, kShown);
  AddUnitLabels(tab, {{2, 3}, {18, 19}}, kShown);
  AddRangeLabels(tab, "lblInput", {4, 5, 20, 21});
  AddUniversalInputItems(tab);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{2, 3}, {6, 11}}, kShown);
  AddItemCombos(tab, {1, 3}, kShown);
  AddItemNumberLabels(tab, {{3, 5}, {13, 15}}, kShown);
  AddItemTitleLabels(tab, {0, {3, 5}, {14, 15}}, kShown);
  AddUnitLabels(tab, {{0, 1}, {4, 9}}, kShown);
  AddRangeLabels(tab, "lblOut1", {2, 3, 6, 7});
  AddRangeLabels(tab, "lblOut2", {8, 9, 10, 11});
}

void AddTableTab(ScreenDescription::Place tab) {
  AddLinearizerTab(tab, {.csv_export = true});
  AddSensorTableControls(tab);
  tab.Label("lblCheck", Control::kNoIndex, "-15.00% <= X(k), Y(k) <= 115.00%");
  AddTableTransferControls(tab);
}

void AddCompensationTab(ScreenDescription::Place tab) {
  for (const char* box : {"txtCompX", "txtCompY"}) tab.TextBox(box);
  // Each box between its name and its unit.
  for (const char* axis : {"X", "Y"}) tab.Label(std::string("lblComp") + axis).Names(std::string("txtComp") + axis, Control::kNoIndex);
  for (const char* axis : {"X", "Y"})
    tab.Label(std::string("lbl_unit") + axis).Names(std::string("txtComp") + axis, Control::kNoIndex, BuddySide::kAfter);
  // The heading that names the first box where the model shows it in place of the box's own label.
  tab.Label("lblComp").Names("txtCompX", Control::kNoIndex);
  for (const char* button : {"cmd0Per", "cmd100Per", "cmdCalReset", "cmdLineSet", "cmdLineReset", "cmdReadOutComp"})
    tab.Button(button, "");
}

// The zero/span fine adjustment of both outputs: a value box between its name and a "%" unit label,
// and six buttons per row.
void AddZeroSpanFrame(ScreenDescription::Place tab) {
  tab.Frame("fraZeroSpan", Control::kNoIndex, "Zero/Span");
  auto frame = tab.InFrame("fraZeroSpan");
  for (const std::string output : {"Out1", "Out2"}) {
    frame.Label("IO_lbl" + output);
    for (const char* end : {"Zero", "Span"})
      frame.Label("IO_lbl" + output + end).Names("txt" + output + end, Control::kNoIndex);
  }
  for (const std::string row : {"Out1Zero", "Out1Span", "Out2Zero", "Out2Span"}) {
    // Room for a percentage, so that the box, its unit and its buttons make one line.
    frame.TextBox("txt" + row).width = kPercentBoxWidth;
    frame.Label("lbl" + row + "Unit", Control::kNoIndex, "%").Names("txt" + row, Control::kNoIndex, BuddySide::kAfter);
    AddFineAdjustButtons(frame, "cmd" + row, "txt" + row);
  }
}

// The simulation frame also shows the second output; the zero/span frame sits beside it.
void AddIoCheckTab(ScreenDescription::Place tab) {
  IoCheckLayout layout = UniversalIoCheckLayout();
  layout.set_item_label = Control::kNoIndex;
  layout.simulation.shown_labels = {"IO_lblShowOut1", "IO_lblShowOut2"};
  layout.simulation.item_label = 26;
  layout.monitoring_captions.wait = kReadingDataCaption;
  AddIoCheckFrames(tab, layout);
  auto simulation = tab.InFrame("Frame", 7);
  AddMonitorBoxes(simulation, {22});
  AddUnitLabels(simulation, {20}, kShown, "%");
  AddZeroSpanFrame(tab);
}

}  // namespace

ScreenDescription DescribeG8QyConfig() {
  ScreenDescription description = DescribeTabbedScreen(ScreenId::g8QyConfig,
                                                       {FileTabPage(1),
                                                        {"Input", AddInputTab},
                                                        {"Output", AddOutputTab},
                                                        {"Linearizer", AddTableTab},
                                                        CjmTabPage(kUniversalCjmItems),
                                                        {"Comp.", AddCompensationTab},
                                                        PortTabPage(),
                                                        {"I/O check", AddIoCheckTab}},
                                                       NoticePlace::FileTab, "ＭＳ Ｐゴシック");
  description.Design("lbl_unit", 13).caption = "%";
  // The second output's monitor box beside its name and unit.
  description.Design("IO_lblShowOut2").Names("Text", 22);
  description.Design("lbl_unit", 20).Names("Text", 22, BuddySide::kAfter);
  return description;
}

}  // namespace virdal
