#pragma once

#include <string>
#include <vector>

#include "shell/screen_description.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

// The I/O check tab: output simulation and monitoring.

// The output simulation frame: the value to simulate and the monitored output with their units.
struct OutputSimulationLayout {
  int set_text;
  int shown_text;
  int set_unit;
  int shown_unit;
  bool boxes_hidden = false;
  bool units_hidden = false;
  // The labels over the monitored outputs.
  std::vector<std::string> shown_labels = {"IO_lblShow"};
  // An item number label inside the frame (kNoIndex: none).
  int item_label = Control::kNoIndex;
};
void AddOutputSimulationFrame(ScreenDescription::Place frame, const OutputSimulationLayout& layout);

// The design caption of the "please wait" label on most screens.
inline constexpr const char* kReadingDataCaption = "Reading Data.";

// The monitoring buttons and the "please wait" label (hidden at design) with their design captions.
struct MonitoringCaptions {
  std::string on = "ON";
  std::string off = "OFF";
  std::string wait = "Please wait";
};
void AddMonitoringControls(ScreenDescription::Place frame, const MonitoringCaptions& captions = {});

// An I/O check tab: `Frame`(simulation_frame) with the output simulation, `fraMonitoring` with the
// monitored items, and the tab's item timers.
struct IoCheckLayout {
  // The number label of the simulated item, which stands in the simulation frame on the line of
  // the box it numbers (kNoIndex: none); hidden with the monitoring labels.
  int set_item_label = Control::kNoIndex;
  int simulation_frame;
  std::string simulation_caption;
  OutputSimulationLayout simulation;
  IndexRanges monitor_boxes;
  IndexRanges monitor_item_labels;
  IndexRanges monitor_titles;
  IndexRanges monitor_units;
  bool monitor_boxes_hidden = false;
  // The label arrays of the monitoring frame and the tab's item number label.
  bool monitor_labels_hidden = false;
  MonitoringCaptions monitoring_captions = {};
  std::vector<std::string> timers;
};
void AddIoCheckFrames(ScreenDescription::Place tab, const IoCheckLayout& layout);
TabPage IoCheckPage(IoCheckLayout layout);

// The I/O check tab of the universal-input screens.
IoCheckLayout UniversalIoCheckLayout();
// The I/O check tab of the compact screens with a threshold frame: `Text`(22) and `Text`(23),
// hidden at design, in `Frame`(5), and monitored items whose four arrays share their indices.
IoCheckLayout ThresholdScreenIoCheckLayout(const IndexRanges& monitored, bool boxes_hidden,
                                           const std::string& monitor_timer);

// Item timers: disabled, 200 ms.
void AddItemTimers(ScreenDescription::Place tab, const std::vector<std::string>& timers);

}  // namespace virdal
