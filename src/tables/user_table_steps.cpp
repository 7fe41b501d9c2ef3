/*
 * Runs the table part of an upload or download by finding the screen's profile and handing its
 * series, the active table and the progress bar to the transfer functions. The state the steps
 * share is screen.ActiveTable: the compact upload sets it from the values just read, while the
 * other paths take it as it stands. UserTableReadyToDownload only validates, so it can run before
 * anything is written.
 */
#include "tables/user_table_steps.h"

#include "common/texts/messages.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_reset.h"
#include "platform/controls.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"
#include "tables/user_table_tab.h"
#include "tables/user_table_transfer.h"

namespace virdal {

namespace {

constexpr int kItemGroup = 1;
constexpr int kInputTypeItem = 10;
constexpr int kLinearizationItem = 25;
constexpr const char* kLinearizationOn = "ON";
constexpr double kMicroUploadStart = 5;
constexpr double kStepDone = 100;

// Each use comes after the profile test, so the bar is looked up only on screens with the shared
// tab.
ProgressBar& StepBar(const ScreenState& screen) { return screen.form().Get<ProgressBar>("LnrProgressBar"); }

// The tab laid out for the table the uploaded values name, its points emptied; none when the input
// type is no user table and the linearization is off.
void LayOutUploadedTable(ScreenState& screen) {
  // The input type outranks the linearization: a user thermocouple type with linearization "ON"
  // still lays out the thermocouple grid. The last branch clears the active table, so that one
  // left from before the upload is not read.
  const std::string& input_type = screen.Image.Value(kItemGroup, kInputTypeItem);
  if (input_type == kUserTcInputType)
    LayoutTcGrid(screen, true);
  else if (input_type == kUserRtdInputType)
    LayoutRtdGrid(screen, true);
  else if (screen.Image.Value(kItemGroup, kLinearizationItem) == kLinearizationOn)
    ResetLinearizerGrid(screen, true);
  else
    SetActiveTable(screen, ActiveTableKind::kNone);
}

bool Finished(ScreenState& screen) {
  StepBar(screen).SetValue(kStepDone);
  return true;
}

}  // namespace

bool UploadUserTable(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return true;
  const bool compact = profile->series == TableSeries::kCompact;
  if (compact)
    LayOutUploadedTable(screen);
  else
    StepBar(screen).SetValue(kMicroUploadStart);
  // Tested only after the layout above, which may have just set or cleared the active table.
  if (screen.ActiveTable == ActiveTableKind::kNone) return Finished(screen);
  const TableReadResult read =
      ReadUserTable(screen, profile->series, TransferTableOf(screen.ActiveTable), StepBar(screen));
  if (read == TableReadResult::kDone) return Finished(screen);
  if (compact) MsgTableReadFailed(screen.app().messages());
  return false;
}

bool DownloadUserTable(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return true;
  // With no active table the write is skipped and the bar still fills. A failed write has shown
  // its own message, so none is added, and the bar stays where it stopped.
  if (screen.ActiveTable != ActiveTableKind::kNone &&
      !WriteUserTable(screen, profile->series, TransferTableOf(screen.ActiveTable), StepBar(screen)))
    return false;
  return Finished(screen);
}

bool UserTableReadyToDownload(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile || screen.ActiveTable == ActiveTableKind::kNone) return true;
  // WriteUserTable validates again when it runs, so this early pass does not replace its check.
  return UserTableWritable(screen, profile->series, TransferTableOf(screen.ActiveTable), StepBar(screen));
}

}  // namespace virdal
