#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {2, 11, {16, 18}}, kShown);
  AddValueBoxes(tab, {{3, 4}}, kHidden);
  AddItemCombos(tab, {0, {2, 3}}, kHidden);
  AddItemNumberLabels(tab, {{2, 5}, {8, 10}, {22, 24}}, kHidden);
  AddItemTitleLabels(tab, {{1, 7}, {17, 19}}, kHidden);
  AddUnitLabels(tab, {{0, 3}, {12, 14}}, kHidden);
  AddOptionFrame(tab, 1, "FilterL SW", "Opt_FilterLSW", {"OFF", "ON"}, 6, kHidden);
  AddOptionFrame(tab, 2, "FilterS SW", "Opt_FilterSSW", {"OFF", "ON"}, 7, kHidden);
  AddOptionFrame(tab, 3, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 11, kShown);
  AddOptionFrame(tab, 5, "Max. input voltage with Input Code B", "Opt_DecrPress", {"< 6V", ">= 6V"}, 25, kShown);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{5, 10}}, kShown);
  AddItemCombos(tab, {1}, kShown);
  AddUnitCombos(tab, {{0, 1}}, {"mHz", "Hz", "kHz"});
  AddItemNumberLabels(tab, {{12, 18}}, kHidden);
  AddItemTitleLabels(tab, {{8, 14}}, kHidden);
  AddUnitLabels(tab, {{4, 7}}, kHidden);
}

}  // namespace

ScreenDescription DescribeG2QyConfigV3() {
  ScreenDescription description = DescribeTabbedScreen(
      ScreenId::g2QyConfig_V3,
      {FileTabPage(0),
       {"Input", AddInputTab},
       {"Output", AddOutputTab},
       LinearizerTabPage(),
       PortTabPage(),
       IoCheckPage(
           {.set_item_label = 19,
            .simulation_frame = 4,
            .simulation_caption = "Simulation output and output monitor",
            .simulation = {.set_text = 12, .shown_text = 13, .set_unit = 8, .shown_unit = 9, .boxes_hidden = true},
            .monitor_boxes = {{14, 15}},
            .monitor_item_labels = {{20, 21}},
            .monitor_titles = {{15, 16}},
            .monitor_units = {{10, 11}},
            .monitor_boxes_hidden = true,
            .monitoring_captions = {.wait = kReadingDataCaption},
            .timers = {"Item03_MonitorTimer", "Item04_lblUnitTimer", "Item06_lblUnitTimer"}})},
      NoticePlace::Window, "ＭＳ ゴシック");
  // No model's row names this input box: hidden with the item lines before a model, it shows as
  // designed once a model is chosen and takes no input, so that nothing typed there goes unsaved. A
  // row that uses it unlocks it.
  MakeDisplayOnly(description.Design("Text", 18));
  return description;
}

}  // namespace virdal
