#include "table_files/csv_file.h"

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

// The line reader: X up to the first comma, Y up to the next, both trimmed; later fields ignored.
CsvPoint LinePoint(std::string_view line) {
  const std::size_t comma = line.find(',');
  std::string x(line.substr(0, comma));
  std::string y;
  if (comma != std::string_view::npos) y = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
  return {TrimBlanksQuotes(x), TrimBlanksQuotes(y)};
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

// A later point of the screens that show their points with two decimals; text that is no number
// stays as it is, for the check to flag.
std::string TwoDecimalsIfNumeric(const std::string& text) {
  return IsNumeric(text) ? FormatTwoDecimals(LeadingNumber(text)) : text;
}

enum class LineVerdict { kTaken, kSkipped, kUnreadable };

LineVerdict TakePoint(std::string_view line, const CsvRule& rule, CsvTableFile& file) {
  if (HasQuotedComma(line) || IsBlankLine(line)) return LineVerdict::kUnreadable;
  std::optional<CsvPoint> point = rule.reader == CsvReader::kLines ? LinePoint(line) : RecordPoint(line);
  if (!point || EndsTable(rule, *point, file.rows.size())) return LineVerdict::kUnreadable;
  if (rule.numeric_x_only && !IsNumericWithUnit(point->x))
    return file.rows.empty() ? LineVerdict::kSkipped : LineVerdict::kUnreadable;
  if (rule.formats_later_points && !file.rows.empty()) {
    point->x = TwoDecimalsIfNumeric(point->x);
    point->y = TwoDecimalsIfNumeric(point->y);
  }
  file.rows.push_back(std::move(*point));
  return LineVerdict::kTaken;
}

LineVerdict TakeSensorValue(std::string_view line, const CsvRule&, CsvTableFile& file) {
  if (line.ends_with(',')) line.remove_suffix(1);
  if (line.find(',') != std::string_view::npos) return LineVerdict::kUnreadable;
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

}  // namespace

CsvTableFile ReadLinearizerFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows) {
  return ReadRows(lines, rule, rows, TakePoint);
}

CsvTableFile ReadSensorTableFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows) {
  return ReadRows(lines, rule, rows, TakeSensorValue);
}

}  // namespace virdal
