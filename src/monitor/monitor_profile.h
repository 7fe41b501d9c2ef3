#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// How each screen monitors its device's live values (group 01): what it tests before it starts,
// what one pass reads, what it does around the loop and how a reply becomes the shown text. One
// row per screen, found with RowForScreen.

// The unit labels refreshed once the screen is locked, before the first pass.
enum class MonitorUnitStep { kNone, kMonitorUnits, kFrequencyUnit, kOutputThenFrequencyUnit };

// How a reply becomes the text of its box.
enum class MonitorCleanUp {
  kNumericTail,           // the numeric end part of the reply
  kNumericHead,           // the numeric front part of the reply
  kNumericHeadTwoDecimals,  // the numeric front part, a number written with two decimals
  kWithoutReplyPrefix,    // the row's reply prefix cut off, "ERROR" and "NEEDLESS" kept
};

// An item of a pass; `models` (definition file names) limits it to those models when not empty.
struct MonitorPassItem {
  std::string_view code;
  std::span<const std::string_view> models = {};
};

struct MonitorProfile {
  ScreenId screen;
  // ON does nothing unless one of these items is shown on the model's screen.
  std::span<const std::string_view> tested_items;
  std::span<const MonitorPassItem> pass;
  MonitorUnitStep unit_step = MonitorUnitStep::kNone;
  // Models whose monitor start leaves the unit labels as they are.
  std::span<const std::string_view> models_without_unit_step = {};
  bool resets_colours_at_start = false;
  // The screen is locked before the monitor-mode write (and unlocked again when it fails); the
  // others lock once the device took the mode.
  bool locks_before_mode_write = false;
  // The device is put into I/O check mode for the loop and back into monitor mode after it.
  bool io_check_mode = false;
  // The focus moves to OFF once the loop starts.
  bool focus_to_off = false;
  // An item is read only while its unit label shows a unit; an "ERROR" reply empties the label.
  bool unit_label_gate = false;
  // Only the rows marked as monitored values (not configuration items) are read.
  bool only_monitored_rows = false;
  MonitorCleanUp clean_up = MonitorCleanUp::kNumericHead;
  // Models whose temperature items 04 and 07 are shown in deg F less the offset the device adds.
  std::span<const std::string_view> degree_f_models = {};
  // The boxes and unit labels (by item) that get the normal colour again.
  std::span<const std::string_view> colour_boxes = {};
  std::span<const std::string_view> colour_units = {};
  // The item of the screen's trigger-threshold adjustment, read through the monitor's item read
  // ("" where the screen has none).
  std::string_view threshold_item = {};
};

const MonitorProfile& MonitorProfileOf(ScreenId screen);

}  // namespace virdal
