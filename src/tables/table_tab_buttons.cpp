/*
 * Handles the table tab's READ OUT and WRITE IN clicks. Each handler takes the series from the
 * screen's profile, opens a link operation and returns before marking the screen busy if the port
 * isn't ready. It then runs the transfer on the tab's active table, reports the result and clears
 * the busy flags last. The micro series adds button locking to both directions, and programming
 * mode to the write.
 */
#include "tables/table_tab_buttons.h"

#include "common/link/serial_link.h"
#include "common/protocol/mode_writer.h"
#include "common/texts/messages.h"
#include "files/busy_guard.h"
#include "files/transfer_state.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearization_option.h"
#include "platform/controls.h"
#include "tables/user_table_profile.h"
#include "tables/user_table_transfer.h"

namespace virdal {

namespace {

constexpr double kBarAtStart = 5;
constexpr double kBarDone = 100;

// The tab's buttons that the micro screen disables while it transfers a table.
void EnableTableButtons(ScreenState& screen, bool enabled) {
  for (const char* name : {"cmdReadOutTable", "cmdWriteInTable", "cmd_csvFileOpen", "cmd_csvFileSave"})
    if (auto* button = screen.form().Find<CommandButton>(name)) button->SetEnabled(enabled);
}

ProgressBar& TableBar(ScreenState& screen) { return screen.form().Get<ProgressBar>("Table_ProgressBar"); }

// The micro screen's start of a transfer: the buttons locked and the bar at its first step.
void LockForTransfer(ScreenState& screen, TableSeries series) {
  // For the other series the buttons stay enabled and the bar keeps its value until the transfer
  // itself moves it.
  if (series != TableSeries::kMicro) return;
  EnableTableButtons(screen, false);
  TableBar(screen).SetValue(kBarAtStart);
}

TransferTable TableOfTab(ScreenState& screen) { return TransferTableOf(TakeTableOfTab(screen)); }

void ShowDone(ScreenState& screen, void (*message)(MessageBoxHost&)) {
  ProgressBar& bar = TableBar(screen);
  // The bar stands at 100 while the message call runs and drops to 0 only when it returns.
  bar.SetValue(kBarDone);
  message(screen.app().messages());
  bar.SetValue(0);
}

}  // namespace

ActiveTableKind TakeTableOfTab(ScreenState& screen) {
  // Only an empty choice is replaced: a tab that holds a user table keeps it even with the
  // linearization on.
  if (screen.ActiveTable == ActiveTableKind::kNone && GetLinearizationOption(screen))
    SetActiveTable(screen, ActiveTableKind::kLinearizer);
  return screen.ActiveTable;
}

void cmdReadOutTable_Click(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  const TableSeries series = profile->series;
  // The scope lasts until the handler returns, so the closing message and the clearing of the
  // flags still fall inside the operation.
  SerialLink::OperationScope operation(screen.app().link());
  if (!operation.PortReady()) return;
  BeginTransfer(screen);
  LockForTransfer(screen, series);
  const TableReadResult result = ReadUserTable(screen, series, TableOfTab(screen), TableBar(screen));
  if (result == TableReadResult::kDone) {
    ShowDone(screen, MsgTableRead);
  } else {
    MsgTableReadFailed(screen.app().messages());
    // ShowDone returns the bar to 0 for every series after a success; after a failure only the
    // micro screen's bar is reset.
    if (series == TableSeries::kMicro) TableBar(screen).SetValue(0);
  }
  if (series == TableSeries::kMicro) EnableTableButtons(screen, true);
  ClearBusyFlags(screen);
}

void cmdWriteInTable_Click(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  const TableSeries series = profile->series;
  AppGlobals& globals = screen.app().globals();
  SerialLink::OperationScope operation(screen.app().link());
  if (!operation.PortReady()) return;
  const bool micro = series == TableSeries::kMicro;
  ModeWriter modes(screen.app(), screen.id());
  // Programming mode comes before the busy flags and the button lock, so a refusal can return here
  // without undoing either. Only a pending exit request has to be dropped.
  if (micro && !modes.EnterProgrammingMode()) {
    globals.ExitRequested = false;
    return;
  }
  if (micro)
    BeginDownload(screen);
  else
    BeginTransfer(screen);
  LockForTransfer(screen, series);
  // TableOfTab is evaluated before the write starts and may make the linearizer the active table.
  const bool written = WriteUserTable(screen, series, TableOfTab(screen), TableBar(screen));
  if (written)
    ShowDone(screen, MsgTableWritten);
  else if (micro)
    TableBar(screen).SetValue(0);
  // Runs after a failed write as well as a good one, so the buttons come back and monitor mode is
  // requested either way.
  if (micro) {
    EnableTableButtons(screen, true);
    modes.EnterMonitorMode();
    screen.form().Get<Frame>("flaMsg_CannotEnd").SetVisible(false);
  }
  ClearBusyFlags(screen);
  // A failed write keeps the program open, as a failed DOWNLOAD does.
  if (!written) globals.ExitRequested = false;
}

void WireTableTabButtons(ScreenState& screen) {
  if (!UserTableTabProfileOf(screen.id())) return;
  Application& app = screen.app();
  // The handler holds a reference to `screen`, which must therefore outlive the button's use of
  // it.
  screen.form().Get<CommandButton>("cmdReadOutTable").OnClick =
      GuardedUserHandler(app, [&screen] { cmdReadOutTable_Click(screen); });
  screen.form().Get<CommandButton>("cmdWriteInTable").OnClick =
      GuardedUserHandler(app, [&screen] { cmdWriteInTable_Click(screen); });
}

}  // namespace virdal
