#include "tables/user_table_transfer.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/texts/messages.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_table_check.h"
#include "tables/user_table_check.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

// A column of points: its letter on the wire and its grid column.
struct PointColumn {
  char letter;
  int grid_col;
};
constexpr PointColumn kSensorColumns[] = {{'T', 1}};
constexpr PointColumn kLinearizerColumns[] = {{'X', 1}, {'Y', 2}};

// A micro step reply above this leaves the step box and shows it in the size box until the size
// reply replaces it, as the device's own tool does.
constexpr int kMicroStepShownAsSize = 300;

enum class Direction { kRead, kWrite };

bool IsLinearizer(TransferTable table) { return table == TransferTable::kLinearizer; }

std::span<const PointColumn> ColumnsOf(TransferTable table) {
  return IsLinearizer(table) ? std::span<const PointColumn>(kLinearizerColumns) : kSensorColumns;
}

ProgressRule RuleOf(TableSeries series, TransferTable table, const PointColumn& column, Direction direction) {
  const int offset = column.letter == 'Y' ? 50 : 0;
  if (series == TableSeries::kCompact)
    return IsLinearizer(table) ? ProgressRule{5, 5, 10, offset} : ProgressRule{10, 10, 10, 0};
  if (IsLinearizer(table)) return {10, 10, 5, offset};
  return {20, 20, direction == Direction::kRead ? 5 : 4, 0};
}

// The micro series' bar after the step, base and size writes of a sensor table.
std::optional<int> MicroFieldProgress(TransferTable table, char letter) {
  const bool rtd = table == TransferTable::kRtd;
  switch (letter) {
    case 'P':
      return rtd ? 85 : 90;
    case 'S':
      return rtd ? 90 : 95;
    case 'Z':
      return rtd ? std::optional<int>(95) : std::nullopt;
  }
  return std::nullopt;
}

Grid& GridOf(const ScreenState& screen, TransferTable table) {
  if (IsLinearizer(table)) return LinearizerGrid(screen);
  const SensorKind kind = table == TransferTable::kThermocouple ? SensorKind::kThermocouple : SensorKind::kRtd;
  return screen.form().Get<Grid>(std::string(UserTableGridName(kind)));
}

// What one sequence works on: the tab's fields and the table's grid.
class TableTransfer {
 public:
  TableTransfer(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar)
      : screen_(screen),
        series_(series),
        table_(table),
        bar_(bar),
        grid_(GridOf(screen, table)),
        grid_points_(IsLinearizer(table) ? LinearizerTableOf(screen).points : UserTablePoints(screen)),
        link_(screen.app(), table) {}

  bool Writable() { return Validated(); }

  TableReadResult Read() {
    if (series_ == TableSeries::kMicro && !OpenForRead()) return TableReadResult::kHandshakeFailure;
    return ReadFields() && ReadPoints() ? TableReadResult::kDone : TableReadResult::kReadFailure;
  }

  bool Write() {
    if (!Validated()) return false;
    if (series_ == TableSeries::kMicro && !Handshake({"R", "C"})) return false;
    if (!WritePoints() || !WriteFields()) {
      MsgTableWriteFailed(Messages());
      return false;
    }
    return series_ != TableSeries::kMicro || Handshake({"W", "R", "C"});
  }

 private:
  MessageBoxHost& Messages() { return screen_.app().messages(); }
  TextBox& Box(const char* name) { return screen_.form().Get<TextBox>(name); }
  ComboBox* RangeList() {
    if (series_ != TableSeries::kCompact || table_ != TransferTable::kRtd) return nullptr;
    return screen_.form().Find<ComboBox>("cmbRange");
  }

  bool Handshake(std::initializer_list<std::string_view> steps) {
    if (link_.Handshake(steps)) return true;
    MsgTableReadWriteError(Messages());
    return false;
  }

  // Programming mode (a failure goes on), the opening handshake, monitor mode, an empty grid. A
  // failed handshake leaves the device in monitor mode too; a device that stays in programming mode
  // (the user has been told) is not read, so that no completion follows that warning.
  bool OpenForRead() {
    ModeWriter modes(screen_.app(), screen_.id());
    modes.EnterProgrammingMode();
    const bool opened = Handshake({"R", "C"});
    const bool monitor_mode = modes.EnterMonitorMode();
    if (!opened || !monitor_mode) return false;
    EmptyGrid();
    return true;
  }

  void EmptyGrid() {
    for (int row = 1; row <= grid_points_; ++row)
      for (const PointColumn& column : ColumnsOf(table_)) {
        if (!MakeLinearizerCellCurrent(grid_, {row, column.grid_col})) continue;
        grid_.SetText("");
        PaintCellNormal(grid_);
      }
  }

  bool ReadFields() {
    if (!IsLinearizer(table_)) {
      const std::string step = link_.Send("P");
      if (step.empty()) return false;
      ShowStep(step);
      const std::string base = link_.Send("S");
      if (base.empty()) return false;
      Box("txtBase").SetText(base);
    }
    const std::optional<int> points = PointsFromSizeReply(link_.Send("Z"), series_, table_, grid_points_);
    if (!points) return false;
    points_ = *points;
    Box("txtSize").SetText(std::to_string(points_));
    if (ComboBox* range = RangeList()) {
      const std::string code = link_.Send("G");
      if (code.empty()) return false;
      ShowRange(*range, code);
    }
    return true;
  }

  void ShowStep(const std::string& step) {
    if (series_ == TableSeries::kMicro && LeadingInteger(step).value_or(0) > kMicroStepShownAsSize)
      Box("txtSize").SetText(std::to_string(kMicroStepShownAsSize));
    else
      Box("txtStep").SetText(step);
  }

