/*
 * Describes the g2QyConfig_V2 screen as six tab pages. The functions here fill four of them,
 * combining shared blocks with frames for the detail items and the zero/span adjustment. A nested
 * frame is described just before its contents, as BuildOn needs its container first, and indices
 * must stay unique across the pages.
 */
#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The cut-out, sampling-time, moving-average and excitation items behind the detail button.
void AddDetailFrame(ScreenDescription::Place tab) {
  // The frame takes its page from `tab`; its contents then refer to the frame alone.
  tab.Frame("fraDetailInfo", Control::kNoIndex, "Detailed Info");
  auto frame = tab.InFrame("fraDetailInfo");
  AddValueBoxes(frame, {{2, 3}}, kShown);
  AddItemCombos(frame, {0, 4}, kShown);
  AddItemNumberLabels(frame, {{3, 6}}, kShown);
  AddItemTitleLabels(frame, {{2, 5}}, kShown);
  AddUnitLabels(frame, {{2, 3}}, kShown);
  frame.Button("cmdSetCutOut", "Set of Value");
  frame.Button("cmdDisableCutOut", "Disable Cut-Out");
  frame.Button("cmdCloseInfo", "Close");
}

// Boxes 4, 11 and 12 sit directly on the page, 6 goes into the threshold frame and 2 and 3 into
// the detail frame, so a new box here must avoid those too.
void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {4, {11, 12}}, kShown);
  AddItemCombos(tab, {{2, 3}, 5}, kHidden);
  AddItemNumberLabels(tab, {2, {7, 8}, 12, 14}, kHidden);
  AddItemTitleLabels(tab, {1, {6, 7}, 9, {12, 13}}, kHidden);
  AddUnitLabels(tab, {{11, 12}}, kHidden);
  AddThresholdFrame(tab, {.text = 6, .item_label = 9, .unit = 4});
  AddOptionFrame(tab, 3, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 10, kShown);
  AddDetailFrame(tab);
  tab.Button("cmdDetailInfo", "Detailed Info");
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{15, 16}}, kShown);
  AddItemCombos(tab, {1}, kHidden);
  AddItemNumberLabels(tab, {11, 15}, kHidden);
  AddItemTitleLabels(tab, {11, {16, 17}}, kHidden);
  AddUnitLabels(tab, {{15, 16}}, kHidden);
}

// Calls the linearizer block directly instead of using LinearizerTabPage, so that the size, check
// and transfer controls can join the same page.
void AddTableTab(ScreenDescription::Place tab) {
  AddLinearizerTab(tab, {.csv_export = true});
  tab.TextBox("txtSize");
  tab.Label("lblSize");
  tab.Label("lblCheck");
  AddTableTransferControls(tab);
}

// The zero/span fine adjustment of the output: the two item boxes and two rows of buttons.
void AddZeroSpanFrame(ScreenDescription::Place tab) {
  tab.Frame("fraZeroSpan", Control::kNoIndex, "Zero/Span");
  auto frame = tab.InFrame("fraZeroSpan");
  AddValueBoxes(frame, {{13, 14}}, kShown);
  // Titles 14 and 15 are added one by one to give them captions; the title lists of the Input and
  // Output tabs leave these numbers free.
  frame.Label("Label", 14, "Zero Adj.");
  frame.Label("Label", 15, "Span Adj.");
  AddUnitLabels(frame, {{13, 14}}, kShown, "%");
  AddItemNumberLabels(frame, {23}, kShown);
  // The last argument ties a row to its box: the zero buttons, from cmdOutZeroStart on, stand with
  // Text 13, the span buttons with Text 14. Renumbering the boxes above means changing these too.
  AddFineAdjustButtons(frame, "cmdOutZero", "Text", 13);
  AddFineAdjustButtons(frame, "cmdOutSpan", "Text", 14);
}

// The I/O check tab adds the zero/span frame to the usual two.
void AddIoCheckTab(ScreenDescription::Place tab) {
  AddIoCheckFrames(tab, ThresholdScreenIoCheckLayout({{20, 21}}, kHidden, "Item24_monitorTimer"));
  AddZeroSpanFrame(tab);
}

}  // namespace

ScreenDescription DescribeG2QyConfigV2() {
  return DescribeTabbedScreen(ScreenId::g2QyConfig_V2,
                              {FileTabPage(0),
                               {"Input", AddInputTab},
                               {"Output", AddOutputTab},
                               {"Linearizer", AddTableTab},
                               PortTabPage(),
                               {"I/O check", AddIoCheckTab}},
                              NoticePlace::Window, "ＭＳ ゴシック");
}

}  // namespace virdal
