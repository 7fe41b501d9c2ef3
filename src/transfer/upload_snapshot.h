#pragma once

#include <utility>
#include <vector>

#include "files/config_image.h"
#include "files/text_table.h"

namespace virdal {

class Control;
class ScreenState;

// What a failed UPLOAD puts back, taken once the screen is locked: the value image, the definition
// rows and the tab states the lock saved (which a family's step may have changed) and whether each
// item control is shown. The screen keeps showing the values it showed when the UPLOAD began, so
// the image must hold them again: a later SAVE, CHECK or DOWNLOAD never works on a half-read image.
class UploadSnapshot {
 public:
  explicit UploadSnapshot(ScreenState& screen);
  void Restore() const;

 private:
  ScreenState& screen_;
  ConfigImage image_;
  TextTable definition_rows_;
  TextTable tab_states_;
  std::vector<std::pair<Control*, bool>> item_controls_shown_;
};

}  // namespace virdal
