/*
 * Fills the table of callbacks that UPLOAD calls with lambdas that note their name on the screen
 * and do no other work. The table reads also answer from the screen's tab flags, so UPLOAD can
 * tell a model with nothing to read from one whose table is still owed. The lambdas hold the
 * screen by reference, so it must outlive the returned routines. CheckUnsavedChanges and
 * UploadUserTable stay empty here and must be set before they are called.
 */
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
  // The flag is looked up at each call, not when the routine is made, so it follows the definition
  // loaded by then. With "True" in row 0, column 3, UploadLinearizer gives false; with other text
  // there it gives true.
  return [&screen, name = std::move(name), tab] {
    screen.RecordService(name);
    return screen.Definition.TabFlags.Cell(0, tab) != "True";
  };
}

// Answers false whatever the tab flags hold, so the read counts as failed on each model.
std::function<bool()> Refusal(ScreenState& screen, std::string name) {
  return [&screen, name = std::move(name)] {
    screen.RecordService(name);
    return false;
  };
}

}  // namespace

UploadRoutines PendingUploadRoutines(ScreenState& screen) {
  UploadRoutines routines;
  routines.SetItemUnitLabel = [&screen](int) { screen.RecordService("SetItemUnitLabel"); };
  routines.SetupItemText = [&screen](int) { screen.RecordService("SetupItemText"); };
  routines.ApplyTemperatureUnit = [&screen](int, const std::string&) { screen.RecordService("ApplyTemperatureUnit"); };
  routines.FillCjmTexts = Recorder(screen, "FillCjmTexts");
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
  routines.ReadLinearizerPoints = TableRead(screen, "ReadLinearizerPoints", kTableTab);
  routines.ReadLinearizer16 = TableRead(screen, "ReadLinearizer16", kThirdGenerationTableTab);
  return routines;
}

}  // namespace virdal
