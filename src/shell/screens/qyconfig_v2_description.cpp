/*
 * Builds the design of the QyConfig_V2 screen: three tabs of its own and three shared pages go to
 * DescribeTabbedScreen, which runs their functions in the listed order. The tabs share out one
 * array of value boxes, so each index has one place: 3 to 10 on the first output tab, 11 and 12 on
 * the input tab, 13 to 16 on the second output tab, 17 to 19 in the monitoring. Later settings
 * reach controls by array name and index, so they must follow the call that adds the pages.
 */
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The units of every frequency unit list of this screen, in its order.
const std::vector<std::string> kFrequencyUnits = {"Hz", "kHz", "mHz"};

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{11, 12}}, kShown);
  AddItemCombos(tab, {0, {2, 3}}, kShown);
  // Each label array has its own numbering, so a label's index is not that of a box: this tab
  // holds boxes 11 and 12 but unit labels 9 and 10.
  AddItemNumberLabels(tab, {{11, 12}, 14, {19, 20}}, kHidden);
  AddItemTitleLabels(tab, {{10, 11}, 13, {17, 18}}, kHidden);
  AddUnitLabels(tab, {{9, 10}}, kHidden);
}

void AddFirstOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{3, 10}}, kShown);
  AddUnitCombos(tab, {{0, 3}}, kFrequencyUnits);
  AddItemNumberLabels(tab, {{3, 10}}, kHidden);
  AddItemTitleLabels(tab, {{2, 9}}, kHidden);
  AddUnitLabels(tab, {{1, 8}}, kHidden);
}

void AddSecondOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{13, 16}}, kShown);
  AddItemCombos(tab, {1}, kShown);
  AddUnitCombos(tab, {4}, kFrequencyUnits);
  AddItemNumberLabels(tab, {13, {15, 18}, 21}, kHidden);
  AddItemTitleLabels(tab, {12, {14, 16}, 19}, kHidden);
  AddUnitLabels(tab, {{11, 14}}, kHidden);
  tab.Frame("Frame", 1, "Specifying alarm operation mode");
  tab.InFrame("Frame", 1).Options("optAlarm", {"Low", "High"});
}

}  // namespace

ScreenDescription DescribeQyConfigV2() {
  ScreenDescription description = DescribeTabbedScreen(
      ScreenId::QyConfig_V2,
      {FileTabPage(0),
       {"Input", AddInputTab},
       {"Output (1)", AddFirstOutputTab},
       {"Output (2)", AddSecondOutputTab},
       PortTabPage(),
       IoCheckPage(
           {.set_item_label = 25,
            .simulation_frame = 2,
            .simulation_caption = "Output; in % of zero/span frequency",
            .simulation = {.set_text = 20, .shown_text = 21, .set_unit = 18, .shown_unit = 19, .units_hidden = true},
            .monitor_boxes = {{17, 19}},
            .monitor_item_labels = {{22, 24}},
            .monitor_titles = {{20, 22}},
            .monitor_units = {{15, 17}},
            .monitor_labels_hidden = true,
            .timers = {"Item03_MonitorTimer"}})},
      NoticePlace::Window);
  description.client_width = 8865;
  // Value boxes 3 to 15 are read-only at design; the item screen unlocks those of editable rows.
  for (int i = 3; i <= 15; ++i) description.Design("Text", i).locked = true;
  // These unit labels have no design font of their own; the load gives every unit label Arial.
  for (int i : {1, 2, 3, 4, 14}) {
    // Labels 1 to 4 come from the first output tab and 14 from the second; unit labels outside the
    // loop's list keep what their tab gave them.
    description.Design("lbl_unit", i).font_name.clear();
    description.Design("lbl_unit", i).font_size = 0;
  }
  return description;
}

}  // namespace virdal
