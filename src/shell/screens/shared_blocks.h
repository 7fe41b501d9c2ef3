#pragma once

#include <string>

#include "shell/screen_description.h"

namespace virdal {

// Blocks of controls that several screens share, placed where each screen puts them.

// The model list, the file fields and labels, the seven command buttons, the two progress bars and
// the version label of the File tab.
void AddFileTab(ScreenDescription::Place page);

// The COM option buttons of the Port tab; COM1 is chosen at design.
void AddPortTab(ScreenDescription::Place page);

// The linearizer grid with its cell editor frame and the CSV import button.
void AddLinearizerTab(ScreenDescription::Place page, int grid_rows = 101);

// The notice shown when the program cannot end during a download, hidden at design.
void AddCannotEndNotice(ScreenDescription& description);

// The output simulation frame: the value to simulate and the monitored output with their units.
struct OutputSimulationIndices {
  int set_text;
  int shown_text;
  int set_unit;
  int shown_unit;
};
void AddOutputSimulationFrame(ScreenDescription::Place frame, OutputSimulationIndices indices);

// The monitoring frame's buttons and its "please wait" label; the screen adds its monitor boxes.
void AddMonitoringControls(ScreenDescription::Place frame);

// Marks a text box read-only with the button-face background, as the display-only boxes are.
void MakeDisplayOnly(ControlSpec& spec);

}  // namespace virdal
