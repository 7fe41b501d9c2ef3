#include "shell/screens/screen_descriptions.h"

#include "shell/screens/item_arrays.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

constexpr const char* kTabs = "QyCfg_Tab";

void AddInputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, 5, 8, true);
  AddValueBoxes(tab, 22, 35, true);
  AddItemCombos(tab, 0, 1);
  AddItemCombos(tab, 3, 3);
  AddItemNumberLabels(tab, 2, 7, true);
  AddItemNumberLabels(tab, 28, 42, true);
  AddItemTitleLabels(tab, 4, 9, true);
  AddItemTitleLabels(tab, 22, 36, true);
  AddUnitLabels(tab, 0, 4, true);
  AddUnitLabels(tab, 18, 32, true);
  AddOptionFrame(tab, 1, "Temperature unit", "optTempUnit", {"deg C", "deg F", "K"}, 10, true);
  AddOptionFrame(tab, 2, "Linearization (100 Point)", "Opt_Lnr", {"OFF", "ON"}, 8, true);
  AddOptionFrame(tab, 3, "Square root extraction for input X1", "Opt_Root", {"Without", "With"}, 9, true);
  AddOptionFrame(tab, 4, "Linearization (16 Point)", "Opt_Table", {"OFF", "ON"}, 11, true);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, 9, 10, true);
  AddValueBoxes(tab, 36, 42, true);
  AddItemNumberLabels(tab, 12, 13, true);
  AddItemNumberLabels(tab, 44, 44, true);
  AddItemNumberLabels(tab, 47, 52, true);
  AddItemTitleLabels(tab, 10, 11, true);
  AddItemTitleLabels(tab, 37, 43, true);
  AddUnitLabels(tab, 5, 6, true);
  AddUnitLabels(tab, 33, 39, true);
  AddOptionFrame(tab, 6, "Backup mode", "Opt_Backup", {"Direct", "Trace back", "Fixed value"}, 43, false);
  AddOptionFrame(tab, 7, "Up/Down key", "Opt_Updown", {"Uniform", "One+Uniform", "Accelerated"}, 45, false);
  AddOptionFrame(tab, 8, "Alarm", "Opt_Alarm", {"None", "Low", "High", "All"}, 46, false);
  AddOptionFrame(tab, 9, "Output after recovery", "Opt_Recovery", {"Hold value", "Fixed value"}, 53, false);
}

void AddFilterTab(ScreenDescription::Place tab) {
  AddValueBoxes(tab, 2, 4, true);
  AddValueBoxes(tab, 11, 14, true);
  AddItemCombos(tab, 2, 2);
  AddItemNumberLabels(tab, 14, 21, true);
  AddItemTitleLabels(tab, 1, 3, true);
  AddItemTitleLabels(tab, 12, 16, true);
  AddUnitLabels(tab, 7, 10, true);
}

void AddIoCheckTab(ScreenDescription::Place tab) {
  AddItemNumberLabels(tab, 26, 26, false);
  tab.Frame("Frame", 5, "Simulation output and monitering output value");
  AddOutputSimulationFrame(tab.InFrame("Frame", 5), {19, 20, 15, 16});
  tab.Frame("fraMonitoring", Control::kNoIndex, "Monitoring");
  auto monitoring = tab.InFrame("fraMonitoring");
  AddMonitoringControls(monitoring);
  AddMonitorBoxes(monitoring, 15, 18);
  AddMonitorBoxes(monitoring, 21, 21);
  AddMonitorBoxes(monitoring, 43, 43);
  AddItemNumberLabels(monitoring, 22, 25, false);
  AddItemNumberLabels(monitoring, 27, 27, false);
  AddItemNumberLabels(monitoring, 54, 54, false);
  AddItemTitleLabels(monitoring, 17, 21, false);
  AddItemTitleLabels(monitoring, 44, 44, false);
  AddUnitLabels(monitoring, 11, 14, false);
  AddUnitLabels(monitoring, 17, 17, false);
  AddUnitLabels(monitoring, 40, 40, false);
  for (const char* timer : {"Item03_MonitorTimer", "Item04_lblUnitTimer", "Item06_lblUnitTimer"}) tab.Timer(timer, 200);
}

void AddFileTabItems(ScreenDescription::Place tab) {
  AddFileTab(tab);
  AddValueBoxes(tab, 1, 1, false, 10);
  AddItemNumberLabels(tab, 1, 1, false);
  AddItemTitleLabels(tab, 0, 0, false);
  tab.Frame("Frame", 0, "ROM version No.");
  auto rom = tab.InFrame("Frame", 0);
  rom.TextBox("Text", 0).locked = true;
  AddItemNumberLabels(rom, 0, 0, false);
}

}  // namespace

ScreenDescription DescribeQyConfig() {
  ScreenDescription description;
  description.OnForm().Tabs(kTabs, {"File", "Input", "Output", "Linearizer", "Filter", "Port", "I/O check"});
  AddFileTabItems(description.OnPage(kTabs, 0));
  AddInputTab(description.OnPage(kTabs, 1));
  AddOutputTab(description.OnPage(kTabs, 2));
  AddLinearizerTab(description.OnPage(kTabs, 3));
  AddFilterTab(description.OnPage(kTabs, 4));
  AddPortTab(description.OnPage(kTabs, 5));
  AddIoCheckTab(description.OnPage(kTabs, 6));
  AddCannotEndNotice(description);
  return description;
}

}  // namespace virdal
