/*
 * Describes one tabbed screen as a list of pages, each pairing a caption with a function that adds
 * the controls of that tab. DescribeTabbedScreen gets the list. The tabs share control arrays, so
 * their index sets must stay disjoint: Text(4) is on the input tab, Text(6) on the output tab,
 * Text(14) on the I/O check tab and Text(20) on the Modbus tab.
 */
#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

void AddInputTab(ScreenDescription::Place tab) {
  // Two single indices, Combo(0) and Combo(2); the inner braces on the next line make a range
  // instead.
  AddItemCombos(tab, {0, 2}, kShown);
  AddValueBoxes(tab, {{4, 5}}, kShown);
  AddUnitLabels(tab, {{2, 3}}, kShown);
  AddUniversalInputItems(tab);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddItemCombos(tab, {1, 3}, kShown);
  AddValueBoxes(tab, {{2, 3}, {6, 11}}, kShown);
  AddItemNumberLabels(tab, {{3, 5}, {8, 9}, {13, 17}}, kShown);
  // Ten titles for the ten number labels above, but Label(0) stands in for Label(13), which the
  // I/O check tab uses.
  AddItemTitleLabels(tab, {0, {3, 5}, {8, 9}, {14, 17}}, kShown);
  AddUnitLabels(tab, {{0, 1}, {4, 9}}, kShown);
}

void AddTableTab(ScreenDescription::Place tab) {
  AddLinearizerTab(tab);
  AddSensorTableControls(tab);
  tab.ComboBox("cmbRange");
  tab.Label("lblRange");
  AddTableTransferControls(tab);
}

void AddModbusTab(ScreenDescription::Place tab) {
  tab.Button("cmdReadOutModbus", "Read out");
  tab.Button("cmdWriteInModbus", "Write in");
  tab.Button("cmdResetModbus", "System reset");
  AddItemCombos(tab, {{4, 6}}, kShown);
  AddValueBoxes(tab, {20}, kShown);
  AddItemNumberLabels(tab, {{27, 30}}, kShown);
  // Added one by one because AddItemTitleLabels would give each the same placeholder caption.
  // Label(23) is skipped here, as AddUniversalInputItems adds it to the input tab.
  tab.Label("Label", 18, "Baud Rate");
  tab.Label("Label", 19, "Parity");
  tab.Label("Label", 22, "Floating Type");
  tab.Label("Label", 24, "Slave Address");
  AddUnitLabels(tab, {18}, kShown);
  tab.ProgressBar("Modbus_ProgressBar");
  tab.Label("lblPrg2");
}

}  // namespace

ScreenDescription DescribeG2UnivConfig() {
  return DescribeTabbedScreen(ScreenId::g2UnivConfig,
                              {FileTabPage(1),
                               {"Input", AddInputTab},
                               {"Output", AddOutputTab},
                               {"Linearizer", AddTableTab},
                               CjmTabPage(kUniversalCjmItems),
                               {"Modbus", AddModbusTab},
                               PortTabPage(),
                               IoCheckPage(UniversalIoCheckLayout())},
                              NoticePlace::Window);
}

}  // namespace virdal
