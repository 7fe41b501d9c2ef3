/*
 * Describes the g2QyConfig screen as seven tab pages, mixing shared blocks with two pages filled
 * here. The control arrays run across the whole screen, so the index lists here and those passed
 * to the shared blocks must not overlap.
 */
#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The value boxes show how the numbers are shared out: 2, 6, 7 and 17 here, 3, 4, 5 and 8 on
// Output, 9 and 10 on CJM, 11 to 16 on I/O check. Moving an item to another tab means moving its
// number between these lists.
void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {2, {6, 7}, 17}, kHidden);
  AddItemCombos(tab, {0}, kShown);
  AddItemNumberLabels(tab, {2, {4, 8}, 22}, kHidden);
  AddItemTitleLabels(tab, {1, 4, {7, 8}, 16}, kHidden);
  AddUnitLabels(tab, {{1, 3}, 15}, kHidden);
  AddOptionFrame(tab, 1, "Temperature unit", "optTempUnit", {"deg C", "deg F", "K"}, 9, kHidden);
  AddOptionFrame(tab, 2, "Burnout", "optBurn", {"None", "Downscale", "Upscale"}, Control::kNoIndex, kHidden);
  AddOptionFrame(tab, 3, "Filtering SW", "Opt_FiltSW", {"OFF", "ON"}, Control::kNoIndex, kHidden);
  AddOptionFrame(tab, 4, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 10, kShown);
}

// Inner braces make a range, plain numbers stand alone: {{12, 15}} covers 12, 13, 14 and 15, while
// {5, 8} is just boxes 5 and 8. Boxes 3 and 4 need a separate call because they start hidden.
void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{3, 4}}, kHidden);
  AddValueBoxes(tab, {5, 8}, kShown);
  AddItemCombos(tab, {1}, kShown);
  AddItemNumberLabels(tab, {3, {12, 15}}, kShown);
  AddItemTitleLabels(tab, {{2, 3}, {5, 6}, 9}, kShown);
  AddUnitLabels(tab, {0, {4, 6}}, kShown);
}

}  // namespace

ScreenDescription DescribeG2QyConfig() {
  return DescribeTabbedScreen(
      ScreenId::g2QyConfig,
      {FileTabPage(0),
       {"Input", AddInputTab},
       {"Output", AddOutputTab},
       LinearizerTabPage({.csv_export = true}),
       CjmTabPage({.first_text = 9, .first_label = 11, .second_label = 16, .first_title = 10, .first_unit = 7}),
       PortTabPage(),
       IoCheckPage(
           {.set_item_label = 21,
            .simulation_frame = 5,
            .simulation_caption = "Simulation output and output monitor",
            .simulation = {.set_text = 15, .shown_text = 16, .set_unit = 13, .shown_unit = 14, .boxes_hidden = true},
            .monitor_boxes = {{11, 14}},
            .monitor_item_labels = {{17, 20}},
            .monitor_titles = {{12, 15}},
            .monitor_units = {{9, 12}},
            .monitor_boxes_hidden = true,
            .timers = {"Item03_MonitorTimer", "Item04_lblUnitTimer", "Item06_lblUnitTimer"}})},
      NoticePlace::Window);
}

}  // namespace virdal
