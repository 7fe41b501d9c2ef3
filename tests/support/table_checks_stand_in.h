#pragma once

#include <string>
#include <vector>

#include "linearizer/linearizer_table_check.h"
#include "platform/controls.h"

namespace virdal::test_support {

// Stands in for the linearizer table checks: records which one ran, with the progress bar as it
// stood, and reports `Result`.
struct TableChecks {
  std::vector<std::string> Calls;
  std::vector<double> ProgressSeen;
  bool Result = true;

  LinearizerTableChecks Checks() { return {Recorder("CheckLinearizerTable16"), Recorder("CheckLinearizerTable")}; }

 private:
  LinearizerTableCheck Recorder(const char* name) {
    return [this, name](ScreenState& screen) {
      Calls.push_back(name);
      ProgressSeen.push_back(screen.form().Get<ProgressBar>("ProgressBar").Value());
      return Result;
    };
  }
};

}  // namespace virdal::test_support
