#include "table_files/csv_file.h"

#include <algorithm>
#include <string_view>

#include "common/text/numbers.h"
#include "common/text/text_reader.h"
#include "common/text/value_routines.h"

namespace virdal {

namespace {

// Where the reading stands: the next line, and the end before the blank lines that close a file.
struct LineCursor {
  const std::vector<std::string>& lines;
  std::size_t next = 0;
  std::size_t end = 0;

  int LineNumber() const { return static_cast<int>(next) + 1; }
};

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t,\"") == std::string_view::npos; }

LineCursor CursorOverFilledLines(const std::vector<std::string>& lines) {
  LineCursor cursor{lines};
  cursor.end = lines.size();
  while (cursor.end > 0 && IsBlankLine(lines[cursor.end - 1])) --cursor.end;
  return cursor;
}

// A comma between double quotes: a decimal comma, which no screen can take as one value.
bool HasQuotedComma(std::string_view line) {
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && quoted) return true;
  }
  return false;
}

// The key record's key among the screen's keys, compared on its first three letters.
const CsvKey* KeyOf(const CsvRule& rule, std::string name) {
  TrimBlanksQuotes(name);
  for (const CsvKey& key : rule.keys)
    if (name.compare(0, 3, key.prefix) == 0) return &key;
  return nullptr;
}

void ReadKeys(LineCursor& cursor, const CsvRule& rule, CsvTableFile& file) {
  for (; cursor.next < cursor.end; ++cursor.next) {
    // A decimal comma in a key's value: left to the row reader, which refuses it as any row.
    if (HasQuotedComma(cursor.lines[cursor.next])) return;
    const std::vector<std::string> fields = SplitRecordFields(cursor.lines[cursor.next]);
    const CsvKey* key = KeyOf(rule, fields[0]);
    if (!key) return;
    file.keys.emplace_back(key, fields.size() > 1 ? fields[1] : "");
    if (std::string_view(key->prefix) == "Siz") file.has_size_line = true;
  }
}

// A control character other than a tab: the NULs of a UTF-16 file, which no number holds.
bool HasControlCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; });
}

// The line reader: X up to the first comma, Y up to the next, both trimmed; later fields ignored.
// A line without a comma holds no point.
std::optional<CsvPoint> LinePoint(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string x(line.substr(0, comma));
  std::string y(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
  return CsvPoint{TrimBlanksQuotes(x), TrimBlanksQuotes(y)};
}

// The record reader: exactly the two fields X and Y; empty fields after them are allowed.
std::optional<CsvPoint> RecordPoint(std::string_view line) {
  std::vector<std::string> fields = SplitRecordFields(line);
  if (fields.size() < 2) return std::nullopt;
  for (std::size_t n = 2; n < fields.size(); ++n)
    if (!fields[n].empty()) return std::nullopt;
  return CsvPoint{std::move(fields[0]), std::move(fields[1])};
}

bool EndsTable(const CsvRule& rule, const CsvPoint& point, std::size_t loaded) {
  if (!point.x.empty() || rule.reader == CsvReader::kLines) return false;
  return rule.empty_x == EmptyXRule::kEnds || (rule.empty_x == EmptyXRule::kEndsAfterFirst && loaded > 0);
}

// A coordinate a point can hold: a number, with a unit after it (which the screen's check judges),
// or nothing (a missing value the check names). A title, a pair of another locale ("5;-3") or a
// tab-separated pair is none.
bool IsCoordinate(std::string_view field) { return field.empty() || IsNumericWithUnit(field); }

// A later point of the screens that show their points with a fixed number of decimals; text that
// is no plain number stays as it is, for the check to flag.
std::string FixedDecimalsIfNumeric(const std::string& text, int decimals) {
  return IsNumeric(text) ? FormatFixedDecimals(LeadingNumber(text), decimals) : text;
}

enum class LineVerdict { kTaken, kSkipped, kUnreadable };

LineVerdict TakePoint(std::string_view line, const CsvRule& rule, CsvTableFile& file) {
  if (HasQuotedComma(line) || IsBlankLine(line) || HasControlCharacter(line)) return LineVerdict::kUnreadable;
  std::optional<CsvPoint> point = rule.reader == CsvReader::kLines ? LinePoint(line) : RecordPoint(line);
  if (!point || EndsTable(rule, *point, file.rows.size())) return LineVerdict::kUnreadable;
  if (!IsCoordinate(point->x))
    return rule.skips_leading_heading && file.rows.empty() ? LineVerdict::kSkipped : LineVerdict::kUnreadable;
  if (!IsCoordinate(point->y)) return LineVerdict::kUnreadable;
  if (rule.later_point_decimals > 0 && !file.rows.empty()) {
    point->x = FixedDecimalsIfNumeric(point->x, rule.later_point_decimals);
    point->y = FixedDecimalsIfNumeric(point->y, rule.later_point_decimals);
  }
  file.rows.push_back(std::move(*point));
  return LineVerdict::kTaken;
}

// One value per line, a title or a second value is none; an empty line is an empty row.
LineVerdict TakeSensorValue(std::string_view line, const CsvRule&, CsvTableFile& file) {
  if (line.ends_with(',')) line.remove_suffix(1);
  if (line.find(',') != std::string_view::npos || HasControlCharacter(line)) return LineVerdict::kUnreadable;
  if (!IsBlankLine(line) && !IsNumericWithUnit(line)) return LineVerdict::kUnreadable;
  file.rows.push_back({std::string(line), ""});
  return LineVerdict::kTaken;
}

using RowTaker = LineVerdict (*)(std::string_view line, const CsvRule& rule, CsvTableFile& file);

CsvTableFile ReadRows(const std::vector<std::string>& lines, const CsvRule& rule, int rows, RowTaker take) {
  CsvTableFile file;
  LineCursor cursor = CursorOverFilledLines(lines);
  ReadKeys(cursor, rule, file);
  for (; cursor.next < cursor.end; ++cursor.next) {
    if (static_cast<int>(file.rows.size()) == rows) {
      file.first_line_beyond = cursor.LineNumber();
      break;
    }
    if (take(cursor.lines[cursor.next], rule, file) == LineVerdict::kUnreadable) {
      file.unreadable_line = cursor.LineNumber();
      break;
    }
  }
  return file;
}

// The line of the last size key, counted from 1; the keys are the file's first lines.
int SizeLineNumber(const CsvTableFile& file) {
  int line = 0;
  for (std::size_t n = 0; n < file.keys.size(); ++n)
    if (std::string_view(file.keys[n].first->prefix) == "Siz") line = static_cast<int>(n) + 1;
  return line;
}

// Where the screen sends as many points as its size line says, a size that is a number and names
// another count would show points that are never sent, or send points the file does not hold.
void RefuseSizeOtherThanPoints(CsvTableFile& file) {
  if (file.unreadable_line || !file.has_size_line) return;
  const int line = SizeLineNumber(file);
  const std::string& size = file.keys[line - 1].second;
  if (IsNumeric(size) && LeadingNumber(size) != static_cast<double>(file.rows.size())) file.unreadable_line = line;
}

}  // namespace

CsvTableFile ReadLinearizerFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows) {
  CsvTableFile file = ReadRows(lines, rule, rows, TakePoint);
  if (rule.size_line_counts_points) RefuseSizeOtherThanPoints(file);
  return file;
}

CsvTableFile ReadSensorTableFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows) {
  return ReadRows(lines, rule, rows, TakeSensorValue);
}

}  // namespace virdal
