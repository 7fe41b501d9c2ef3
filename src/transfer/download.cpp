#include "transfer/download.h"

#include <optional>

#include "common/application.h"
#include "common/protocol/line_safety.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "linearizer/linearization_option.h"
#include "transfer/check_driver.h"
#include "transfer/compact_download.h"
#include "transfer/download_profile.h"
#include "transfer/download_steps.h"
#include "transfer/qlb_input_types.h"
#include "transfer/screen_lock.h"
#include "transfer/send_items.h"
#include "transfer/send_list.h"
#include "transfer/upload.h"

namespace virdal {

namespace {

constexpr double kCompleteProgress = 100;

// The live-adjust boxes are locked for the transfer, and a locked box passes its row's rule: CHECK
// judges them open, as the user left them, so that no value CHECK refuses goes down.
bool CheckItemsForDownload(ScreenState& screen, bool linearizer_in_use) {
  DisableLiveAdjustBoxes(screen, false);
  const bool valid = CheckAllItems(screen, linearizer_in_use);
  DisableLiveAdjustBoxes(screen, true);
  return valid;
}

// Steps 3 to 7 of the common sequence; false at the first step that failed.
bool RunDownload(ScreenState& screen, const DownloadRoutines& routines, bool linearizer_in_use) {
  const DownloadProfile& profile = DownloadProfileOf(screen.id());
  if (!CheckCommunication(screen)) return false;
  for (DownloadCheck check : profile.checks_before)
    if (!RunDownloadCheck(screen, check, routines)) return false;
  std::optional<CompactDeviceState> compact_device;
  if (profile.eeprom_stage && !(compact_device = RunCompactDeviceChecks(screen))) return false;
  if (!profile.check_before_lock && !CheckItemsForDownload(screen, linearizer_in_use)) return false;
  for (DownloadCheck check : profile.checks_after_check)
    if (!RunDownloadCheck(screen, check, routines)) return false;
  if (compact_device && !DownloadCompactEeprom(screen, *compact_device, routines.Today)) return false;
  if (!DownloadAllItems(screen, routines)) return false;
  for (DownloadStep step : profile.steps_after)
    if (!RunStepAfterItems(screen, step, routines)) return false;
  return true;
}

// The first slot whose value the line would refuse (a control character, such as a pasted line end);
// -1 when there is none. Its write would go out as nothing, and the item's check would then judge
// what the device held before.
int SlotRefusedByTheLine(const SendList& list) {
  for (int slot = 0; slot < list.slots(); ++slot)
    if (!SafeOnTheLine(list.Cell(slot, SendColumn::kValueToSend))) return slot;
  return -1;
}

// A list with an option the device has no code for, or a value the line cannot carry, is not
// written at all: the item is named and the download ends as after a failed item.
bool SendableList(ScreenState& screen, const SendList& list) {
  if (const int slot = list.UnencodableSlot(); slot >= 0) {
    MsgItemValueNotSendable(screen.app().messages(), list.Cell(slot, SendColumn::kItemKey),
                            TrimBlanks(list.Cell(slot, SendColumn::kStoredValue)));
    return false;
  }
  if (const int slot = SlotRefusedByTheLine(list); slot >= 0) {
    MsgItemValueHoldsControlCharacter(screen.app().messages(), list.Cell(slot, SendColumn::kItemKey));
    return false;
  }
  return true;
}

}  // namespace

void cmdDownload_Click(ScreenState& screen, const DownloadRoutines& routines) {
  if (AskStartDownload(screen.app().messages()) == MsgAnswer::kCancel) return;
  const SerialLink::OperationScope operation(screen.app().link());
  // The lock disables the linearizer tab; CHECK judges the table by its state before.
  const bool linearizer_in_use = LinearizerTabEnabled(screen);
  const DownloadProfile& profile = DownloadProfileOf(screen.id());
  if (profile.check_before_lock && !CheckAllItems(screen, linearizer_in_use)) {
    EndDownload(screen);
    return;
  }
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
  if (profile.linearizer_tab_follows_option) LinearizerTabFollowsOption(screen);
}

bool DownloadAllItems(ScreenState& screen, const DownloadRoutines& routines) {
  ModeWriter modes(screen.app(), screen.id());
  if (!modes.EnterProgrammingMode()) {
    EndDownload(screen);
    RestoreTabsAfterTransfer(screen);
    return false;
  }
  const DownloadProfile& profile = DownloadProfileOf(screen.id());
  if (profile.names_rom_input_types) ApplyRomInputTypeNames(screen);
  SendList list = BuildSendList(screen);
  const bool sendable = SendableList(screen, list);
  bool sent = sendable && SendItemList(screen, list);
  // The table goes also after a failed item; a table not written fails the item download.
  if (sendable && profile.writes_linearizer_table && GetLinearizationOption(screen))
    sent = routines.WriteLinearizerTable() && sent;
  // A device left in programming mode is no completed download: the user is told, and the end of
  // the download tries the monitor mode once more.
  if (sent) sent = modes.EnterMonitorMode();
  else modes.EnterMonitorModeAfterFailure();
  ShowTransferProgress(screen, sent ? kCompleteProgress : 0);
  return sent;
}

}  // namespace virdal
