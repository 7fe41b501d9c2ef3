/*
 * Runs the UPLOAD click from the unsaved-changes question to the unlocked screen. cmdUpload_Click
 * opens the link operation and bundles screen, profile and routines into an UploadRun, which
 * RunUpload takes through lock, snapshot, checks, item loop and the profile's list of success
 * steps. Until that list starts, a failure goes through FailureEnd, which restores the snapshot;
 * afterwards there is no way back, and a failed table read only clears a flag in the run. The
 * snapshot must therefore be taken before the item loop empties the value image.
 */
#include "transfer/upload.h"

#include <string>
#include <vector>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "transfer/after_upload_display.h"
#include "transfer/after_upload_linearizers.h"
#include "transfer/model_identification.h"
#include "transfer/screen_lock.h"
#include "transfer/transfer_profile.h"
#include "transfer/upload_items.h"
#include "transfer/upload_snapshot.h"
#include "transfer/upload_tab_rules.h"

namespace virdal {

namespace {

std::string ReadCommunicationTestItem(ScreenState& screen, const CommunicationTest& test) {
  Application& app = screen.app();
  const std::string group(test.group), item(test.item);
  // The profile counts attempts while the dialects take repeats after the first read: 4 attempts
  // become 3 retries.
  const int retries = test.attempts - 1;
  PromptDialect prompts(app.link(), app.device_item_names());
  switch (test.routine) {
    case CommTestRead::ReadItemRetry:
      return ReplyCodeDialect(app.link(), app.globals()).ReadItemRetry(retries, group, item);
    case CommTestRead::PromptReadItemRetry: return prompts.PromptReadItemRetry(retries, group, item);
    case CommTestRead::PromptReadItemNameRetry: return prompts.PromptReadItemNameRetry(retries, group, item);
  }
  return "";
}

// Screens with kNone pass without a question to the device; the other two leave the verdict to
// their own check.
bool ModelConfirmed(const UploadRun& run) {
  switch (run.profile.model_check) {
    case ModelCheck::kNone: return true;
    case ModelCheck::kIdentifyModel: return IdentifyModel(run.screen);
    case ModelCheck::kCheckModelCode: return CheckModelCode(run.screen);
  }
  return false;
}

// The failure end of every step before the rebuild.
void FailureEnd(UploadRun& run, const UploadSnapshot& before) {
  ScreenState& screen = run.screen;
  // The old values go back first, so that the row refresh further down shows them and not the
  // half-read upload.
  before.Restore();
  ClearBusyFlags(screen);
  RestoreTabsAfterTransfer(screen);
  screen.UploadRunning = false;
  if (!run.profile.failure_marks_modified) return;
  // Only the rows the loop had already shown with new values need this; the list is empty when the
  // failure came before the first row.
  for (int row : run.refreshed_rows) run.routines.RefreshItemControls(row);
  screen.RunStep(ScreenStep::ApplyLinearizerMode);
  screen.DataModified = true;
}

// The outcome of a table read of the success steps; a failed one leaves out the completion message.
void TableRead(UploadRun& run, bool every_point_read) {
  // The flag only ever goes from true to false here, so a later table that reads well cannot hide
  // an earlier one that did not.
  if (!every_point_read) run.every_point_read = false;
}

// Items the device left unanswered are not reported as uploaded: their boxes, blank, are marked,
// and the user is told which they are.
void CompletionMessage(UploadRun& run) {
  ScreenState& screen = run.screen;
  // Unread items take precedence: when there are some, their list is shown whatever the table
  // reads gave. With none, a failed table read means that no message appears here.
  if (run.unread_items.empty()) {
    if (run.every_point_read) MsgUploadComplete(screen.app().messages());
    return;
  }
  std::vector<std::string> items;
  for (const ItemAddress& address : run.unread_items) {
    PaintItem(screen, address.group, address.item, false);
    items.push_back(TwoDigitCode(address.item));
  }
  MsgItemsNotUploaded(screen.app().messages(), items);
}

// In mode "N" the question is left out and the grid stays as it is. Otherwise the grid is reset
// before the question, so a No leaves it reset. After a Yes it is filled even when the read
// failed, and TableRead then holds back the completion message.
void AskLinearizer100(UploadRun& run) {
  ScreenState& screen = run.screen;
  if (run.routines.GetLinearizerMode() == "N") return;
  screen.RunStep(ScreenStep::ResetLinearizerGrid);
  if (AskUpload100PointLinearizer(screen.app().messages()) != MsgAnswer::kYes) return;
  TableRead(run, run.routines.ReadLinearizer100());
  screen.RunStep(ScreenStep::FillLinearizerGrid);
}

// Maps one entry of a profile's step list to its action. The order lives in the profile, so a case
// must not count on another step having run unless each list that uses it places that step
// earlier.
void RunSuccessStep(UploadRun& run, UploadStep step) {
  ScreenState& screen = run.screen;
  const UploadRoutines& routines = run.routines;
  switch (step) {
    case UploadStep::kRebuild: screen.RunStep(ScreenStep::BuildItemControls); break;
    case UploadStep::kClearFileFields: screen.RunStep(ScreenStep::ClearFileFields); break;
    // Ends the upload state and fills the bar in one step. Table reads listed after it therefore
    // run with UploadRunning already off.
    case UploadStep::kDone:
      screen.UploadRunning = false;
      ShowTransferProgress(screen, 100);
      break;
    case UploadStep::kBarFull: ShowTransferProgress(screen, 100); break;
    case UploadStep::kUploadRunningOff: screen.UploadRunning = false; break;
    case UploadStep::kUploadLinearizer: TableRead(run, routines.UploadLinearizer()); break;
    case UploadStep::kAskLinearizer100: AskLinearizer100(run); break;
    case UploadStep::kReadOutTable: TableRead(run, routines.cmdReadOutTable_Click()); break;
    case UploadStep::kUploadPulseLinearizer: TableRead(run, UploadPulseLinearizer(screen, routines)); break;
    case UploadStep::kUploadModelLinearizer: TableRead(run, UploadModelLinearizer(screen, routines)); break;
    case UploadStep::kEnableLinearizerTab: routines.EnableLinearizerTab(); break;
    case UploadStep::kMicroUnitLabelsAndCjm: MicroUnitLabelsAndCjm(screen, routines); break;
    case UploadStep::kMicroItem15Steps: MicroItem15Steps(screen, routines); break;
    case UploadStep::kPulseUnitLabels: PulseUnitLabels(screen); break;
    case UploadStep::kScaleSetpointsForInputB: ScaleSetpointsForInputB(screen); break;
    case UploadStep::kRs422UploadCheck: routines.RS422_upload_check(); break;
    case UploadStep::kRefreshTypeCombo: screen.RunStep(ScreenStep::RefreshTypeCombo); break;
    case UploadStep::kApplyLinearizerMode: screen.RunStep(ScreenStep::ApplyLinearizerMode); break;
    // Repeats only the disabling of the tabs; the busy flags are left alone until kUnlock clears
    // them.
    case UploadStep::kLockAgain: DisableTabsForTransfer(screen); break;
    case UploadStep::kCompletionMessage: CompletionMessage(run); break;
    case UploadStep::kUnlock:
      ClearBusyFlags(screen);
      RestoreTabsAfterTransfer(screen);
      break;
    case UploadStep::kMarkModified: screen.DataModified = true; break;
    case UploadStep::kTabRules: ApplyUploadTabRules(screen, run.profile.tab_rules); break;
  }
}

// Steps 2 to 9 of the click.
void RunUpload(UploadRun& run) {
  ScreenState& screen = run.screen;
  MessageBoxHost& messages = screen.app().messages();
  BeginTransfer(screen);
  DisableTabsForTransfer(screen);
  // Taken after the lock but before anything is read, so that it still holds the values the user
  // had.
  const UploadSnapshot before(screen);
  // The order matters: the device must answer before its model is checked, and the user is
  // questioned only after both have passed. The first false skips the rest.
  if (!CheckCommunication(screen) || !ModelConfirmed(run) || !ConfirmSelectedModel(screen)) {
    FailureEnd(run, before);
    return;
  }
  screen.UploadRunning = true;
  const bool items_read = UploadAllItems(run);
  // The user table is read only when the items came through, so a failure with items_read true can
  // only come from that table.
  if (!items_read || (run.profile.reads_user_table && !run.routines.UploadUserTable())) {
    FailureEnd(run, before);
    if (run.profile.upload_error_after_failure) MsgUploadError(messages);
    // A table read that left the device in programming mode: one more try, whose failure is the
    // last word the user gets.
    if (items_read && screen.app().globals().MonitorModeOwed)
      ModeWriter(screen.app(), screen.id()).EnterMonitorModeAfterFailure();
    return;
  }
  // From here on the snapshot is no longer used; the new values stay whatever a step reports.
  for (UploadStep step : run.profile.success_steps) RunSuccessStep(run, step);
  // Needed for step lists that do not turn the flag off themselves, as that of QyConfig_V2, which
  // has neither kDone nor kUploadRunningOff.
  screen.UploadRunning = false;
}

}  // namespace

void cmdUpload_Click(ScreenState& screen, const UploadRoutines& routines) {
  // True means that the user cancelled. It is asked before the operation scope opens, so a
  // cancelled click does not touch the link.
  if (routines.CheckUnsavedChanges()) return;
  // Held until this function returns, so that the checks, the reads and the success steps belong
  // to one operation on the link.
  const SerialLink::OperationScope operation(screen.app().link());
  UploadRun run{screen, UploadProfileOf(screen.id()), routines};
  RunUpload(run);
}

bool CheckCommunication(ScreenState& screen) {
  // Cleared first, so that a failure left by an earlier test cannot outlive a good one.
  screen.CommTestFailed = false;
  ShowTransferProgress(screen, 5);
  // The operation's scope opened a port that had closed (its device went away, or a COM choice
  // failed), or told the user that it could not.
  if (!screen.app().link().PortReady()) {
    // No message from here, since opening the scope has already reported the port; a missing reply
    // further down does get one.
    screen.CommTestFailed = true;
    return false;
  }
  if (!ReadCommunicationTestItem(screen, TransferProfileOf(screen.id()).comm_test).empty()) return true;
  screen.CommTestFailed = true;
  MsgCommError(screen.app().messages());
  return false;
}

bool ConfirmSelectedModel(ScreenState& screen) {
  const ListBox& models = screen.form().Get<ListBox>("lst_TypeSelect");
  // An empty text at the selected position counts as no choice, and the two questions are then not
  // asked.
  if (models.List(models.ListIndex()).empty()) {
    MsgSelectModel(screen.app().messages());
    return false;
  }
  return ConfirmUpload(screen.app().messages());
}

// A refused match ends it there: the start question is not shown.
bool ConfirmUpload(MessageBoxHost& messages) { return AskModelMatches(messages) && AskStartUpload(messages); }

}  // namespace virdal
