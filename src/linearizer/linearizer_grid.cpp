/*
 * Shows the value image's linearizer in the grid, with the screen's profile deciding the table
 * size, the header texts, the row labels and whether units are cut. Showing a table writes the
 * headers, then passes each item through the one-item fill, which maps the address to a cell,
 * selects it, sets its text and resets its colours. The grid's current cell is shared state: the
 * text and paint calls act on it, so a cell must be selected first. The back colour doubles as the
 * record of a bad value, which CellIsInverted reads back.
 */
#include "linearizer/linearizer_grid.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/text/value_routines.h"
#include "files/definition_lookups.h"

namespace virdal {

namespace {

constexpr const char* kCheckLabelCaption = "-15.00% =< X(k),Y(k) =< 115.00%";

struct HeaderTexts {
  std::string k;
  std::string x;
  std::string y;
};

HeaderTexts ModeHeaders(const std::string& mode) {
  if (mode == "L") return {"  k", "  X(k)     %", "  Y(k)     %"};
  if (mode == "T") return {"  k", "  X(k)    ｰC", "  Y(k)    uV"};
  if (mode == "R") return {"  k", "  X(k)    ｰC", "  Y(k)   Ohm"};
  // Any other mode, "N" included, gets headers without units.
  return {"  k", "  X(k)", "  Y(k)"};
}

HeaderTexts HeaderTextsOf(const ScreenState& screen, LinearizerHeaders headers) {
  switch (headers) {
    case LinearizerHeaders::kShort:
      return {"k", "X(k)", "Y(k)"};
    case LinearizerHeaders::kPercent:
      return {"  k", "  X(k)        %", "  Y(k)        %"};
    case LinearizerHeaders::kPercentWide:
      return {"   k", "  X(k)        %", "  Y(k)        %"};
    case LinearizerHeaders::kInputOutput:
      return {"   k", "  Input(k)    %", "  Output(k)   %"};
    case LinearizerHeaders::kByMode:
      return ModeHeaders(GetLinearizerMode(screen));
  }
  // Reached only when no case above matches; the three header cells are then written empty.
  return {};
}

void WriteCell(Grid& grid, LinearizerCell cell, const std::string& text) {
  if (MakeLinearizerCellCurrent(grid, cell)) grid.SetText(text);
}

void WriteHeaders(ScreenState& screen, LinearizerHeaders headers) {
  const HeaderTexts texts = HeaderTextsOf(screen, headers);
  Grid& grid = LinearizerGrid(screen);
  WriteCell(grid, {0, 0}, texts.k);
  WriteCell(grid, {0, 1}, texts.x);
  WriteCell(grid, {0, 2}, texts.y);
}

bool IsX(LinearizerCell cell) { return cell.col == 1; }

void FillTable(ScreenState& screen, const LinearizerTable& table) {
  // The one-item fill also restores the normal colours, so refilling a table clears the marks of
  // an earlier check.
  for (const ItemAddress& item : TableItems(table)) FillLinearizerGrid(screen, item);
}

}  // namespace

Grid& LinearizerGrid(const ScreenState& screen) { return screen.form().Get<Grid>("LnrFlexGrid"); }

bool MakeLinearizerCellCurrent(Grid& grid, LinearizerCell cell) {
  // Row k holds point k, so 100 points need 101 rows. In a shorter grid the points beyond its end
  // are skipped, as callers write nothing after a false.
  if (cell.row < 0 || cell.row >= grid.Rows() || cell.col < 0 || cell.col >= grid.Cols()) return false;
  grid.SetRow(cell.row);
  grid.SetCol(cell.col);
  return true;
}

void PaintCellNormal(Grid& grid) {
  grid.SetCellBackColor(SysColor::kWindowBackground);
  grid.SetCellForeColor(SysColor::kWindowText);
}

void PaintCellInverted(Grid& grid) {
  // CellIsInverted recognises a bad value by this back colour, so the two must change together.
  grid.SetCellBackColor(SysColor::kDesktop);
  grid.SetCellForeColor(SysColor::kWindowBackground);
}

void PaintTableField(Control& field, bool invalid) {
  field.SetBackColor(invalid ? SysColor::kDesktop : SysColor::kWindowBackground);
  field.SetForeColor(invalid ? SysColor::kWindowBackground : SysColor::kWindowText);
}

bool CellIsInverted(const Grid& grid, LinearizerCell cell) {
  // Asks by coordinates, so the current cell need not be moved. The cell must exist: the bounds
  // are not tested here.
  return grid.CellBackColor(cell.row, cell.col) == SysColor::kDesktop;
}

LinearizerTable LinearizerTableOf(const ScreenState& screen) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  // Here the definition file name chooses between the two sizes; on other screens the 100-point
  // table wins whenever the profile has one.
  if (profile.points_by_model)
    return LinearizerTableOf(screen, IsHundredPointLinearizerModel(screen.DefFileName) ? 100 : 16);
  return LinearizerTableOf(screen, profile.hundred_points ? 100 : 16);
}

