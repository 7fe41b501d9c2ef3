#include "transfer/upload_routines.h"

#include "files/screen_state.h"

namespace virdal {

namespace {

constexpr int kTableTab = 3;
// The third generation's linearizer tab.
constexpr int kThirdGenerationTableTab = 4;

std::function<void()> Recorder(ScreenState& screen, std::string name) {
  return [&screen, name = std::move(name)] { screen.RecordService(name); };
}

// A table read not done where the model uses the table.
std::function<bool()> TableRead(ScreenState& screen, std::string name, int tab) {
  return [&screen, name = std::move(name), tab] {
    screen.RecordService(name);
    return screen.Definition.TabFlags.Cell(0, tab) != "True";
  };
}

std::function<bool()> Refusal(ScreenState& screen, std::string name) {
  return [&screen, name = std::move(name)] {
    screen.RecordService(name);
    return false;
  };
}

}  // namespace

UploadRoutines PendingUploadRoutines(ScreenState& screen) {
  UploadRoutines routines;
  routines.IdentifyModel = Refusal(screen, "IdentifyModel");
  routines.CheckModelCode = Refusal(screen, "CheckModelCode");
  routines.ApplyInputTypeAfterUpload = [&screen](const std::string&) {
    screen.RecordService("ApplyInputTypeAfterUpload");
  };
  routines.ConvertModelItemReply = [&screen](int) { screen.RecordService("ConvertModelItemReply"); };
  routines.ConvertMicroRange = [&screen](int, const std::string& value) {
    screen.RecordService("ConvertMicroRange");
    return value;
  };
  routines.MicroUnitLabelsAndCjm = Recorder(screen, "MicroUnitLabelsAndCjm");
  routines.MicroItem15Steps = Recorder(screen, "MicroItem15Steps");
  routines.PulseUnitLabels = Recorder(screen, "PulseUnitLabels");
  routines.ScaleSetpointsForInputB = Recorder(screen, "ScaleSetpointsForInputB");
  routines.RS422_upload_check = Recorder(screen, "RS422_upload_check");
  routines.EnableLinearizerTab = Recorder(screen, "EnableLinearizerTab");
  routines.RefreshItemControls = [&screen](int) { screen.RecordService("RefreshItemControls"); };
  routines.GetLinearizerMode = [&screen] {
    screen.RecordService("GetLinearizerMode");
    return std::string();
  };
  routines.UploadLinearizer = TableRead(screen, "UploadLinearizer", kTableTab);
  routines.ReadLinearizer100 = Refusal(screen, "ReadLinearizer100");
  routines.ReadLinearizerTable = TableRead(screen, "ReadLinearizerTable", kTableTab);
  routines.cmdReadOutTable_Click = TableRead(screen, "cmdReadOutTable_Click", kTableTab);
  routines.UploadPulseLinearizer = TableRead(screen, "UploadPulseLinearizer", kTableTab);
  routines.UploadModelLinearizer = TableRead(screen, "UploadModelLinearizer", kThirdGenerationTableTab);
  routines.UploadUserTable = TableRead(screen, "UploadUserTable", kTableTab);
  return routines;
}

}  // namespace virdal
