/*
 * Imports a table from a chosen CSV file into the grid and, where the screen's CsvRule asks for
 * it, into the value image. cmd_csvFileOpen_Click opens the file and hands it to one of two
 * readers: ImportLines takes one point per line, ImportRecords takes pairs of fields after any
 * leading key records. Both share the application's text reader, whose position moves with each
 * read, so the order of reads matters. The old table is emptied only once the file is open, so a
 * cancelled dialog or a file that cannot be opened leaves its stored points alone.
 */
#include "linearizer/csv_import.h"

#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "common/text/text_reader.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "linearizer/cell_editor.h"
#include "linearizer/csv_dialogs.h"
#include "linearizer/csv_profile.h"
#include "linearizer/in_place_editor.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_reset.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

// Two fields of the record reader: a key and its value, X and Y, or two sensor values.
struct CsvRecord {
  std::string first;
  std::string second;
};

// Nothing when the file ends before the record is whole.
std::optional<CsvRecord> ReadRecord(TextReaderState& reader) {
  // A field left without a partner at the end of the file is dropped: the fields 1, 2, 3 give the
  // record 1, 2 and then nothing.
  std::optional<std::string> first = ReadTextField(reader, kTableFileNumber);
  std::optional<std::string> second = first ? ReadTextField(reader, kTableFileNumber) : std::nullopt;
  if (!second) return std::nullopt;
  return CsvRecord{std::move(*first), std::move(*second)};
}

// The key of the record among the screen's keys, compared on its first three letters.
const CsvKey* KeyOf(const CsvRule& rule, const CsvRecord& record) {
  std::string name = record.first;
  const std::size_t last = name.find_last_not_of(' ');
  // Trailing blanks go first. A name of blanks alone becomes empty here, leaving the next line
  // nothing to remove, and then matches no three-letter key.
  name.erase(last == std::string::npos ? 0 : last + 1);
  name.erase(0, name.find_first_not_of(' '));
  for (const CsvKey& key : rule.keys)
    if (name.compare(0, 3, key.prefix) == 0) return &key;
  return nullptr;
}

void SetKeyTarget(ScreenState& screen, const CsvKey& key, const std::string& value) {
  // The target may be either kind of control, so both are tried; a name found as neither is passed
  // over and its value ignored.
  if (auto* box = screen.form().Find<TextBox>(key.target)) box->SetText(value);
  if (auto* combo = screen.form().Find<ComboBox>(key.target)) combo->SetText(value);
}

// Takes the key records at the file's start into their fields; the first other record, if any.
std::optional<CsvRecord> ReadKeyRecords(ScreenState& screen, const CsvRule& rule, TextReaderState& reader) {
  // The record that ends the loop has already been taken from the file, so it is returned and must
  // be used as the first point, or that point would be lost.
  std::optional<CsvRecord> record = ReadRecord(reader);
  while (record) {
    const CsvKey* key = KeyOf(rule, *record);
    if (!key) break;
    SetKeyTarget(screen, *key, record->second);
    record = ReadRecord(reader);
  }
  return record;
}

void WriteCell(Grid& grid, int row, int col, const std::string& text) {
  // Text for a cell that cannot be made current is dropped, so that it does not land in whichever
  // cell is current. Normal colours remove a mark left by an earlier check.
  if (!MakeLinearizerCellCurrent(grid, {row, col})) return;
  grid.SetText(text);
  PaintCellNormal(grid);
}

// The points of the old table leave the value image, so that none outlives the import unseen.
void EmptyTableItems(ScreenState& screen, const CsvRule& rule) {
  if (!rule.stores_in_image) return;
  for (const ItemAddress& item : TableItems(LinearizerTableOf(screen))) screen.Image.SetValue(item.group, item.item, "");
}

void StorePoint(ScreenState& screen, const CsvRule& rule, int row, const std::string& x, const std::string& y) {
  if (!rule.stores_in_image) return;
  const LinearizerLayout layout = LinearizerTableOf(screen).layout;
  // X and Y alternate in the running index, which starts at zero: row 1 takes indexes 0 and 1, row
  // 3 takes 4 and 5.
  const ItemAddress x_item = ItemAtRunningIndex(layout, 2 * (row - 1));
  const ItemAddress y_item = ItemAtRunningIndex(layout, 2 * (row - 1) + 1);
  screen.Image.SetValue(x_item.group, x_item.item, x);
  screen.Image.SetValue(y_item.group, y_item.item, y);
}

