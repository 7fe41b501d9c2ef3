#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen_id.h"
#include "files/screen_step.h"

namespace virdal {

// The step's name, for the message of a step a screen does not have.
std::string_view StepName(ScreenStep step);

// What the shell does differently on each screen.
struct ShellProfile {
  ScreenId screen;
  bool load_clears_busy_flags;
  // Column widths (twips) of the linearizer grid's columns 0, 1, 2 set by the load; 0: not set.
  std::array<int, 3> grid_column_widths;
  std::span<const ScreenStep> after_list;
  // The screen's caption pass also sets the unit labels' font.
  bool sets_unit_label_font;
  std::span<const ScreenStep> after_captions;
  // The model-list click's set-up sequence.
  std::span<const ScreenStep> setup;
  // The click clears the value image before looking up the definition name.
  bool click_clears_image_first;
  // The answer No at the save prompt also empties the value image ...
  bool no_clears_image;
  // ... and that clearing turns the linearization off as NEW's does.
  bool clearing_resets_linearizer;
  // A cancelled exit runs the screen's activation again.
  bool reactivates_after_cancelled_exit;
  // The screen has one fixed definition: its click only clears the modified flag.
  bool fixed_definition;
  // NEW's sequence after the unsaved-changes prompt.
  std::span<const ScreenStep> new_configuration;
};

const ShellProfile& ShellProfileOf(ScreenId screen);

// The unit names the screen's load puts into its unit-name table, by unit code; codes without a
// name stay empty. Empty for the screens that have no such table.
std::vector<std::string> UnitNameTableOf(ScreenId screen);

}  // namespace virdal
