/*
 * Opens a clicked grid cell for typing, then writes or drops the text and gives the cell its
 * colours back. Each table keeps its own open cell in TableEdit, while EditGrid and
 * EditCellInvalid are shared and describe the cell opened last. Clicks and buttons pass the
 * transfer guard first, then go to the frame's routines or, on a screen that edits in place, to
 * the in-place editor. Text and colour calls act on the grid's current cell, so the code makes the
 * wanted cell current before using them.
 */
#include "linearizer/cell_editor.h"

#include <string>

#include "common/texts/messages.h"
#include "files/busy_guard.h"
#include "linearizer/in_place_editor.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

// The kNone kind leads to the linearizer grid as well, so GridOf can be called with it.
const char* GridName(ActiveTableKind table) {
  switch (table) {
    case ActiveTableKind::kUserTc:
      return "TCFlexGrid";
    case ActiveTableKind::kUserRtd:
      return "RTDFlexGrid";
    case ActiveTableKind::kNone:
    case ActiveTableKind::kLinearizer:
      break;
  }
  return "LnrFlexGrid";
}

Grid& GridOf(const ScreenState& screen, ActiveTableKind table) { return screen.form().Get<Grid>(GridName(table)); }

bool EditsInPlace(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).edits_in_place; }

// The colours of a cell open in the editor.
void PaintCellOpen(Grid& grid) {
  grid.SetCellBackColor(SysColor::kWindowText);
  grid.SetCellForeColor(SysColor::kWindowBackground);
}

// The colours a cell had when it was opened: inverted when the check had found it bad.
void PaintCellAsOpened(Grid& grid, bool invalid) {
  if (invalid)
    PaintCellInverted(grid);
  else
    PaintCellNormal(grid);
}

void ShowCellPosition(const ScreenState& screen, const std::string& row, const std::string& col) {
  screen.form().Get<TextBox>("txtLnrRow").SetText(row);
  screen.form().Get<TextBox>("txtLnrCol").SetText(col);
}

Frame& EditorFrame(const ScreenState& screen) { return screen.form().Get<Frame>("fraLnrChange"); }

// A pending edit of the cell opened before: the user says whether it is stored.
void OfferUnstoredEdit(ScreenState& screen, Grid& grid, const CellEditState& state) {
  // A hidden frame means that the last edit was already stored or cancelled, so nothing is
  // pending.
  if (!EditorFrame(screen).Visible()) return;
  MakeLinearizerCellCurrent(grid, OpenCell(state));
  // Text equal to the cell's own is no edit and raises no question. After any answer but yes, the
  // typed text is lost when the caller fills the box from the clicked cell.
  if (NewValueBox(screen).Text() == grid.TextMatrix(state.EditRow, state.EditCol)) return;
  if (AskModifyPreviousCell(screen.app().messages()) == MsgAnswer::kYes) cmdLnrChangeOK_Click(screen);
}

void OpenCellInFrame(ScreenState& screen, ActiveTableKind table) {
  TableEditState& edit = screen.TableEdit;
  CellEditState& state = edit.Of(table);
  Grid& grid = GridOf(screen, table);
  // Copied before anything else, because offering the old edit and repainting the old cell both
  // move the grid's current cell.
  const LinearizerCell clicked{grid.Row(), grid.Col()};
  OfferUnstoredEdit(screen, grid, state);
  // The cell opened before still has the editor's colours unless a check has repainted it since.
  // If its edit was just stored, ModifyInFrame has cleared EditCellInvalid, so it is painted
  // normal here.
  if (HasOpenCell(state) && !state.CheckRepainted && MakeLinearizerCellCurrent(grid, OpenCell(state)))
    PaintCellAsOpened(grid, edit.EditCellInvalid);
  MakeLinearizerCellCurrent(grid, clicked);
  // Read after the old cell is repainted and before the new one is coloured. When the same cell is
  // clicked twice, this sees its restored colours and not those of the editor.
  edit.EditCellInvalid = CellIsInverted(grid, clicked);
  PaintCellOpen(grid);
  EditorFrame(screen).SetVisible(true);
  TextBox& box = NewValueBox(screen);
  box.SetText(grid.Text());
  box.SetFocus();
  ShowCellPosition(screen, std::to_string(clicked.row), std::to_string(clicked.col));
  // Replaced only now, since the steps above still needed the previous open cell.
  state = {.EditRow = clicked.row, .EditCol = clicked.col, .CheckRepainted = false};
  edit.EditGrid = table;
}

