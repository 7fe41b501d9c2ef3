#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "shell/screen_description.h"

namespace virdal {

// Blocks of controls that several screens share, placed where each screen puts them.

// The model list, the file fields and labels, the seven command buttons, the two progress bars and
// the version label of the File tab.
void AddFileTab(ScreenDescription::Place page);

// The COM option buttons of the Port tab; COM1 is chosen at design.
void AddPortTab(ScreenDescription::Place page);

// What a linearizer tab holds besides the grid, the CSV import button and the row and column of
// the cell being edited.
struct LinearizerTabLayout {
  // The CSV export button `cmd_csvFileSave`.
  bool csv_export = false;
  // The new value box `txtLnrNewValue` sits in the cell editor frame (false: the screen places it).
  bool value_box_in_editor = true;
  // Rows of the grid at design, the header row included.
  int grid_rows = 101;
};
void AddLinearizerTab(ScreenDescription::Place page, LinearizerTabLayout layout = {});

// The buttons that read and write the table in the device, with their progress bar.
void AddTableTransferControls(ScreenDescription::Place page);

// The thermocouple and RTD table grids with the table's lowest temperature, pitch and size fields
// and the transfer caption label.
void AddSensorTableControls(ScreenDescription::Place page);

// Marks a text box read-only with the button-face background, as the display-only boxes are.
void MakeDisplayOnly(ControlDesign& design);

// One page of a screen's tab control: its design caption and what it holds.
struct TabPage {
  std::string caption;
  std::function<void(ScreenDescription::Place)> add;
};

// The usual pages: the File tab with its items (`tag_title`: the title label of the tag item),
// the linearizer tab and the Port tab.
TabPage FileTabPage(int tag_title);
TabPage LinearizerTabPage(LinearizerTabLayout layout = {});
TabPage PortTabPage();

// Where the notice shown when the program cannot end during a download sits (hidden at design).
enum class NoticePlace { Window, FileTab };

// A screen made of its tab control (with its design font; "" for none), the pages in order and the
// cannot-end notice.
ScreenDescription DescribeTabbedScreen(ScreenId id, const std::vector<TabPage>& pages, NoticePlace notice,
                                       const std::string& tab_font = "");

}  // namespace virdal