void ImportLines(ScreenState& screen, const CsvRule& rule, TextReaderState& reader) {
  ResetLinearizerGrid(screen);
  EmptyTableItems(screen, rule);
  if (!rule.keys.empty()) {
    // The reader's state is copied before a trial read. If the first record is no key, putting the
    // copy back lets the loop read that text again as a point; a key record stays consumed, and
    // its value is not used here.
    const TextInputFile start = reader.OpenInputs.at(kTableFileNumber);
    const std::optional<CsvRecord> first = ReadRecord(reader);
    if (!first || !KeyOf(rule, *first)) reader.OpenInputs.at(kTableFileNumber) = start;
  }
  // A rule with zero rows takes the number of points from the screen's own table.
  const int rows = rule.rows ? rule.rows : LinearizerTableOf(screen).points;
  // Row 0 takes no line from the file and at most writes the headers, so up to `rows` lines are
  // read, and an empty file stops before any point.
  for (int row = 0; row <= rows; ++row) {
    ReadLinearizerCsvRows(screen, kTableFileNumber, row);
    if (IsEndOfTextInput(reader, kTableFileNumber)) break;
  }
  // On these screens the lines went only into the value image, so the grid is filled from it once
  // at the end.
  if (rule.grid_from_image) RefreshLinearizerGrid(screen);
}

// A later point of the screens that show their points with two decimals; text that is no number
// stays as it is.
std::string TwoDecimalsIfNumeric(const std::string& text) {
  return IsNumeric(text) ? FormatTwoDecimals(LeadingNumber(text)) : text;
}

// Decides whether an empty X closes the table. With kEndsAfterFirst it does so only once a point
// is loaded, so empty records ahead of the first point do not stop the import; under any rule but
// these two, it ends nothing.
bool EndsAt(const CsvRule& rule, const CsvRecord& point, int loaded) {
  if (!point.first.empty()) return false;
  return rule.empty_x == EmptyXRule::kEnds || (rule.empty_x == EmptyXRule::kEndsAfterFirst && loaded > 0);
}

void EmptyLinearizerTable(ScreenState& screen, const CsvRule& rule) {
  if (!rule.clears_columns_only) {
    auto* size = screen.form().Find<TextBox>("txtSize");
    // Key records are read before the table is emptied, so a size taken from the file is already
    // in the box and has to be carried over the reset.
    const std::string size_from_file = size ? size->Text() : "";
    ResetLinearizerGrid(screen);
    // The size line's value stays where the screen does not count the points itself.
    if (size && !rule.keys.empty() && !rule.size_from_count) size->SetText(size_from_file);
    return;
  }
  Grid& grid = LinearizerGrid(screen);
  // Blanks the X and Y columns row by row and leaves the labels in column 0. WriteCell also
  // returns each cell to normal colours.
  for (int row = 1; row <= rule.rows; ++row)
    for (int col : {1, 2}) WriteCell(grid, row, col, "");
}

void ImportLinearizerRecords(ScreenState& screen, const CsvRule& rule, TextReaderState& reader,
                             std::optional<CsvRecord> point) {
  EmptyLinearizerTable(screen, rule);
  EmptyTableItems(screen, rule);
  Grid& grid = LinearizerGrid(screen);
  int loaded = 0;
  // The first point arrives already read by the search for key records, so the loop uses it before
  // reading another.
  for (; point && !EndsAt(rule, *point, loaded); point = ReadRecord(reader)) {
    const bool skipped = rule.numeric_x_only && !IsNumeric(point->first);
    if (!skipped) {
      // Only a record that would be stored is tested against the limit, and skipped ones take no
      // row: number, text, number fill rows 1 and 2 without a gap.
      if (loaded == rule.rows) break;
      ++loaded;
      // The count has just been raised, so it equals this point's row: row 1 keeps the file's
      // text, and formatting starts at row 2.
      const bool formatted = rule.formats_later_points && loaded > 1;
      const std::string x = formatted ? TwoDecimalsIfNumeric(point->first) : point->first;
      const std::string y = formatted ? TwoDecimalsIfNumeric(point->second) : point->second;
      WriteCell(grid, loaded, 1, x);
      WriteCell(grid, loaded, 2, y);
      StorePoint(screen, rule, loaded, x, y);
    }
    if (IsEndOfTextInput(reader, kTableFileNumber)) break;
  }
  // Written last, so the number of points stored replaces any size that a key record brought.
  if (rule.size_from_count) screen.form().Get<TextBox>("txtSize").SetText(std::to_string(loaded));
}