void ModifyInFrame(ScreenState& screen) {
  TableEditState& edit = screen.TableEdit;
  const CellEditState& state = edit.Of(edit.EditGrid);
  Grid& grid = GridOf(screen, edit.EditGrid);
  // Moves the grid back to the open cell, as the current cell may have changed since the click.
  // When false, neither the grid nor the value image is written, but the frame still closes.
  const bool writes = HasOpenCell(state) && MakeLinearizerCellCurrent(grid, OpenCell(state));
  if (writes) grid.SetText(NewValueBox(screen).Text());
  EditorFrame(screen).SetVisible(false);
  // Painted normal even if it was inverted when opened: the new text has not been judged yet, and
  // the old verdict no longer applies to it.
  if (writes) PaintCellNormal(grid);
  edit.EditCellInvalid = false;
  ShowCellPosition(screen, "", "");
  // Only the linearizer grid has items in the value image; text typed into a sensor table stays in
  // its grid.
  if (writes && edit.EditGrid == ActiveTableKind::kLinearizer) StoreCellInImage(screen, OpenCell(state), grid.Text());
  screen.DataModified = true;
}

// MODIFY or CANCEL pressed, which the user cannot while a transfer runs: the editor closes, and the
// grid it was opened on takes the keys again.
void CloseEditor(ScreenState& screen, Cause cause, void (*close)(ScreenState&)) {
  if (RefusedDuringTransfer(screen.app(), cause)) return;
  close(screen);
  GridOf(screen, screen.TableEdit.EditGrid).SetFocus();
}

// A refused click leaves the grid's current cell where the transfer put it.
void WireGridClick(ScreenState& screen, ActiveTableKind table, void (*handler)(ScreenState&)) {
  Grid* grid = screen.form().Find<Grid>(GridName(table));
  if (!grid) return;
  grid->OnClick = [&screen, grid, handler](Cause cause) {
    // The click has already moved the current cell when the handler runs, so a refusal has to
    // restore the row and column from before it.
    const auto put_back = [grid] {
      grid->SetRow(grid->RowBeforeClick());
      grid->SetCol(grid->ColBeforeClick());
    };
    if (!RefusedDuringTransfer(screen.app(), cause, put_back)) handler(screen);
  };
}

}  // namespace

TextBox& NewValueBox(const ScreenState& screen) { return screen.form().Get<TextBox>("txtLnrNewValue"); }

// Row 0 holds headers and column 0 labels, neither of which is edited, so a zero in either field
// can stand for no open cell.
bool HasOpenCell(const CellEditState& state) { return state.EditRow != 0 && state.EditCol != 0; }

LinearizerCell OpenCell(const CellEditState& state) { return {state.EditRow, state.EditCol}; }

void StoreCellInImage(ScreenState& screen, LinearizerCell cell, const std::string& text) {
  const LinearizerTable table = LinearizerTableOf(screen);
  // A grid-only layout has no items to store into, and a row beyond the table's points has no item
  // of its own; such text remains in the grid alone.
  if (table.layout == LinearizerLayout::kGridOnly || cell.row > table.points) return;
  const ItemAddress item = ItemOfCell(table.layout, cell);
  screen.Image.SetValue(item.group, item.item, text);
}

void LnrFlexGrid_Click(ScreenState& screen) {
  if (EditsInPlace(screen))
    InPlaceGrid_Click(screen);
  else
    OpenCellInFrame(screen, ActiveTableKind::kLinearizer);
}

