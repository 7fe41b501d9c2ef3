/*
 * Builds the design of the QyConfig_V3 screen. The controls that the input, output and alarm tabs
 * put on show all start hidden, so something must reveal them once the items in use are known,
 * while the I/O check tab starts mostly visible. The tab functions run only when
 * DescribeTabbedScreen calls them, and a page's position in the list is its page index, from File
 * at 0 to I/O check at 6.
 */
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// Value boxes 2 to 25 are split over four tabs without gap or repeat: 5 to 8 and 22 to 23 here, 9
// to 10 and 24 to 25 on Output, 2 to 4 and 11 to 14 on Alarm, 15 to 21 on I/O check. A box moved
// to another tab must leave its old range.
void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{5, 8}, {22, 23}}, kHidden);
  AddItemCombos(tab, {{0, 1}, {3, 5}}, kHidden);
  AddItemNumberLabels(tab, {{2, 10}, 17, 28}, kHidden);
  AddItemTitleLabels(tab, {{3, 8}, {18, 22}}, kHidden);
  AddUnitLabels(tab, {{0, 4}, {18, 20}}, kHidden);
  // The 11 passed last is a number that the item number label lists of this screen's tabs leave
  // out.
  AddOptionFrame(tab, 4, "Linearization (16 Point)", "Opt_Table", {"OFF", "ON"}, 11, kHidden);
  tab.Button("Command_I12", "Zero adj.").visible = false;
  tab.Button("Command_I13", "Span adj.").visible = false;
  AddItemTimers(tab, {"Item12_Timer", "Item13_Timer"});
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{9, 10}, {24, 25}}, kHidden);
  AddItemCombos(tab, {7}, kHidden);
  AddItemNumberLabels(tab, {{12, 13}, {21, 22}, 25}, kHidden);
  AddItemTitleLabels(tab, {{9, 10}, 13, {24, 25}}, kHidden);
  AddUnitLabels(tab, {{5, 6}, 11, 17, 21}, kHidden);
}

void AddAlarmTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{2, 4}, {11, 14}}, kHidden);
  AddItemCombos(tab, {2, 6}, kHidden);
  AddItemNumberLabels(tab, {{14, 16}, {18, 19}}, kHidden);
  AddItemTitleLabels(tab, {{1, 2}, {11, 12}, 23}, kHidden);
  AddUnitLabels(tab, {{7, 10}}, kHidden);
}

// The set boxes of the output buttons: the simulated output or first count (item 03), the second
// count (item 04) and the count of the two-output counters (item 06).
constexpr int kOutputSetBox = 16;
// The second count has the lower index, so index order is not the order of the counts.
constexpr int kSecondCountSetBox = 15;
constexpr int kCountSetBox = 21;

// One frame holds the output simulation with its three output buttons, each beside the box it
// sends, and the monitoring.
void AddIoCheckTab(ScreenDescription::Place tab) {
  tab.Frame("Frame", 5, "Simulation output and monitering output value");
  auto frame = tab.InFrame("Frame", 5);
  // The buttons refer to their boxes by array name and index before AddValueBoxes adds boxes 15 to
  // 21 below, so all three set box constants must stay within that range.
  frame.Button("cmdSet", "OUTPUT").Names("Text", kOutputSetBox, BuddySide::kAfter);
  frame.Button("cmdSet2", "OUTPUT").Names("Text", kSecondCountSetBox, BuddySide::kAfter).visible = false;
  frame.Button("cmdSet3", "OUTPUT").Names("Text", kCountSetBox, BuddySide::kAfter).visible = false;
  // Refers to the same box 16 as cmdSet; the other two output buttons have no OFF button of their
  // own.
  frame.Button("cmdStatusMonOFF", "OFF").Names("Text", kOutputSetBox, BuddySide::kAfter);
  AddMonitoringControls(frame, {.on = "MONITOR", .off = "STOP", .wait = kReadingDataCaption});
  AddValueBoxes(frame, {{15, 21}}, kShown);
  AddItemNumberLabels(frame, {20}, kHidden);
  AddItemNumberLabels(frame, {{23, 24}, 26}, kShown);
  AddItemTitleLabels(frame, {{14, 17}}, kShown);
  AddUnitLabels(frame, {{12, 13}, {15, 16}}, kShown);
  // Unit label 14 is split off from 12 to 16 only because it starts hidden.
  AddUnitLabels(frame, {14}, kHidden);
  AddItemTimers(tab, {"Item03_MonitorTimer", "Item04_MonitorTimer", "Item06_MonitorTimer", "Item04_lblUnitTimer",
                      "Item06_lblUnitTimer"});
}

}  // namespace

// The font named last goes to the tab control alone.
ScreenDescription DescribeQyConfigV3() {
  return DescribeTabbedScreen(ScreenId::QyConfig_V3,
                              {FileTabPage(0),
                               {"Input", AddInputTab},
                               {"Output", AddOutputTab},
                               {"Alarm", AddAlarmTab},
                               LinearizerTabPage({.csv_export = true}),
                               PortTabPage(),
                               {"I/O check", AddIoCheckTab}},
                              NoticePlace::Window, "ＭＳ ゴシック");
}

}  // namespace virdal
