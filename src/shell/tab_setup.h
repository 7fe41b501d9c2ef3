#pragma once

#include <string>

namespace virdal {

class ConfigScreen;

// The first-series models whose linearizer has 100 points (the others have 16).
inline bool IsHundredPointLinearizerModel(const std::string& def_file_name) {
  return def_file_name == "QHWZ1.def" || def_file_name == "QHY1.def" || def_file_name == "QHWZ2.def";
}

// Fits the tabs of a first-series screen to the chosen model: the linearizer tab (filled with the
// 16- or 100-point table, or disabled) and the one tab a definition switches on or off.
void SetupLinearizerTab(ConfigScreen& screen);
void EnableTabFromFlag(ConfigScreen& screen);

// The micro screen's table tab (prepared by the model, then disabled until the item screen says
// otherwise) and its compensation tab with the controls the model uses.
void SetupMicroTableAndCompensationTabs(ConfigScreen& screen);

}  // namespace virdal
