/*
 * Prepares the shared table tab for a user thermocouple or RTD table. The layout brings the kind's
 * grid forward, makes that kind the active table, sizes and labels the grid, then sets the fields,
 * one value image entry and the headers. Cells are written and painted through the grid's current
 * cell, so each change must directly follow the move to its cell. The colour reset can run on its
 * own and touches no text.
 */
#include "tables/user_table_grid.h"

#include <algorithm>
#include <string>

#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"
#include "platform/controls.h"
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

constexpr int kGridColumns = 2;
constexpr int kPointColumn = 1;
// The value image's entry that every layout sets, as the device's tables expect it.
constexpr int kTableGroup = 2;
constexpr int kTableItem = 0;
constexpr const char* kTableImageValue = "0.00";

ActiveTableKind ActiveKindOf(SensorKind kind) {
  return kind == SensorKind::kThermocouple ? ActiveTableKind::kUserTc : ActiveTableKind::kUserRtd;
}

// A control the form lacks is skipped, so one list of names serves screens with different fields.
void SetVisible(const Form& form, std::string_view name, bool visible) {
  if (Control* control = form.FindControl(std::string(name))) control->SetVisible(visible);
}

Grid& GridOf(const ScreenState& screen, SensorKind kind) {
  return screen.form().Get<Grid>(std::string(UserTableGridName(kind)));
}

// The table's grid in front, the others hidden, and the table tab saying so.
void BringGridForward(ScreenState& screen, SensorKind kind) {
  const Form& form = screen.form();
  // The linearizer's grid is hidden for both kinds, and the two sensor grids are set from opposite
  // tests, so one of them is shown and the other hidden.
  SetVisible(form, "LnrFlexGrid", false);
  SetVisible(form, UserTableGridName(SensorKind::kRtd), kind == SensorKind::kRtd);
  SetVisible(form, UserTableGridName(SensorKind::kThermocouple), kind == SensorKind::kThermocouple);
  SetActiveTable(screen, ActiveKindOf(kind));
}

void LabelAndPaintRows(Grid& grid, int first_label, bool clear_points) {
  for (int row = 1; row < grid.Rows(); ++row) {
    // Row 0 is the header, so row 1 takes `first_label` itself: with a first label of 0, row 5 is
    // labelled for point 4.
    if (MakeLinearizerCellCurrent(grid, {row, 0})) grid.SetText(PointLabel(row - 1 + first_label));
    if (!MakeLinearizerCellCurrent(grid, {row, kPointColumn})) continue;
    if (clear_points) grid.SetText("");
    // The normal colour is restored even when the points are kept, which removes the marks of an
    // earlier check.
    PaintCellNormal(grid);
  }
}

// A sensor table has a base, a step and a size; the universal screen's RTD table also a range.
void ShowTableFields(const Form& form, SensorKind kind) {
  for (const char* name :
       {"txtStep", "txtBase", "txtSize", "lblStep", "lblBase", "lblSize", "lblStepUnit", "lblBaseUnit"})
    SetVisible(form, name, true);
  for (const char* name : {"lblRange", "cmbRange"}) SetVisible(form, name, kind == SensorKind::kRtd);
}

void SetHeaders(ScreenState& screen, Grid& grid, const UserTableLook& look) {
  if (MakeLinearizerCellCurrent(grid, {0, 0})) grid.SetText("  k");
  if (MakeLinearizerCellCurrent(grid, {0, kPointColumn})) grid.SetText(std::string(look.point_header));
  // An empty caption leaves the label with the text it already has.
  if (look.check_caption.empty()) return;
  if (auto* label = screen.form().Find<Label>("lblCheck")) label->SetCaption(std::string(look.check_caption));
}

}  // namespace

int UserTablePoints(const ScreenState& screen) {
  const TableTabLayout* layout = TableTabLayoutOf(screen.id());
  // With 0 points the layout leaves only the header row, and the row loops do nothing.
  return layout ? layout->sensor_points : 0;
}

void LayoutUserTableGrid(ScreenState& screen, SensorKind kind, bool clear_points) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  BringGridForward(screen, kind);
  Grid& grid = GridOf(screen, kind);
  // One row more than the points, for the header. This must come before the labelling, which runs
  // to the grid's own row count.
  grid.SetRows(UserTablePoints(screen) + 1);
  grid.SetCols(kGridColumns);
  LabelAndPaintRows(grid, profile->first_label, clear_points);
  ShowTableFields(screen.form(), kind);
  screen.Image.SetValue(kTableGroup, kTableItem, kTableImageValue);
  SetHeaders(screen, grid, UserTableLookOf(*profile, kind));
}

void ResetUserTableColours(ScreenState& screen, SensorKind kind) {
  Grid& grid = GridOf(screen, kind);
  // The grid may have fewer rows than the screen's points: with 100 points and 51 rows, the last
  // row painted is 50.
  const int last_row = std::min(UserTablePoints(screen), grid.Rows() - 1);
  for (int row = 1; row <= last_row; ++row)
    if (MakeLinearizerCellCurrent(grid, {row, kPointColumn})) PaintCellNormal(grid);
}

}  // namespace virdal