  static void ShowRange(ComboBox& range, const std::string& code) {
    const std::span<const std::string_view> ranges = RtdRangeTexts();
    for (std::size_t index = 0; index < ranges.size(); ++index)
      if (code == std::to_string(index)) range.SetText(std::string(ranges[index]));
  }

  bool ReadPoints() {
    for (const PointColumn& column : ColumnsOf(table_)) {
      for (int k = 0; k < points_; ++k) {
        const std::string reply = link_.Send(column.letter + std::to_string(k));
        if (reply.empty()) return false;
        const std::optional<std::string> value = PointFromReply(reply, series_, table_);
        if (!value || !MakeLinearizerCellCurrent(grid_, {k + 1, column.grid_col})) return false;
        grid_.SetText(*value);
        Progress(RuleOf(series_, table_, column, Direction::kRead), k);
      }
    }
    return true;
  }

  void Progress(const ProgressRule& rule, int k) {
    if (const std::optional<int> value = ProgressAfterPoint(rule, points_, k)) bar_.SetValue(*value);
  }

  // The blank fields (each marked, so that the user sees what to fill), then the table's check, which
  // marks what it finds and judges the compact RTD table's range, and the fields' numbers, before
  // anything is sent.
  bool Validated() {
    if (MarkBlankFields()) {
      MsgTableBlankItem(Messages());
      return false;
    }
    if (!TableValid() || !ReadFieldNumbers()) {
      MsgInvalidData(Messages());
      return false;
    }
    points_ = static_cast<int>(LeadingInteger(Box("txtSize").Text()).value_or(0));
    return true;
  }

  // The number each field the write sends holds (a plain number), never its typed text: " 1 " goes
  // as 1. False when one holds none, which is marked.
  bool ReadFieldNumbers() {
    const auto read = [this](const char* name, std::string& number) {
      const std::optional<TypedNumber> typed = ReadTypedNumber(Box(name).Text());
      if (!typed) PaintTableField(Box(name), true);
      number = typed ? typed->number : "";
      return typed.has_value();
    };
    bool all_read = read("txtSize", fields_.size);
    if (!IsLinearizer(table_)) {
      all_read = read("txtStep", fields_.step) && all_read;
      all_read = read("txtBase", fields_.base) && all_read;
    }
    return all_read;
  }

  // The fields the table's write sends: each blank one (blanks only count) inverted, the others
  // normal. True when one is blank.
  bool MarkBlankFields() {
    std::vector<std::pair<Control*, std::string>> fields = {{&Box("txtSize"), Box("txtSize").Text()}};
    if (!IsLinearizer(table_)) {
      fields.emplace_back(&Box("txtStep"), Box("txtStep").Text());
      fields.emplace_back(&Box("txtBase"), Box("txtBase").Text());
    }
    if (ComboBox* range = RangeList()) fields.emplace_back(range, range->Text());
    bool blank_found = false;
    for (const auto& [field, text] : fields) {
      const bool blank = TrimBlanks(text).empty();
      PaintTableField(*field, blank);
      blank_found = blank_found || blank;
    }
    return blank_found;
  }

  bool TableValid() {
    switch (table_) {
      case TransferTable::kLinearizer:
        return CheckLinearizerTable(screen_);
      case TransferTable::kThermocouple:
        return CheckTcTable(screen_);
      case TransferTable::kRtd:
        return CheckRtdTable(screen_);
    }
    return false;
  }

  bool WritePoints() {
    for (const PointColumn& column : ColumnsOf(table_)) {
      for (int k = 0; k < points_; ++k) {
        const std::string cell = grid_.TextMatrix(k + 1, column.grid_col);
        MakeLinearizerCellCurrent(grid_, {k + 1, column.grid_col});
        const std::string value = PointValueText(cell, series_, table_);
        if (link_.Send(column.letter + std::to_string(k) + "D" + value).empty()) return false;
        Progress(RuleOf(series_, table_, column, Direction::kWrite), k);
      }
    }
    return true;
  }

  bool WriteField(char letter, const std::string& value) {
    if (link_.WriteField(std::string(1, letter), value).empty()) return false;
    if (series_ == TableSeries::kMicro && !IsLinearizer(table_))
      if (const std::optional<int> progress = MicroFieldProgress(table_, letter)) bar_.SetValue(*progress);
    return true;
  }

  bool WriteFields() {
    if (!IsLinearizer(table_) && (!WriteField('P', fields_.step) || !WriteField('S', fields_.base))) return false;
    if (!WriteField('Z', SizeToWrite(fields_.size, points_, series_, table_))) return false;
    if (ComboBox* range = RangeList()) {
      // The table's check refused a text that names no range before anything was sent.
      const std::optional<int> code = RtdRangeCode(range->Text());
      return code && WriteField('G', std::to_string(*code));
    }
    return true;
  }

  ScreenState& screen_;
  TableSeries series_;
  TransferTable table_;
  ProgressBar& bar_;
  Grid& grid_;
  int grid_points_;
  UserTableLink link_;
  int points_ = 0;
  // What the step, base and size fields send.
  struct FieldNumbers {
    std::string step;
    std::string base;
    std::string size;
  } fields_;
};

}  // namespace

TableReadResult ReadUserTable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar) {
  return TableTransfer(screen, series, table, bar).Read();
}

bool WriteUserTable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar) {
  return TableTransfer(screen, series, table, bar).Write();
}

bool UserTableWritable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar) {
  return TableTransfer(screen, series, table, bar).Writable();
}

std::optional<int> ProgressAfterPoint(const ProgressRule& rule, int size, int k) {
  const int q = size / rule.d;
  std::optional<int> value;
  for (int j = 1; j <= rule.J; ++j)
    if (q * j == k) value = j * rule.m + rule.offset;
  return value;
}

}  // namespace virdal
