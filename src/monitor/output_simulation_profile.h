#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// How each screen simulates its device's output: the rows of its set and monitor boxes, the item
// written, the accepted range, how the typed text and the echo are cleaned, and what OFF leaves
// alone. One row per screen, found with RowForScreen. The mode item, its attempts and the wait after
// the programming mode are the screen's protocol profile's.

// How a text becomes the text sent or shown.
enum class SimulationText {
  kNumericTail,               // the numeric end part (StripNonNumericLeft)
  kNumericHead,               // the numeric front part (GetOnlyVal_RmvRight)
  kTrimmed,                   // as typed, without blanks at the ends
  kWithoutMonitorReplyPrefix  // the monitor row's reply prefix cut off, trimmed
};

// The accepted percentages, as the range message names them.
struct OutputRange {
  std::string_view low;
  std::string_view high;
};

// A range that some models of the screen take instead of the screen's.
struct ModelOutputRange {
  std::span<const std::string_view> models;
  OutputRange range;
};

struct OutputSimulationProfile {
  ScreenId screen;
  // Group 01 rows naming the set box and the monitor box, and the device item written.
  std::string_view set_code = "03_set";
  std::string_view shown_code = "03_mon";
  std::string_view item = "03";
  OutputRange range = {"-15.00", "115.00"};
  std::span<const ModelOutputRange> model_ranges = {};
  SimulationText sent;
  SimulationText shown;
  // A second display box (an element of `Text`) that shows the echo too; -1 for none.
  int second_shown_box = -1;
  // The monitor loop's boxes get their normal colour when the simulation starts.
  bool resets_monitor_colours = true;
  // Models whose OFF leaves the set box as it is.
  std::span<const std::string_view> models_keeping_set_box = {};
  std::string_view blink_timer = "Item03_MonitorTimer";
  // Models on which OUTPUT presets the count of item 03 instead.
  std::span<const std::string_view> count_preset_models = {};
};

const OutputSimulationProfile& OutputSimulationProfileOf(ScreenId screen);

// The range that applies to the screen's current model.
OutputRange OutputRangeOf(const OutputSimulationProfile& profile, std::string_view def_file);

}  // namespace virdal
