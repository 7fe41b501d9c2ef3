/*
 * Fills the table shown from a chosen CSV file. The click handler reads the lines, ImportFile
 * decides between sensor table and linearizer and has the whole file parsed, and one of three
 * Apply routines then changes the grid, the key boxes and the value image. The Apply routines do
 * no checking of their own: they rely on a file without an unreadable line and with no more rows
 * than the limit given to the parser. Old contents are cleared before new points go in, since a
 * shorter file would otherwise leave old points below its own.
 */
#include "table_files/csv_import.h"

#include <optional>
#include <string>
#include <vector>

#include "common/text/text_file.h"
#include "common/texts/messages.h"
#include "linearizer/cell_editor.h"
#include "linearizer/in_place_editor.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_reset.h"
#include "table_files/csv_dialogs.h"
#include "table_files/csv_file.h"
#include "table_files/csv_profile.h"
#include "tables/table_tab_buttons.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

// A key names its target without saying which kind of control it is, so both kinds are tried; a
// target the form lacks is passed over.
void SetKeyTarget(ScreenState& screen, const CsvKey& key, const std::string& value) {
  if (auto* box = screen.form().Find<TextBox>(key.target)) box->SetText(value);
  if (auto* combo = screen.form().Find<ComboBox>(key.target)) combo->SetText(value);
}

void SetKeyTargets(ScreenState& screen, const CsvTableFile& file) {
  // The keys come in file order, so when one is repeated its last value stays.
  for (const auto& [key, value] : file.keys) SetKeyTarget(screen, *key, value);
}

void WriteCell(Grid& grid, int row, int col, const std::string& text) {
  // SetText and PaintCellNormal name no cell and work on the current one, so a cell that cannot be
  // made current has to be skipped, or the text would land in another.
  if (!MakeLinearizerCellCurrent(grid, {row, col})) return;
  grid.SetText(text);
  PaintCellNormal(grid);
}

// The points of the old table leave the value image, so that none outlives the import unseen.
void EmptyTableItems(ScreenState& screen, const CsvRule& rule) {
  if (!rule.stores_in_image) return;
  for (const ItemAddress& item : TableItems(LinearizerTableOf(screen))) screen.Image.SetValue(item.group, item.item, "");
}

void StorePoint(ScreenState& screen, const CsvRule& rule, int row, const CsvPoint& point) {
  if (!rule.stores_in_image) return;
  const LinearizerLayout layout = LinearizerTableOf(screen).layout;
  // X and Y alternate in the running index, which counts from 0: row 1 has 0 and 1, row 3 has 4
  // and 5.
  const ItemAddress x_item = ItemAtRunningIndex(layout, 2 * (row - 1));
  const ItemAddress y_item = ItemAtRunningIndex(layout, 2 * (row - 1) + 1);
  screen.Image.SetValue(x_item.group, x_item.item, point.x);
  screen.Image.SetValue(y_item.group, y_item.item, point.y);
}

bool IsSensorTableShown(ScreenState& screen) {
  const bool shared_area = LinearizerProfileOf(screen.id()).reset.shared_table_area;
  // The tab is asked only on screens with a shared area; the others always show the linearizer.
  return shared_area && TakeTableOfTab(screen) != ActiveTableKind::kLinearizer;
}

SensorKind ShownSensorKind(const ScreenState& screen) {
  return screen.ActiveTable == ActiveTableKind::kUserTc ? SensorKind::kThermocouple : SensorKind::kRtd;
}

int LinearizerRows(const ScreenState& screen, const CsvRule& rule) {
  // A rule with 0 rows leaves the limit to the table of the chosen model.
  return rule.rows ? rule.rows : LinearizerTableOf(screen).points;
}

// The line reader's screens: a new table, its header row where the screen writes it, then the
// points into the value image and, unless the screen refills the grid from there, the grid.
void ApplyLines(ScreenState& screen, const CsvRule& rule, const CsvTableFile& file) {
  ResetLinearizerGrid(screen);
  // Has to come before the loop, as clearing the items after StorePoint would blank the new
  // points.
  EmptyTableItems(screen, rule);
  if (rule.writes_header_row) SetLinearizerGridHeaders(screen);
  Grid& grid = LinearizerGrid(screen);
  for (int row = 1; row <= static_cast<int>(file.rows.size()); ++row) {
    const CsvPoint& point = file.rows[row - 1];
    StorePoint(screen, rule, row, point);
    // Such a rule must also have stores_in_image set; StorePoint does nothing without it and the
    // points would reach neither place.
    if (rule.grid_from_image) continue;
    WriteCell(grid, row, 0, PointLabel(row));
    WriteCell(grid, row, 1, point.x);
    WriteCell(grid, row, 2, point.y);
  }
  // Done once after the loop, when the last point is in the image.
  if (rule.grid_from_image) RefreshLinearizerGrid(screen);
}

