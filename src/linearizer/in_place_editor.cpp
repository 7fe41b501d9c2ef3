#include "linearizer/in_place_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/text/utf8_chars.h"
#include "files/busy_guard.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_grid.h"
#include "platform/controls.h"

namespace virdal {

namespace {

// Where the box goes over a cell, in twips, for the column widths the screen gives its grid at
// load (500, 1350 and 1350): over the right part of the cell, a little below the row's top.
constexpr int kBoxBelowRowTop = 40;
constexpr int kBoxLeftInFirstColumn = 1150;
constexpr int kDataColumnWidth = 1350;

// How the grid scrolls before the box is placed on the new cell.
enum class Scroll { kNone, kUp, kDown };

struct KeyMove {
  LinearizerCell to;
  Scroll scroll;
};

CellEditState& EditState(ScreenState& screen) { return screen.TableEdit.Linearizer; }

// The cell a key moves to from `from`, and the scrolling of the row it moves along (Enter scrolls
// only when it changes the row); nothing for a key the box handles itself, and for Enter on the last
// cell, after which the box stays closed.
std::optional<KeyMove> MoveFor(int key_code, LinearizerCell from, int last_row) {
  switch (key_code) {
    case KeyCode::kEnter:
      if (from.col == 1) return KeyMove{{from.row, 2}, Scroll::kNone};
      if (from.row >= last_row) return std::nullopt;
      return KeyMove{{from.row + 1, 1}, Scroll::kDown};
    case KeyCode::kLeft:
      return KeyMove{{from.row, 1}, Scroll::kNone};
    case KeyCode::kRight:
      return KeyMove{{from.row, 2}, Scroll::kNone};
    case KeyCode::kUp:
      return KeyMove{{std::max(1, from.row - 1), from.col}, Scroll::kUp};
    case KeyCode::kDown:
      return KeyMove{{std::min(last_row, from.row + 1), from.col}, Scroll::kDown};
    default:
      return std::nullopt;
  }
}

bool HandlesKey(int key_code) {
  return key_code == KeyCode::kEnter || key_code == KeyCode::kEscape || key_code == KeyCode::kLeft ||
         key_code == KeyCode::kRight || key_code == KeyCode::kUp || key_code == KeyCode::kDown;
}

// One row up when the cell is above the rows shown; one row down when it would come within two
// rows of the grid's bottom (the grid's height over the first row's height).
void ScrollToward(Grid& grid, LinearizerCell to, Scroll scroll) {
  const int top = grid.TopRow();
  if (scroll == Scroll::kUp && to.row < top) grid.SetTopRow(top - 1);
  const int row_height = grid.RowHeight(1);
  if (scroll == Scroll::kDown && row_height > 0 && (to.row - top) + 2 > static_cast<double>(grid.Height()) / row_height)
    grid.SetTopRow(top + 1);
}

}  // namespace

void CloseInPlaceEditor(ScreenState& screen) {
  TextBox& box = NewValueBox(screen);
  box.SetVisible(false);
  box.SetDataChanged(false);
}

void PlaceLinearizerEditor(ScreenState& screen, LinearizerCell cell) {
  Grid& grid = LinearizerGrid(screen);
  TextBox& box = NewValueBox(screen);
  box.Move(grid.Left() + kBoxLeftInFirstColumn + (cell.col - 1) * kDataColumnWidth,
           grid.Top() + grid.RowPos(cell.row) + kBoxBelowRowTop, box.Width(), box.Height());
  box.SetVisible(true);
  box.SetText(grid.Text());
  box.SetFocus();
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(Utf8Length(box.Text())));
  screen.form().Get<TextBox>("txtLnrRow").SetText(std::to_string(grid.Row()));
  screen.form().Get<TextBox>("txtLnrCol").SetText(std::to_string(grid.Col()));
  CellEditState& state = EditState(screen);
  state.EditRow = grid.Row();
  state.EditCol = grid.Col();
}

void InPlaceGrid_Click(ScreenState& screen) {
  Grid& grid = LinearizerGrid(screen);
  const LinearizerCell clicked{grid.Row(), grid.Col()};
  if (NewValueBox(screen).DataChanged()) ModifyInPlace(screen);
  MakeLinearizerCellCurrent(grid, clicked);
  PlaceLinearizerEditor(screen, clicked);
}

void txtLnrNewValue_KeyDown(ScreenState& screen, int& key_code, int /*shift*/) {
  if (!HandlesKey(key_code) || RefusedDuringTransfer(screen.app(), Cause::User)) return;
  const int pressed = key_code;
  key_code = 0;
  if (pressed == KeyCode::kEscape) {
    CloseInPlaceEditor(screen);
    LinearizerGrid(screen).SetFocus();
    return;
  }
  ModifyInPlace(screen);
  Grid& grid = LinearizerGrid(screen);
  const std::optional<KeyMove> move = MoveFor(pressed, OpenCell(EditState(screen)), grid.Rows() - 1);
  if (!move) {
    // The box stays closed; the keys go to the grid, which the box lay over.
    grid.SetFocus();
    return;
  }
  MakeLinearizerCellCurrent(grid, move->to);
  ScrollToward(grid, move->to, move->scroll);
  PlaceLinearizerEditor(screen, move->to);
}

void Lnr_OK_Click(ScreenState& screen) {
  ModifyInPlace(screen);
  CloseInPlaceEditor(screen);
}

void g2QyCfg_Tab_Click(ScreenState& screen, int /*previous_tab*/) { CloseInPlaceEditor(screen); }

void LnrFlexGrid_Scroll(ScreenState& screen) { CloseInPlaceEditor(screen); }

void ModifyInPlace(ScreenState& screen) {
  const CellEditState& state = EditState(screen);
  Grid& grid = LinearizerGrid(screen);
  TextBox& box = NewValueBox(screen);
  if (HasOpenCell(state) && MakeLinearizerCellCurrent(grid, OpenCell(state))) {
    if (box.DataChanged()) grid.SetText(box.Text());
    StoreCellInImage(screen, OpenCell(state), grid.Text());
  }
  screen.form().Get<Frame>("fraLnrChange").SetVisible(false);
  CloseInPlaceEditor(screen);
  screen.DataModified = true;
}

void WireInPlaceEditor(ScreenState& screen) {
  const Form& form = screen.form();
  NewValueBox(screen).OnKeyDown = [&screen](int& key_code, int shift) {
    txtLnrNewValue_KeyDown(screen, key_code, shift);
  };
  form.Get<CommandButton>("Lnr_OK").OnClick = [&screen](Cause cause) {
    if (!RefusedDuringTransfer(screen.app(), cause)) Lnr_OK_Click(screen);
  };
  screen.Tabs().OnClick = [&screen](int previous_tab, Cause) { g2QyCfg_Tab_Click(screen, previous_tab); };
  LinearizerGrid(screen).OnScroll = [&screen](Cause) { LnrFlexGrid_Scroll(screen); };
}

}  // namespace virdal
