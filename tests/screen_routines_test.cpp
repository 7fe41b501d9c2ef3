#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/config_screen.h"
#include "support/shell_fixture.h"
#include "transfer/download_profile.h"
#include "transfer/upload_profile.h"

namespace virdal {
namespace screen_routines_test {

using test_support::ShellFixture;

// A routine the screen's transfers call, by name, and whether the screen gives it.
struct Asked {
  std::string name;
  bool given;
};

template <typename Signature>
Asked Routine(const std::string& name, const std::function<Signature>& routine) {
  return {name, static_cast<bool>(routine)};
}

// The routines that each UPLOAD step of the screen's profile calls.
std::vector<Asked> AskedByUpload(const UploadProfile& profile, const UploadRoutines& routines) {
  std::vector<Asked> asked = {Routine("CheckUnsavedChanges", routines.CheckUnsavedChanges),
                              Routine("RefreshItemControls", routines.RefreshItemControls)};
  if (profile.reads_user_table) asked.push_back(Routine("UploadUserTable", routines.UploadUserTable));
  if (profile.reads_point_table_after_loop) asked.push_back(Routine("ReadLinearizerTable", routines.ReadLinearizerTable));
  for (UploadStep step : profile.success_steps) {
    switch (step) {
      case UploadStep::kUploadLinearizer: asked.push_back(Routine("UploadLinearizer", routines.UploadLinearizer)); break;
      case UploadStep::kAskLinearizer100:
        asked.push_back(Routine("GetLinearizerMode", routines.GetLinearizerMode));
        asked.push_back(Routine("ReadLinearizer100", routines.ReadLinearizer100));
        break;
      case UploadStep::kReadOutTable:
        asked.push_back(Routine("cmdReadOutTable_Click", routines.cmdReadOutTable_Click));
        break;
      case UploadStep::kUploadPulseLinearizer:
        asked.push_back(Routine("ReadLinearizerPoints", routines.ReadLinearizerPoints));
        break;
      case UploadStep::kUploadModelLinearizer:
        asked.push_back(Routine("ReadLinearizer16", routines.ReadLinearizer16));
        break;
      case UploadStep::kEnableLinearizerTab:
        asked.push_back(Routine("EnableLinearizerTab", routines.EnableLinearizerTab));
        break;
      case UploadStep::kMicroUnitLabelsAndCjm: asked.push_back(Routine("FillCjmTexts", routines.FillCjmTexts)); break;
      case UploadStep::kMicroItem15Steps:
        asked.push_back(Routine("SetItemUnitLabel", routines.SetItemUnitLabel));
        asked.push_back(Routine("SetupItemText", routines.SetupItemText));
        asked.push_back(Routine("ApplyTemperatureUnit", routines.ApplyTemperatureUnit));
        break;
      case UploadStep::kRs422UploadCheck:
        asked.push_back(Routine("RS422_upload_check", routines.RS422_upload_check));
        break;
      default: break;
    }
  }
  return asked;
}

// The routines that the screen's DOWNLOAD calls with and after the items.
std::vector<Asked> AskedByDownload(const DownloadProfile& profile, const DownloadRoutines& routines) {
  std::vector<Asked> asked;
  if (profile.writes_linearizer_table)
    asked.push_back(Routine("WriteLinearizerTable", routines.WriteLinearizerTable));
  for (DownloadCheck check : profile.checks_after_check)
    if (check == DownloadCheck::kUserTableOfInputTypeReady)
      asked.push_back(Routine("UserTableReady", routines.UserTableReady));
  for (DownloadStep step : profile.steps_after) {
    switch (step) {
      case DownloadStep::kDownloadLinearizer:
        asked.push_back(Routine("DownloadLinearizer", routines.DownloadLinearizer));
        break;
      case DownloadStep::kAskLinearizer100:
        asked.push_back(Routine("GetLinearizerMode", routines.GetLinearizerMode));
        asked.push_back(Routine("DownloadLinearizer", routines.DownloadLinearizer));
        break;
      case DownloadStep::kUserTableOfInputType:
        asked.push_back(Routine("DownloadUserTable", routines.DownloadUserTable));
        break;
      default: break;
    }
  }
  return asked;
}

// A screen gives every routine its UPLOAD and DOWNLOAD call: none is left empty for a transfer to
// meet, and none stands in for work that is not done.
TEST(ScreenRoutinesTest, EveryScreenGivesEachRoutineItsTransfersCall) {
  ShellFixture f;
  f.Start();
  for (const ScreenIdentity& identity : kScreens) {
    SCOPED_TRACE(identity.name);
    const ConfigScreen& screen = f.Screen(identity.id);
    for (const Asked& asked : AskedByUpload(UploadProfileOf(identity.id), screen.Upload))
      EXPECT_TRUE(asked.given) << "UPLOAD calls " << asked.name;
    for (const Asked& asked : AskedByDownload(DownloadProfileOf(identity.id), screen.Download))
      EXPECT_TRUE(asked.given) << "DOWNLOAD calls " << asked.name;
  }
}

// A routine that a screen's transfers never call is not given, so a profile that came to ask for
// it would fail loudly instead of doing nothing.
TEST(ScreenRoutinesTest, ARoutineNoStepAsksForIsLeftEmptyAndCallingItThrows) {
  ShellFixture f;
  f.Start();
  const ConfigScreen& start = f.Screen(ScreenId::QyConfig);
  EXPECT_FALSE(start.Upload.RS422_upload_check);
  EXPECT_FALSE(start.Download.WriteLinearizerTable);
  EXPECT_THROW(start.Upload.RS422_upload_check(), std::bad_function_call);
  EXPECT_THROW(start.Download.WriteLinearizerTable(), std::bad_function_call);
}

}  // namespace screen_routines_test
}  // namespace virdal
