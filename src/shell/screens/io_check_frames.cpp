/*
 * Builds the I/O check tab from a layout record: a frame that simulates an output, a frame that
 * monitors values, and the item timers. Two functions return ready layouts, which a screen may
 * adjust before use. IoCheckPage wraps a layout in a page callback, and AddIoCheckFrames hands its
 * parts to the frame builders. Each frame is added to the tab before InFrame opens it for its
 * contents.
 */
#include "shell/screens/io_check_frames.h"

namespace virdal {

void AddOutputSimulationFrame(ScreenDescription::Place frame, const OutputSimulationLayout& layout) {
  frame.Button("cmdSet", "SET");
  frame.Button("cmdStatusMonOFF", "OFF");
  // Both boxes are elements of the Text array, but only the second is made display-only, by
  // AddMonitorBoxes.
  AddValueBoxes(frame, {layout.set_text}, layout.boxes_hidden);
  AddMonitorBoxes(frame, {layout.shown_text}, layout.boxes_hidden);
  frame.Label("IO_lblSet").Names("Text", layout.set_text);
  // The first monitored output is the frame's own box; a screen names the boxes of the others.
  for (const auto& label : layout.shown_labels) {
    ControlDesign& design = frame.Label(label);
    // Compares addresses, not text, so exactly one label is tied to the box even if two have the
    // same name. The loop variable must stay a reference, since a copy would never match. With an
    // empty list the body does not run and front() is not reached.
    if (&label == &layout.shown_labels.front()) design.Names("Text", layout.shown_text);
  }
  // Unlike the other unit labels these two keep the screen's font.
  for (int unit : {layout.set_unit, layout.shown_unit})
    frame.Label("lbl_unit", unit, "UNIT").visible = !layout.units_hidden;
  // Shown even when boxes_hidden is set: the threshold layout hides its boxes but still shows
  // lbl_Item(22).
  if (layout.item_label != Control::kNoIndex) AddItemNumberLabels(frame, {layout.item_label}, kShown);
}

void AddMonitoringControls(ScreenDescription::Place frame, const MonitoringCaptions& captions) {
  frame.Button("cmdMonitorON", captions.on);
  frame.Button("cmdMonitorOFF", captions.off);
  ControlDesign& wait = frame.Label("lbl_Waitfor", Control::kNoIndex, captions.wait);
  wait.visible = false;
  wait.font_name = "ＭＳ ゴシック";
  wait.font_size = 12;
}

void AddIoCheckFrames(ScreenDescription::Place tab, const IoCheckLayout& layout) {
  tab.Frame("Frame", layout.simulation_frame, layout.simulation_caption);
  auto simulation = tab.InFrame("Frame", layout.simulation_frame);
  if (layout.set_item_label != Control::kNoIndex)
    AddItemNumberLabels(simulation, {layout.set_item_label}, layout.monitor_labels_hidden);
  AddOutputSimulationFrame(simulation, layout.simulation);
  tab.Frame("fraMonitoring", Control::kNoIndex, "Monitoring");
  auto monitoring = tab.InFrame("fraMonitoring");
  AddMonitoringControls(monitoring, layout.monitoring_captions);
  AddMonitorBoxes(monitoring, layout.monitor_boxes, layout.monitor_boxes_hidden);
  AddItemNumberLabels(monitoring, layout.monitor_item_labels, layout.monitor_labels_hidden);
  AddItemTitleLabels(monitoring, layout.monitor_titles, layout.monitor_labels_hidden);
  AddUnitLabels(monitoring, layout.monitor_units, layout.monitor_labels_hidden);
  AddItemTimers(tab, layout.timers);
}

TabPage IoCheckPage(IoCheckLayout layout) {
  // The layout is captured by value because the callback runs after this function has returned,
  // when its parameter is gone.
  return {"I/O check", [layout](ScreenDescription::Place tab) { AddIoCheckFrames(tab, layout); }};
}

IoCheckLayout UniversalIoCheckLayout() {
  // A screen that wants this label elsewhere must clear it here first. AddIoCheckTab of the G8
  // screen sets it to kNoIndex and passes 26 as simulation.item_label, so that lbl_Item(26) is
  // added once.
  return {.set_item_label = 26,
          .simulation_frame = 7,
          .simulation_caption = "Simulation output and monitering output value",
          .simulation = {.set_text = 18, .shown_text = 19, .set_unit = 16, .shown_unit = 17},
          .monitor_boxes = {{14, 17}},
          .monitor_item_labels = {{22, 25}},
          .monitor_titles = {{10, 13}},
          .monitor_units = {{12, 15}},
          .timers = {"Item03_MonitorTimer", "Item04_lblUnitTimer", "Item06_lblUnitTimer", "Item07_lblUnitTimer"}};
}

IoCheckLayout ThresholdScreenIoCheckLayout(const IndexRanges& monitored, bool boxes_hidden,
                                           const std::string& monitor_timer) {
  // With monitored = {{16, 18}} the monitoring frame gets elements 16, 17 and 18 of Text,
  // lbl_Item, Label and lbl_unit. The range must therefore leave out 22 and 23, which the
  // simulation frame uses for its boxes and units.
  return {
      .simulation_frame = 5,
      .simulation_caption = "Simulation output and output monitor",
      .simulation =
          {.set_text = 22, .shown_text = 23, .set_unit = 22, .shown_unit = 23, .boxes_hidden = true, .item_label = 22},
      .monitor_boxes = monitored,
      .monitor_item_labels = monitored,
      .monitor_titles = monitored,
      .monitor_units = monitored,
      .monitor_boxes_hidden = boxes_hidden,
      .monitoring_captions = {.wait = kReadingDataCaption},
      .timers = {monitor_timer, "Item04_lblUnitTimer", "Item06_lblUnitTimer"}};
}

void AddItemTimers(ScreenDescription::Place tab, const std::vector<std::string>& timers) {
  for (const auto& timer : timers) tab.Timer(timer, 200);
}

}  // namespace virdal
