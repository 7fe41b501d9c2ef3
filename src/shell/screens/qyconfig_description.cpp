/*
 * Describes a tabbed screen whose value boxes, number labels, titles and units start hidden on the
 * input, output and filter tabs, while the combos there start shown. Each tab function adds its
 * own part of the shared control arrays, and DescribeQyConfig lists the functions as pages. The
 * input, output, filter and I/O check tabs divide Text(2) to Text(43) among them without gap or
 * overlap, so a new box needs an index above these.
 */
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{5, 8}, {22, 35}}, kHidden);
  AddItemCombos(tab, {{0, 1}, 3}, kShown);
  AddItemNumberLabels(tab, {{2, 7}, {28, 42}}, kHidden);
  AddItemTitleLabels(tab, {{4, 9}, {22, 36}}, kHidden);
  AddUnitLabels(tab, {{0, 4}, {18, 32}}, kHidden);
  // The number labels of these four frames, 8 to 11, fill the gap after the range 2 to 7 above;
  // they do not follow the frame order.
  AddOptionFrame(tab, 1, "Temperature unit", "optTempUnit", {"deg C", "deg F", "K"}, 10, kHidden);
  AddOptionFrame(tab, 2, "Linearization (100 Point)", "Opt_Lnr", {"OFF", "ON"}, 8, kHidden);
  AddOptionFrame(tab, 3, "Square root extraction for input X1", "Opt_Root", {"Without", "With"}, 9, kHidden);
  AddOptionFrame(tab, 4, "Linearization (16 Point)", "Opt_Table", {"OFF", "ON"}, 11, kHidden);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{9, 10}, {36, 42}}, kHidden);
  // Leaves out 43, 45, 46 and 53, which the option frames below add as their own number labels.
  AddItemNumberLabels(tab, {{12, 13}, 44, {47, 52}}, kHidden);
  AddItemTitleLabels(tab, {{10, 11}, {37, 43}}, kHidden);
  AddUnitLabels(tab, {{5, 6}, {33, 39}}, kHidden);
  // Frame numbers go on from 6 because Frame(5) is the simulation frame of the I/O check page.
  AddOptionFrame(tab, 6, "Backup mode", "Opt_Backup", {"Direct", "Trace back", "Fixed value"}, 43, kShown);
  AddOptionFrame(tab, 7, "Up/Down key", "Opt_Updown", {"Uniform", "One+Uniform", "Accelerated"}, 45, kShown);
  AddOptionFrame(tab, 8, "Alarm", "Opt_Alarm", {"None", "Low", "High", "All"}, 46, kShown);
  AddOptionFrame(tab, 9, "Output after recovery", "Opt_Recovery", {"Hold value", "Fixed value"}, 53, kShown);
}

void AddFilterTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{2, 4}, {11, 14}}, kHidden);
  AddItemCombos(tab, {2}, kShown);
  AddItemNumberLabels(tab, {{14, 21}}, kHidden);
  AddItemTitleLabels(tab, {{1, 3}, {12, 16}}, kHidden);
  AddUnitLabels(tab, {{7, 10}}, kHidden);
}

}  // namespace

ScreenDescription DescribeQyConfig() {
  // The four monitor lists hold six entries each and have to stay equal in length. The fifth
  // entries are Text(21), lbl_Item(27), Label(21) and lbl_unit(17).
  return DescribeTabbedScreen(
      ScreenId::QyConfig,
      {FileTabPage(0), {"Input", AddInputTab}, {"Output", AddOutputTab}, LinearizerTabPage(),
       {"Filter", AddFilterTab}, PortTabPage(),
       IoCheckPage({.set_item_label = 26,
                    .simulation_frame = 5,
                    .simulation_caption = "Simulation output and monitering output value",
                    .simulation = {.set_text = 19, .shown_text = 20, .set_unit = 15, .shown_unit = 16},
                    .monitor_boxes = {{15, 18}, 21, 43},
                    .monitor_item_labels = {{22, 25}, 27, 54},
                    .monitor_titles = {{17, 21}, 44},
                    .monitor_units = {{11, 14}, 17, 40},
                    .timers = {"Item03_MonitorTimer", "Item04_lblUnitTimer", "Item06_lblUnitTimer"}})},
      NoticePlace::Window);
}

}  // namespace virdal