LinearizerTable LinearizerTableOf(const ScreenState& screen, int points) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  // Any count other than 100 selects the 16-point entry.
  const auto& table = points == 100 ? profile.hundred_points : profile.sixteen_points;
  if (!table) throw std::logic_error("no linearizer table of that size on this screen");
  return *table;
}

std::optional<int> LinearizerRowOfItem(const ScreenState& screen, ItemAddress item) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  // Screens without a table must leave here, because LinearizerTableOf would throw for them.
  if (!profile.sixteen_points && !profile.hundred_points) return std::nullopt;
  const std::vector<ItemAddress> items = TableItems(LinearizerTableOf(screen));
  // CellOfItem computes a row for any address, so membership is tested first: item 92 of group 1
  // would otherwise give row 17, past a 16-point table.
  const bool kept = std::ranges::any_of(
      items, [item](ItemAddress cell) { return cell.group == item.group && cell.item == item.item; });
  return kept ? std::optional<int>(CellOfItem(item).row) : std::nullopt;
}

void ShowLinearizerGrid(ScreenState& screen, int points) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  if (profile.display.show_sets_size_from_file) screen.form().Get<TextBox>("txtSize").SetText(screen.TableSizeText);
  // The short headers bypass SetLinearizerGridHeaders, so `lblCheck` is not set on this path.
  if (profile.display.show_writes_short_headers)
    WriteHeaders(screen, LinearizerHeaders::kShort);
  else
    SetLinearizerGridHeaders(screen);
  FillTable(screen, LinearizerTableOf(screen, points));
}

void SetLinearizerGridHeaders(ScreenState& screen) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  WriteHeaders(screen, profile.display.headers);
  if (profile.display.check_label) screen.form().Get<Label>("lblCheck").SetCaption(kCheckLabelCaption);
}

void FillLinearizerGrid(ScreenState& screen, ItemAddress item) {
  const LinearizerCell cell = CellOfItem(item);
  // The label goes first because writing it makes column 0 current; the value's cell is selected
  // afterwards, so the text and colours land there.
  if (IsX(cell) && LinearizerProfileOf(screen.id()).display.fill_writes_labels) SetLinearizerRowLabel(screen, cell.row);
  Grid& grid = LinearizerGrid(screen);
  if (!MakeLinearizerCellCurrent(grid, cell)) return;
  grid.SetText(LinearizerCellText(screen, item));
  PaintCellNormal(grid);
}

// A 16-point value always shows as stored. Where the screen shows the numeric part, only a number
// with a unit after it loses its unit: any other text shows whole, for the table check to mark, and
// is saved as it was read (cut to the number in front, "5;40" would become 5).
std::string LinearizerCellText(const ScreenState& screen, ItemAddress item) {
  const std::string& value = screen.Image.Value(item.group, item.item);
  const bool numeric = LinearizerProfileOf(screen.id()).display.cells_show_numeric_part && !IsSixteenPointItem(item);
  return numeric && IsNumericWithUnit(value) ? StripNonNumericTail(value) : value;
}

void FillLinearizerGrid(ScreenState& screen) { FillTable(screen, LinearizerTableOf(screen)); }

void SetLinearizerRowLabel(ScreenState& screen, int k) { WriteCell(LinearizerGrid(screen), {k, 0}, PointLabel(k)); }

void ShowLinearizerCell(ScreenState& screen, ItemAddress item) {
  const LinearizerCell cell = CellOfItem(item);
  // As in the fill, the label is written before the final selection, which would otherwise end on
  // column 0.
  if (IsX(cell) && LinearizerProfileOf(screen.id()).display.current_cell_writes_labels)
    SetLinearizerRowLabel(screen, cell.row);
  MakeLinearizerCellCurrent(LinearizerGrid(screen), cell);
}

std::string GetLinearizerMode(const ScreenState& screen) {
  const TextTable& types = screen.Definition.Option("$I10");
  const int row = FindOptionRow(types, screen.Image.Value(1, 10), 1);
  // The negative row of a failed search is caught before it can be used as a table index.
  return row < 0 ? "N" : types.Cell(row, 8);
}

}  // namespace virdal
