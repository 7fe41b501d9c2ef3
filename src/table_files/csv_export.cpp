/*
 * Builds the text of a table file from what the grid and the text boxes show and writes it to the
 * path chosen in the save dialog. The click handler settles the path and its name first and
 * gathers the lines only then. On screens where the linearizer shares its area with the sensor
 * tables, the tab decides which of the two line builders runs; the linearizer's lines then follow
 * the layout in the screen's rule.
 */
#include "table_files/csv_export.h"

#include <string>
#include <system_error>

#include "common/text/cp932.h"
#include "files/file_error_box.h"
#include "files/save_file_name.h"
#include "linearizer/linearizer_grid.h"
#include "platform/message_box.h"
#include "table_files/csv_dialogs.h"
#include "table_files/csv_import.h"
#include "table_files/csv_profile.h"
#include "tables/table_tab_buttons.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

constexpr char kLineEnd[] = "\r\n";
const std::string kSaveTitle = "csvファイル保存";

void AddLine(std::string& text, const std::string& line) { text += line + kLineEnd; }

std::string FieldText(const ScreenState& screen, const char* name) {
  return screen.form().Get<TextBox>(name).Text();
}

// The rows from row 1 whose X is not empty, up to the first that is.
int FilledRows(const Grid& grid, int rows) {
  // Row 0 is not counted. With X filled in rows 1, 2 and 4 the result is 2, so row 4 is not
  // exported.
  int filled = 0;
  while (filled < rows && !grid.TextMatrix(filled + 1, 1).empty()) ++filled;
  return filled;
}

// An empty row becomes a line holding a single comma, which the import drops again at the end of a
// file.
void AddPointLines(std::string& text, const Grid& grid, int rows) {
  for (int row = 1; row <= rows; ++row) AddLine(text, grid.TextMatrix(row, 1) + "," + grid.TextMatrix(row, 2));
}

std::string LinearizerLines(const ScreenState& screen, const CsvRule& rule) {
  const Grid& grid = LinearizerGrid(screen);
  std::string text;
  switch (rule.export_layout) {
    case CsvExport::kToFirstEmptyX:
      AddPointLines(text, grid, FilledRows(grid, rule.export_rows));
      break;
    case CsvExport::kCountedSize: {
      // Counted before any line is added, as the size line comes first: five points give "Size, 5
      // ", with a blank on both sides of the number.
      const int filled = FilledRows(grid, rule.export_rows);
      AddLine(text, "Size, " + std::to_string(filled) + " ");
      AddPointLines(text, grid, filled);
      break;
    }
    case CsvExport::kSizeBoxThenAllRows:
      // The size is the text of the box as it stands; it is not compared with the rows written
      // below it.
      AddLine(text, "Size," + FieldText(screen, "txtSize"));
      AddPointLines(text, grid, rule.export_rows);
      break;
    case CsvExport::kAllRows:
      AddPointLines(text, grid, rule.export_rows);
      break;
    case CsvExport::kNone:
      break;
  }
  return text;
}

// Three key lines, then the value of every row of the table shown, one per line.
std::string SensorTableLines(const ScreenState& screen) {
  std::string text;
  AddLine(text, "Base," + FieldText(screen, "txtBase"));
  AddLine(text, "Step," + FieldText(screen, "txtStep"));
  AddLine(text, "Size," + FieldText(screen, "txtSize"));
  // Any table but the user TC one is taken as RTD, so the caller must have sorted out the
  // linearizer before.
  const SensorKind kind = screen.ActiveTable == ActiveTableKind::kUserTc ? SensorKind::kThermocouple : SensorKind::kRtd;
  const Grid& grid = screen.form().Get<Grid>(std::string(UserTableGridName(kind)));
  for (int row = 1; row <= UserTablePoints(screen); ++row) AddLine(text, grid.TextMatrix(row, 1));
  return text;
}

std::string CsvFileText(ScreenState& screen, const CsvRule& rule) {
  const bool shared_area = LinearizerProfileOf(screen.id()).reset.shared_table_area;
  if (shared_area && TakeTableOfTab(screen) != ActiveTableKind::kLinearizer) return SensorTableLines(screen);
  return LinearizerLines(screen, rule);
}

}  // namespace

void cmd_csvFileSave_Click(ScreenState& screen, const ChunkWriter& write) {
  const CsvRule& rule = CsvRuleOf(screen.id());
  AbandonUnstoredTableEdit(screen);
  // The result must be tested before the path: a cancel leaves CsvSavePath as the last save set
  // it, and going on would write over that earlier file.
  if (!AskCsvSavePath(screen) || screen.CsvSavePath.empty()) return;
  if (!AcceptSaveFileName(screen.app().messages(), screen.CsvSavePath, kSaveTitle)) return;
  const std::error_code error =
      WriteFileAtomically(screen.CsvSavePath, Utf8ToCp932(CsvFileText(screen, rule)), write);
  if (error) MsgFileWriteError(screen.app().messages(), screen.CsvSavePath, error, MsgStyle::kOk, kSaveTitle);
}

}  // namespace virdal
