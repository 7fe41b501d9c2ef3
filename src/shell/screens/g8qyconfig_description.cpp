#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The labels over a pair of range boxes: the scale ends "0%" and "100%" and the limits.
void AddRangeLabels(ScreenDescription::Place tab, const std::string& prefix) {
  tab.Label(prefix + "Scale0", Control::kNoIndex, "0%");
  tab.Label(prefix + "Scale100", Control::kNoIndex, "100%");
  tab.Label(prefix + "PropMin");
  tab.Label(prefix + "PropMax");
}

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{4, 5}, {20, 21}}, kShown);
  AddItemCombos(tab, {0, 2}, kShown);
  AddUnitLabels(tab, {{2, 3}, {18, 19}}, kShown);
  AddRangeLabels(tab, "lblInput");
  AddUniversalInputItems(tab);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{2, 3}, {6, 11}}, kShown);
  AddItemCombos(tab, {1, 3}, kShown);
  AddItemNumberLabels(tab, {{3, 5}, {13, 15}}, kShown);
  AddItemTitleLabels(tab, {0, {3, 5}, {14, 15}}, kShown);
  AddUnitLabels(tab, {{0, 1}, {4, 9}}, kShown);
  AddRangeLabels(tab, "lblOut1");
  AddRangeLabels(tab, "lblOut2");
}

void AddTableTab(ScreenDescription::Place tab) {
  AddLinearizerTab(tab, {.csv_export = true});
  AddSensorTableControls(tab);
  tab.Label("lblCheck", Control::kNoIndex, "-15.00% <= X(k), Y(k) <= 115.00%");
  AddTableTransferControls(tab);
}

void AddCompensationTab(ScreenDescription::Place tab) {
  for (const char* box : {"txtCompX", "txtCompY"}) tab.TextBox(box);
  for (const char* label : {"lblCompX", "lblCompY", "lbl_unitX", "lbl_unitY", "lblComp"}) tab.Label(label);
  for (const char* button : {"cmd0Per", "cmd100Per", "cmdCalReset", "cmdLineSet", "cmdLineReset", "cmdReadOutComp"})
    tab.Button(button, "");
}

// The zero/span fine adjustment of both outputs: a value box, a "%" unit label and six buttons per row.
void AddZeroSpanFrame(ScreenDescription::Place tab) {
  tab.Frame("fraZeroSpan", Control::kNoIndex, "Zero/Span");
  auto frame = tab.InFrame("fraZeroSpan");
  for (const char* label :
       {"IO_lblOut1", "IO_lblOut2", "IO_lblOut1Zero", "IO_lblOut1Span", "IO_lblOut2Zero", "IO_lblOut2Span"})
    frame.Label(label);
  for (const std::string row : {"Out1Zero", "Out1Span", "Out2Zero", "Out2Span"}) {
    frame.TextBox("txt" + row);
    frame.Label("lbl" + row + "Unit", Control::kNoIndex, "%");
    AddFineAdjustButtons(frame, "cmd" + row);
  }
}

// The simulation frame also shows the second output; the zero/span frame sits beside it.
void AddIoCheckTab(ScreenDescription::Place tab) {
  IoCheckLayout layout = UniversalIoCheckLayout();
  layout.tab_item_label = Control::kNoIndex;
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
  return description;
}

}  // namespace virdal