void TCFlexGrid_Click(ScreenState& screen) { OpenCellInFrame(screen, ActiveTableKind::kUserTc); }

void RTDFlexGrid_Click(ScreenState& screen) { OpenCellInFrame(screen, ActiveTableKind::kUserRtd); }

void cmdLnrChangeOK_Click(ScreenState& screen) {
  if (EditsInPlace(screen))
    ModifyInPlace(screen);
  else
    ModifyInFrame(screen);
}

// The cell stays recorded as open, with EditCellInvalid unchanged, so a later click may repaint it
// in the same colours. Forgetting it altogether is left to CloseTableEditor.
void cmdLnrChangeCancel_Click(ScreenState& screen) {
  TableEditState& edit = screen.TableEdit;
  const CellEditState& state = edit.Of(edit.EditGrid);
  NewValueBox(screen).SetText("");
  EditorFrame(screen).SetVisible(false);
  Grid& grid = GridOf(screen, edit.EditGrid);
  if (HasOpenCell(state) && MakeLinearizerCellCurrent(grid, OpenCell(state)))
    PaintCellAsOpened(grid, edit.EditCellInvalid);
  ShowCellPosition(screen, "", "");
}

void CloseTableEditor(ScreenState& screen) {
  const Frame* frame = screen.form().Find<Frame>("fraLnrChange");
  if (frame && frame->Visible()) cmdLnrChangeCancel_Click(screen);
  if (EditsInPlace(screen)) CloseInPlaceEditor(screen);
  // Cleared last, because cancelling needs the recorded grid, cell and colour state to restore the
  // cell.
  screen.TableEdit = {};
}

void SetActiveTable(ScreenState& screen, ActiveTableKind table) {
  // Choosing the table already active leaves its edit open. On a real change the cancel works
  // through EditGrid, so it reaches the grid the editor was opened on whatever ActiveTable says.
  if (screen.ActiveTable != table && EditorFrame(screen).Visible()) cmdLnrChangeCancel_Click(screen);
  screen.ActiveTable = table;
}

void WireLinearizerEditor(ScreenState& screen) {
  // A negative tab marks a screen without a linearizer. It has to leave here, since the buttons
  // below are fetched with Get, which expects them to exist; the grids are looked up with Find and
  // may be absent.
  if (LinearizerProfileOf(screen.id()).tab < 0) return;
  WireGridClick(screen, ActiveTableKind::kLinearizer, LnrFlexGrid_Click);
  WireGridClick(screen, ActiveTableKind::kUserTc, TCFlexGrid_Click);
  WireGridClick(screen, ActiveTableKind::kUserRtd, RTDFlexGrid_Click);
  const Form& form = screen.form();
  form.Get<CommandButton>("cmdLnrChangeOK").OnClick = [&screen](Cause cause) {
    CloseEditor(screen, cause, cmdLnrChangeOK_Click);
  };
  form.Get<CommandButton>("cmdLnrChangeCancel").OnClick = [&screen](Cause cause) {
    CloseEditor(screen, cause, cmdLnrChangeCancel_Click);
  };
  // Returns before the Escape handler below, so the value box keeps the key handling that
  // WireInPlaceEditor gives it.
  if (EditsInPlace(screen)) {
    WireInPlaceEditor(screen);
    return;
  }
  // Escape in the value box is CANCEL.
  NewValueBox(screen).OnKeyDown = [&screen](int& key_code, int /*shift*/) {
    if (key_code != KeyCode::kEscape) return;
    // The code is passed by reference; zeroing it means that whatever reads it after this handler
    // no longer sees Escape.
    key_code = 0;
    // Passing Cause::User puts the key under the same refusal during a transfer as a press of the
    // button.
    CloseEditor(screen, Cause::User, cmdLnrChangeCancel_Click);
  };
}

}  // namespace virdal
