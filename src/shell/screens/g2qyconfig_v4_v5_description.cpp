#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The fourth generation has one input item more (`lbl_Item`(20), `Label`(20), `Combo`(6)).
void AddInputTab(ScreenDescription::Place tab, bool fourth) {
  AddValueBoxes(tab, {{5, 8}}, kShown);
  AddItemCombos(tab, {{2, fourth ? 6 : 5}}, kHidden);
  AddItemNumberLabels(tab, {{2, 8}, {19, fourth ? 20 : 19}}, kHidden);
  AddItemTitleLabels(tab, {{2, 8}, {19, fourth ? 20 : 19}}, kHidden);
  AddUnitLabels(tab, {{5, 6}}, kShown);
  AddUnitLabels(tab, {7}, fourth ? kHidden : kShown, fourth ? "UNIT" : "%");
  AddThresholdFrame(tab, {.text = 10, .item_label = 10, .unit = 4});
  AddOptionFrame(tab, 3, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 9, kShown);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, {{12, 15}}, kShown);
  AddItemCombos(tab, {1}, kShown);
  AddItemNumberLabels(tab, {{11, 15}}, kShown);
  AddItemTitleLabels(tab, {{11, 15}}, kShown);
  AddUnitLabels(tab, {{12, 15}}, kShown);
}

// The fifth generation edits a cell in place: its new value box and OK button sit on the tab, and
// the editor's row and column fields and the table transfer buttons are hidden at design. The box
// is laid over the grid's cells, so the grid, the box and the button have their places; the other
// controls of the tab go below them.
void AddTableTab(ScreenDescription::Place tab, bool fourth) {
  AddLinearizerTab(tab, {.csv_export = true, .value_box_in_editor = fourth, .grid_rows = 33});
  tab.Label("lblCheck", Control::kNoIndex, "-32000 <= X(k), Y(k) <= 32000");
  AddTableTransferControls(tab);
  if (fourth) return;
  tab.TextBox("txtLnrNewValue").At(1270, 400, 705, 220).visible = false;
  tab.Button("Lnr_OK", "OK").At(3960, 120, 852, 372);
}

void PlaceInPlaceEditorGrid(ScreenDescription& description) {
  description.Design("LnrFlexGrid").At(120, 120, 3720, 3000);
}

void HideInPlaceEditorControls(ScreenDescription& description) {
  for (const char* name : {"txtLnrRow", "txtLnrCol", "lblLnrRow", "lblLnrCol"}) description.Design(name).visible = false;
  for (const char* name : {"cmdReadOutTable", "cmdWriteInTable"}) {
    description.Design(name).visible = false;
    description.Design(name).enabled = false;
  }
}

}  // namespace

ScreenDescription DescribeG2QyConfigV4V5(ScreenId id) {
  const bool fourth = id == ScreenId::g2QyConfig_V4;
  ScreenDescription description =
      DescribeTabbedScreen(id,
                           {FileTabPage(1),
                            {"Input", [fourth](ScreenDescription::Place tab) { AddInputTab(tab, fourth); }},
                            {"Output", AddOutputTab},
                            {"Linearizer", [fourth](ScreenDescription::Place tab) { AddTableTab(tab, fourth); }},
                            PortTabPage(),
                            IoCheckPage(ThresholdScreenIoCheckLayout({{16, 18}}, kShown, "Item03_monitorTimer"))},
                           NoticePlace::FileTab, "ＭＳ ゴシック");
  if (!fourth) {
    HideInPlaceEditorControls(description);
    PlaceInPlaceEditorGrid(description);
  }
  return description;
}

}  // namespace virdal
