#include "transfer/download.h"

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "transfer/check_driver.h"
#include "transfer/download_profile.h"
#include "transfer/input_type_match.h"
#include "transfer/qlb_input_types.h"
#include "transfer/screen_lock.h"
#include "transfer/send_items.h"
#include "transfer/send_list.h"
#include "transfer/transfer_state.h"
#include "transfer/upload.h"

namespace virdal {

namespace {

constexpr double kCompleteProgress = 100;
constexpr std::string_view kNoLinearizer = "N";

bool RunCheck(ScreenState& screen, DownloadCheck check) {
  switch (check) {
    case DownloadCheck::kInputTypeMatch:
      return CheckInputTypeMatch(screen);
  }
  return false;
}

bool AskLinearizer100(ScreenState& screen, const DownloadRoutines& routines) {
  if (routines.GetLinearizerMode() == kNoLinearizer) return true;
  if (AskDownload100PointLinearizer(screen.app().messages()) != MsgAnswer::kYes) return true;
  return routines.DownloadLinearizer();
}

bool RunStepAfterItems(ScreenState& screen, DownloadStep step, const DownloadRoutines& routines) {
  switch (step) {
    case DownloadStep::kDownloadLinearizer:
      return routines.DownloadLinearizer();
    case DownloadStep::kAskLinearizer100:
      return AskLinearizer100(screen, routines);
  }
  return false;
}

// Steps 3 to 7 of the common sequence; false at the first step that failed.
bool RunDownload(ScreenState& screen, const DownloadRoutines& routines, bool linearizer_in_use) {
  const DownloadProfile& profile = DownloadProfileOf(screen.id());
  if (!CheckCommunication(screen)) return false;
  for (DownloadCheck check : profile.checks_before)
    if (!RunCheck(screen, check)) return false;
  if (!CheckAllItems(screen, linearizer_in_use) || !DownloadAllItems(screen)) return false;
  for (DownloadStep step : profile.steps_after)
    if (!RunStepAfterItems(screen, step, routines)) return false;
  return true;
}

}  // namespace

void cmdDownload_Click(ScreenState& screen, const DownloadRoutines& routines) {
  if (AskStartDownload(screen.app().messages()) == MsgAnswer::kCancel) return;
  const SerialLink::OperationScope operation(screen.app().link());
  // The lock disables the linearizer tab; CHECK judges the table by its state before.
  const bool linearizer_in_use = LinearizerTabEnabled(screen);
  BeginDownload(screen);
  DisableTabsForTransfer(screen);
  if (!RunDownload(screen, routines, linearizer_in_use)) {
    EndDownload(screen);
    RestoreTabsAfterTransfer(screen);
    return;
  }
  MsgDownloadComplete(screen.app().messages());
  FinishDownload(screen);
  RestoreTabsAfterTransfer(screen);
}

bool DownloadAllItems(ScreenState& screen) {
  ModeWriter modes(screen.app(), screen.id());
  if (!modes.EnterProgrammingMode()) {
    EndDownload(screen);
    RestoreTabsAfterTransfer(screen);
    return false;
  }
  if (DownloadProfileOf(screen.id()).names_rom_input_types) ApplyRomInputTypeNames(screen);
  SendList list = BuildSendList(screen);
  const bool sent = SendItemList(screen, list);
  modes.EnterMonitorMode();
  ShowTransferProgress(screen, sent ? kCompleteProgress : 0);
  return sent;
}

}  // namespace virdal
