#include "linearizer/linearizer_reset.h"

#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kGridColumns = 3;

void ClearImageTable(ConfigImage& image) {
  for (int group = 2; group <= 3; ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item) image.SetValue(group, item, "");
}

void SetVisible(const Form& form, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names)
    if (Control* control = form.FindControl(name)) control->SetVisible(visible);
}

// The linearizer grid in front of the sensor table grids, and the table tab's flags saying so.
void BringLinearizerForward(ScreenState& screen) {
  SetVisible(screen.form(), {"LnrFlexGrid"}, true);
  SetVisible(screen.form(), {"TCFlexGrid", "RTDFlexGrid"}, false);
  SetActiveTable(screen, ActiveTableKind::kLinearizer);
}

// The linearizer has a size only: the sensor tables' base, step and range fields go (the range
// list where the screen has one).
void ShowLinearizerFields(const Form& form) {
  SetVisible(form, {"txtStep", "txtBase", "lblStep", "lblBase", "lblStepUnit", "lblBaseUnit", "lblRange", "cmbRange"},
             false);
  SetVisible(form, {"txtSize", "lblSize"}, true);
}

void EmptyDataCell(Grid& grid, LinearizerCell cell, bool clear) {
  if (!MakeLinearizerCellCurrent(grid, cell)) return;
  if (clear) grid.SetText("");
  PaintCellNormal(grid);
}

// Rows 1 to `rows`: the label, then the two cells emptied in the normal colours.
void RelabelDataRows(Grid& grid, int rows, ResetLabels labels, bool clear) {
  const int first_label = labels == ResetLabels::kFromZero ? 0 : 1;
  for (int row = 1; row <= rows; ++row) {
    if (MakeLinearizerCellCurrent(grid, {row, 0})) grid.SetText(PointLabel(row - 1 + first_label));
    for (int col = 1; col < kGridColumns; ++col) EmptyDataCell(grid, {row, col}, clear);
  }
}

// Rows 0 to `rows`, header row and label column included, emptied; the data cells in the normal
// colours. A show writes the headers and labels again.
void EmptyWholeTable(Grid& grid, int rows) {
  for (int row = 0; row <= rows; ++row)
    for (int col = 0; col < kGridColumns; ++col) {
      if (!MakeLinearizerCellCurrent(grid, {row, col})) continue;
      grid.SetText("");
      if (row >= 1 && col >= 1) PaintCellNormal(grid);
    }
}

void ResetCellEditor(ScreenState& screen, Grid& grid) {
  const Form& form = screen.form();
  form.Get<TextBox>("txtLnrNewValue").SetText("");
  MakeLinearizerCellCurrent(grid, {1, 1});
  form.Get<TextBox>("txtLnrRow").SetText("1");
  form.Get<TextBox>("txtLnrCol").SetText("1");
  grid.SetTopRow(1);
}

}  // namespace

void ResetLinearizerGrid(ScreenState& screen, bool clear) {
  const LinearizerResetRule& rule = LinearizerProfileOf(screen.id()).reset;
  const Form& form = screen.form();
  CloseTableEditor(screen);
  if (rule.shared_table_area) BringLinearizerForward(screen);
  if (rule.clears_image && !screen.OpenInProgress) ClearImageTable(screen.Image);
  const int rows = LinearizerTableOf(screen).points;
  Grid& grid = LinearizerGrid(screen);
  if (rule.sizes_grid) {
    grid.SetRows(rows + 1);
    grid.SetCols(kGridColumns);
  }
  if (rule.labels == ResetLabels::kNone) {
    EmptyWholeTable(grid, rows);
  } else {
    RelabelDataRows(grid, rows, rule.labels, clear);
    if (rule.shared_table_area) ShowLinearizerFields(form);
    SetLinearizerGridHeaders(screen);
  }
  ResetCellEditor(screen, grid);
  if (rule.shared_table_area) {
    form.Get<TextBox>("txtStep").SetText("");
    form.Get<TextBox>("txtBase").SetText("");
  }
  if (rule.clears_size && clear) form.Get<TextBox>("txtSize").SetText("");
}

}  // namespace virdal