// The size a record reader's screen shows: the number of points where it counts them, else the
// size line's value; a file without one leaves the size empty, as a new table has it, so that the
// check asks for it instead of a size of the table shown before.
void SetImportedSize(ScreenState& screen, const CsvRule& rule, const CsvTableFile& file) {
  auto* size = screen.form().Find<TextBox>("txtSize");
  // A rule without keys leaves the size box, if there is one, untouched.
  if (!size || rule.keys.empty()) return;
  if (rule.size_from_count) {
    size->SetText(std::to_string(file.rows.size()));
    return;
  }
  std::string value;
  for (const auto& [key, text] : file.keys)
    if (std::string_view(key->prefix) == "Siz") value = text;
  size->SetText(value);
}

void EmptyLinearizerTable(ScreenState& screen, const CsvRule& rule) {
  if (!rule.clears_columns_only) {
    ResetLinearizerGrid(screen);
    return;
  }
  Grid& grid = LinearizerGrid(screen);
  // Row 0 and column 0 keep their headings and labels. The loop runs on the rule's own row count,
  // so a rule with clears_columns_only must name its rows; with 0 nothing would be emptied.
  for (int row = 1; row <= rule.rows; ++row)
    for (int col : {1, 2}) WriteCell(grid, row, col, "");
}

void ApplyRecords(ScreenState& screen, const CsvRule& rule, const CsvTableFile& file) {
  SetKeyTargets(screen, file);
  EmptyLinearizerTable(screen, rule);
  EmptyTableItems(screen, rule);
  Grid& grid = LinearizerGrid(screen);
  for (int row = 1; row <= static_cast<int>(file.rows.size()); ++row) {
    const CsvPoint& point = file.rows[row - 1];
    WriteCell(grid, row, 1, point.x);
    WriteCell(grid, row, 2, point.y);
    StorePoint(screen, rule, row, point);
  }
  // Comes after SetKeyTargets, whose size it replaces: a file with "Size,20" and 12 points ends up
  // showing 12 where the rule counts the points.
  SetImportedSize(screen, rule, file);
}

void ApplySensorTable(ScreenState& screen, const CsvTableFile& file) {
  const SensorKind kind = ShownSensorKind(screen);
  SetKeyTargets(screen, file);
  LayoutUserTableGrid(screen, kind, true);
  Grid& grid = screen.form().Get<Grid>(std::string(UserTableGridName(kind)));
  for (int row = 1; row <= static_cast<int>(file.rows.size()); ++row) WriteCell(grid, row, 1, file.rows[row - 1].x);
}

void ImportFile(ScreenState& screen, const CsvRule& rule, const std::vector<std::string>& lines) {
  const bool sensor = IsSensorTableShown(screen);
  // The limit is settled before parsing, because the parser stops at it and the message about
  // further lines names it.
  const int rows = sensor ? UserTablePoints(screen) : LinearizerRows(screen, rule);
  const CsvTableFile file =
      sensor ? ReadSensorTableFile(lines, rule, rows) : ReadLinearizerFile(lines, rule, rows);
  MessageBoxHost& messages = screen.app().messages();
  if (file.unreadable_line) {
    MsgTableFileLineUnreadable(messages, *file.unreadable_line, sensor);
    return;
  }
  if (sensor)
    ApplySensorTable(screen, file);
  else if (rule.reader == CsvReader::kLines)
    ApplyLines(screen, rule, file);
  else
    ApplyRecords(screen, rule, file);
  if (file.first_line_beyond) MsgTableFileRowsBeyondTable(messages, *file.first_line_beyond, rows, sensor);
}

}  // namespace

void AbandonUnstoredTableEdit(ScreenState& screen) {
  if (!CsvRuleOf(screen.id()).clears_columns_only) return;
  cmdLnrChangeCancel_Click(screen);
  if (LinearizerProfileOf(screen.id()).edits_in_place) CloseInPlaceEditor(screen);
}

void cmd_csvFileOpen_Click(ScreenState& screen) {
  const CsvRule& rule = CsvRuleOf(screen.id());
  AbandonUnstoredTableEdit(screen);
  const std::string path = AskCsvOpenPath(screen);
  if (path.empty()) return;
  const std::optional<std::vector<std::string>> lines = ReadTextFileLines(path, TextFileCode::kUtf8OrCp932);
  // Only a failed read ends here. A file that was read but holds no lines goes on and is imported
  // as a table without points.
  if (!lines) {
    MsgLinearizerFileNotFound(screen.app().messages());
    return;
  }
  ImportFile(screen, rule, *lines);
}

}  // namespace virdal
