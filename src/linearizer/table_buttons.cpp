#include "linearizer/table_buttons.h"

#include <functional>
#include <string>

#include "common/application.h"
#include "common/link/serial_link.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/texts/messages.h"
#include "files/busy_guard.h"
#include "linearizer/cell_editor.h"
#include "linearizer/in_place_editor.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_item_transfer.h"
#include "linearizer/linearizer_point_table.h"
#include "linearizer/linearizer_table_check.h"
#include "linearizer/table_buttons_lock.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;

const TableButtonsRule& ButtonsRule(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).buttons; }

// One run of a button: the table buttons locked and the bar at its first step until it ends.
class TableRun {
 public:
  TableRun(ScreenState& screen, bool writing) : screen_(screen), lock_(screen, writing) { Progress(5); }

  void Progress(double percent) {
    screen_.form().Get<ProgressBar>(ButtonsRule(screen_).progress_bar).SetValue(percent);
  }
  // The bar after value n.
  void ProgressAfter(int n) { Progress(n * ButtonsRule(screen_).progress_per_value); }
  // The bar full, then empty.
  void Done() {
    Progress(100);
    Progress(0);
  }

 private:
  ScreenState& screen_;
  TableButtonsLock lock_;
};

void CloseCellEditors(ScreenState& screen) {
  cmdLnrChangeCancel_Click(screen);
  if (LinearizerProfileOf(screen.id()).edits_in_place) CloseInPlaceEditor(screen);
}

int ValueCount(const ScreenState& screen) { return 2 * LinearizerTableOf(screen).points; }

LinearizerCell CellOfValue(int n) { return {(n + 1) / 2, n % 2 == 1 ? 1 : 2}; }

ItemAddress ItemOfValue(const ScreenState& screen, int n) {
  return ItemAtRunningIndex(ButtonsRule(screen).device_layout, n - 1);
}

// Makes the cell of value n current and gives its device item.
ItemAddress SelectValue(ScreenState& screen, int n) {
  MakeLinearizerCellCurrent(LinearizerGrid(screen), CellOfValue(n));
  return ItemOfValue(screen, n);
}

// The table's cells empty in the normal colours, and its value-image items empty.
void ClearTable(ScreenState& screen) {
  Grid& grid = LinearizerGrid(screen);
  const LinearizerTable table = LinearizerTableOf(screen);
  for (int row = 1; row <= table.points; ++row)
    for (int col : {1, 2})
      if (MakeLinearizerCellCurrent(grid, {row, col})) {
        grid.SetText("");
        PaintCellNormal(grid);
      }
  for (const ItemAddress& item : TableItems(table)) screen.Image.SetValue(item.group, item.item, "");
}

// Reads every value into the grid and the value image; false at the first one without an answer.
// A value's cell is made current once its answer is in, not before: a key the user presses in the
// grid while the device answers moves the current cell, and the value must still go into its own.
bool ReadValues(ScreenState& screen, TableRun& run) {
  ReplyCodeDialect dialect(screen.app().link(), screen.app().globals());
  Grid& grid = LinearizerGrid(screen);
  for (int n = 1; n <= ValueCount(screen); ++n) {
    const ItemAddress item = ItemOfValue(screen, n);
    const std::string reply = dialect.ReadItemRetry(kRetries, TwoDigits(item.group), TwoDigits(item.item));
    SelectValue(screen, n);
    if (reply.empty() || reply == ReplyCodeDialect::kRefused) return false;
    if (reply != ReplyCodeDialect::kNotApplicable) {
      const std::string text = FormatTwoDecimals(LeadingNumber(LinearizerReplyValue(reply)));
      grid.SetText(text);
      StoreCellInImage(screen, CellOfValue(n), text);
    }
    run.ProgressAfter(n);
  }
  return true;
}

// The text a cell goes to the device as: its leading number in the shortest plain decimal form.
std::string WireText(const std::string& cell) { return FormatShortestDecimal(LeadingNumber(TrimBlanks(cell))); }

// Writes every value of the grid; false, after its message, at the first write not taken.
bool WriteValues(ScreenState& screen, TableRun& run) {
  ReplyCodeDialect dialect(screen.app().link(), screen.app().globals());
  Grid& grid = LinearizerGrid(screen);
  for (int n = 1; n <= ValueCount(screen); ++n) {
    const ItemAddress item = SelectValue(screen, n);
    const std::string echo =
        dialect.WriteItemRetry(kRetries, TwoDigits(item.group), TwoDigits(item.item), WireText(grid.Text()));
    if (echo.empty()) {
      MsgTableWriteFailed(screen.app().messages());
      return false;
    }
    run.ProgressAfter(n);
  }
  return true;
}

}  // namespace

bool ReadOutLinearizerTable(ScreenState& screen) {
  CloseCellEditors(screen);
  TableRun run(screen, false);
  ClearTable(screen);
  if (!ReadValues(screen, run)) {
    MsgTableReadFailed(screen.app().messages());
    run.Progress(0);
    return false;
  }
  run.Done();
  return true;
}

bool WriteInLinearizerTable(ScreenState& screen) {
  CloseCellEditors(screen);
  ModeWriter modes(screen.app(), screen.id());
  if (!modes.EnterProgrammingMode()) return false;
  bool written = false;
  {
    TableRun run(screen, true);
    if (!CheckLinearizerTable(screen))
      MsgInvalidData(screen.app().messages());
    else
      written = WriteValues(screen, run);
    if (written)
      run.Done();
    else
      run.Progress(0);
    modes.EnterMonitorMode();
  }
  return written;
}

bool ReadOutLinearizerTableAfterUpload(ScreenState& screen) {
  return ReadOutLinearizerTable(screen) || LinearizationOff(screen);
}

void WireLinearizerTableButtons(ScreenState& screen) {
  const LinearizerTransfer transfer = LinearizerProfileOf(screen.id()).transfer;
  std::function<bool(ScreenState&)> read_out, write_in;
  if (transfer == LinearizerTransfer::kTableButtons) {
    read_out = ReadOutLinearizerTable;
    write_in = WriteInLinearizerTable;
  } else if (transfer == LinearizerTransfer::kPointTable) {
    read_out = [](ScreenState& on) { return ReadPointTable(on, PointTableRun::kButton); };
    write_in = [](ScreenState& on) { return WritePointTable(on, PointTableRun::kButton); };
  } else {
    return;
  }
  Application& app = screen.app();
  const auto in_operation = [&screen, &app](std::function<bool(ScreenState&)> routine) {
    return GuardedUserHandler(app, [&screen, &app, routine = std::move(routine)] {
      const SerialLink::OperationScope operation(app.link());
      if (operation.PortReady()) routine(screen);
    });
  };
  screen.form().Get<CommandButton>("cmdReadOutTable").OnClick = in_operation(std::move(read_out));
  screen.form().Get<CommandButton>("cmdWriteInTable").OnClick = in_operation(std::move(write_in));
}

}  // namespace virdal