// A sensor table takes one value per line, the whole line but one comma at its end, untrimmed.
void ImportSensorTable(ScreenState& screen, const CsvRule& rule, TextReaderState& reader,
                       const std::optional<CsvRecord>& first) {
  const SensorKind kind = screen.ActiveTable == ActiveTableKind::kUserTc ? SensorKind::kThermocouple : SensorKind::kRtd;
  // Laid out before the test below, so a file with nothing after its key records still gets a
  // fresh grid.
  LayoutUserTableGrid(screen, kind, true);
  if (!first) return;
  Grid& grid = screen.form().Get<Grid>(std::string(UserTableGridName(kind)));
  const int rows = UserTablePoints(screen);
  int row = 1;
  // The search for keys has read the first values as a pair. Where the rule takes both, they fill
  // rows 1 and 2 and the lines go on from row 3; otherwise the second is dropped and the lines
  // start at row 2.
  WriteCell(grid, row++, 1, first->first);
  if (rule.sensor_takes_second_field) WriteCell(grid, row++, 1, first->second);
  for (; row <= rows; ++row) {
    std::optional<std::string> line = ReadUntrimmedTextLine(reader, kTableFileNumber);
    if (!line) break;
    if (line->ends_with(',')) line->pop_back();
    WriteCell(grid, row, 1, *line);
  }
}

void ImportRecords(ScreenState& screen, const CsvRule& rule, TextReaderState& reader) {
  std::optional<CsvRecord> first = ReadKeyRecords(screen, rule, reader);
  const bool shared_area = LinearizerProfileOf(screen.id()).reset.shared_table_area;
  // Sensor tables are imported only on screens where they share the linearizer's area; elsewhere
  // the records go to the linearizer whatever the active table is.
  if (shared_area && screen.ActiveTable != ActiveTableKind::kLinearizer)
    ImportSensorTable(screen, rule, reader, first);
  else
    ImportLinearizerRecords(screen, rule, reader, std::move(first));
}

}  // namespace

// Acts only on screens whose record import blanks the value columns without resetting the grid. It
// runs before the file dialog, so the typed text is gone even when the user then cancels.
void AbandonPendingTableEdit(ScreenState& screen) {
  if (!CsvRuleOf(screen.id()).clears_columns_only) return;
  cmdLnrChangeCancel_Click(screen);
  if (LinearizerProfileOf(screen.id()).edits_in_place) CloseInPlaceEditor(screen);
}

void ReadLinearizerCsvRows(ScreenState& screen, int file_number, int row) {
  const CsvRule& rule = CsvRuleOf(screen.id());
  if (row == 0) {
    if (rule.writes_header_row) SetLinearizerGridHeaders(screen);
    return;
  }
  TextReaderState& reader = screen.app().text_reader();
  const std::optional<std::string> line = ReadTextLine(reader, file_number);
  if (!line) return;
  // NextCsvField leaves the field in the shared CurrentField, so X is copied before the next call
  // overwrites it. A position of zero or less means that no field follows: a line "5" gives X "5"
  // and an empty Y, and fields after the second are ignored.
  const int after_x = NextCsvField(reader, 1, *line);
  const std::string x = reader.CurrentField;
  if (after_x > 0) NextCsvField(reader, after_x, *line);
  const std::string y = after_x > 0 ? reader.CurrentField : "";
  StorePoint(screen, rule, row, x, y);
  if (rule.grid_from_image) return;
  Grid& grid = LinearizerGrid(screen);
  WriteCell(grid, row, 0, PointLabel(row));
  WriteCell(grid, row, 1, x);
  WriteCell(grid, row, 2, y);
}

void cmd_csvFileOpen_Click(ScreenState& screen) {
  const CsvRule& rule = CsvRuleOf(screen.id());
  AbandonPendingTableEdit(screen);
  const std::string path = AskCsvOpenPath(screen);
  if (path.empty()) return;
  TextReaderState& reader = screen.app().text_reader();
  if (OpenTextInput(reader, path, kTableFileNumber) != OpenTextResult::kOpened) {
    MsgLinearizerFileNotFound(screen.app().messages());
    return;
  }
  if (rule.reader == CsvReader::kLines)
    ImportLines(screen, rule, reader);
  else
    ImportRecords(screen, rule, reader);
  // Both readers return here even when they stop before the end of the file, so the file number is
  // free for the next import.
  CloseTextInput(reader, kTableFileNumber);
}

}  // namespace virdal
