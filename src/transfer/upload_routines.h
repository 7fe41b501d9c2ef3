#pragma once

#include <functional>
#include <string>

namespace virdal {

// The routines of other parts that UPLOAD runs. The shell gives the save question; the others
// belong to the item screens, the linearizer and the user tables, and the shell gives each on the
// screens whose UPLOAD runs it. A routine left empty is one the screen's UPLOAD never asks for:
// calling it throws (std::bad_function_call), a programming error.
struct UploadRoutines {
  // The unsaved-changes question; true tells UPLOAD to stop before it starts. Set by the shell.
  std::function<bool()> CheckUnsavedChanges;

  // The micro screen's item lines after its rebuild: a row's unit label, a row's value box, a row's
  // values shown in a temperature unit (from "deg C"), and the cold-junction boxes.
  std::function<void(int row)> SetItemUnitLabel;
  std::function<void(int row)> SetupItemText;
  std::function<void(int row, const std::string& unit)> ApplyTemperatureUnit;
  std::function<void()> FillCjmTexts;
  std::function<void()> RS422_upload_check;
  std::function<void()> EnableLinearizerTab;

  // The universal screen's item screen: one row shown again, and the input type's linearizer mode
  // ("N" none, "L", "T", "R").
  std::function<void(int row)> RefreshItemControls;
  std::function<std::string()> GetLinearizerMode;

  // Table reads; each true when every point was read (or the model has nothing to read).
  std::function<bool()> UploadLinearizer;
  std::function<bool()> ReadLinearizer100;
  std::function<bool()> ReadLinearizerTable;
  std::function<bool()> cmdReadOutTable_Click;
  // The third compact generation's input and output points, the third generation's 16 points.
  std::function<bool()> ReadLinearizerPoints;
  std::function<bool()> ReadLinearizer16;
  // The user table of the screens that share their table tab, given by the shell on those screens.
  std::function<bool()> UploadUserTable;
};

}  // namespace virdal
