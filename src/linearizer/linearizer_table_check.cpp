#include "linearizer/linearizer_table_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr double kNoPrevious = -std::numeric_limits<double>::infinity();
constexpr int kShortestSize = std::numeric_limits<std::int16_t>::min();
constexpr int kLongestSize = std::numeric_limits<std::int16_t>::max();
constexpr double kProgressDone = 100;

// The limits of the universal input's user thermocouple and RTD tables (X in deg C).
constexpr CheckLimits kUserTcLimits{.x = {-273, 3000}, .y = CheckRange{-69000, 69000}, .y_rises = true};
constexpr CheckLimits kUserRtdLimits{.x = {-200, 850}, .y = CheckRange{-69000, 69000}, .y_rises = true};
// The models whose table runs from 0 to 100 %.
constexpr CheckLimits kZeroToHundredLimits{.x = {0, 100}, .y = CheckRange{0, 100}};

const LinearizerCheckRule& CheckRuleOf(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).check; }

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The number in front of a text: an empty (or blank) text reads 0; a text that does not begin
// with a number reads nothing.
std::optional<double> LeadingValue(std::string_view text, const CheckValues& values) {
  const std::string source = values.stripped ? StripNonNumericTail(text) : std::string(text);
  if (IsBlank(source)) return 0.0;
  const std::optional<double> number = FindLeadingNumber(source);
  if (!number) return std::nullopt;
  return *number / values.divisor;
}

// The number of a text in the table's form (ReadTypedNumber: the table's "%" after it where the
// screen allows a unit); "" for blanks only.
std::optional<std::string> CellNumber(std::string_view text, const CheckValues& values) {
  static const std::string kTableUnit[] = {"%"};
  if (text.find_first_not_of(' ') == std::string_view::npos) return std::string();
  const bool with_unit = values.stripped || values.unit_tail;
  const std::optional<TypedNumber> typed =
      ReadTypedNumber(text, with_unit ? std::span(kTableUnit) : std::span<const std::string>());
  if (!typed) return std::nullopt;
  return typed->number;
}

// The value a check judges: as LeadingValue, but a text that is not a number in the table's form
// reads nothing, which is bad wherever it is judged: "5;40", "50,5", "2 0", "5。", "5kHz" or "5V"
// would otherwise pass as a number the cell does not show, or in another unit, and be sent so.
std::optional<double> ReadValue(std::string_view text, const CheckValues& values) {
  if (!CellNumber(text, values)) return std::nullopt;
  return LeadingValue(text, values);
}

// The text of an item's cell the check reads: the grid's or the value image's, by the screen's rule.
std::string CheckedText(const ScreenState& screen, ItemAddress item) {
  const LinearizerCell cell = CellOfItem(item);
  return CheckRuleOf(screen).values.from_image ? screen.Image.Value(item.group, item.item)
                                               : LinearizerGrid(screen).TextMatrix(cell.row, cell.col);
}

// Where a table ends, a text must read 0 (an empty one does); one without a number does not.
bool ReadsZero(std::string_view text) { return LeadingValue(text, {}) == 0.0; }

bool Within(double value, CheckRange range, bool exclusive) {
  return exclusive ? value > range.low && value < range.high : value >= range.low && value <= range.high;
}

// "G#YM.def" or "G#YM2.def", "#" one digit.
bool IsZeroToHundredModel(std::string_view name) {
  if (name.size() < 8 || name[0] != 'G' || !std::isdigit(static_cast<unsigned char>(name[1]))) return false;
  const std::string_view rest = name.substr(2);
  return rest == "YM.def" || rest == "YM2.def";
}

// The limits that hold now; nothing when the table is not in use (the universal input's mode "N").
std::optional<CheckLimits> LimitsOf(const ScreenState& screen) {
  const LinearizerCheckRule& rule = CheckRuleOf(screen);
  switch (rule.limits_rule) {
    case CheckLimitsRule::kFixed:
      return rule.limits;
    case CheckLimitsRule::kByModelName:
      return IsZeroToHundredModel(screen.DefFileName) ? kZeroToHundredLimits : rule.limits;
    case CheckLimitsRule::kByLinearizerMode: {
      const std::string mode = GetLinearizerMode(screen);
      if (mode == "N") return std::nullopt;
      if (mode == "T") return kUserTcLimits;
      if (mode == "R") return kUserRtdLimits;
      CheckLimits limits = rule.limits;
      limits.y_rises = mode != "L";
      return limits;
    }
  }
  return rule.limits;
}

bool IsX(LinearizerCell cell) { return cell.col == 1; }

// The size box read as a whole number (halves to the even neighbour); nothing for a text that is
// no number or one beyond 16 bits.
std::optional<int> WholeNumberOf(const std::string& text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  const std::optional<long long> whole = LeadingInteger(text);
  if (!whole || *whole < kShortestSize || *whole > kLongestSize) return std::nullopt;
  return static_cast<int>(*whole);
}

// The last data row of a table of that many points that the grid has.
int LastRow(const Grid& grid, const LinearizerTable& table) { return std::min(table.points, grid.Rows() - 1); }

// What the walks share: the grid, the verdict so far and the painting of bad cells.
class TableCheck {
 public:
  explicit TableCheck(ScreenState& screen) : screen_(screen), grid_(LinearizerGrid(screen)) {}

  bool ok() const { return ok_; }

 protected:
  std::string TextAt(LinearizerCell cell) const { return grid_.TextMatrix(cell.row, cell.col); }
  void MarkBad(LinearizerCell cell) {
    if (MakeLinearizerCellCurrent(grid_, cell)) PaintCellInverted(grid_);
    ok_ = false;
  }
  // A filled cell's value against the limits; bad when it has none or breaks them.
  std::optional<double> JudgeWithin(LinearizerCell cell, CheckRange range, bool exclusive = false) {
    const std::optional<double> value = ReadValue(TextAt(cell), CheckRuleOf(screen_).values);
    if (!value || !Within(*value, range, exclusive)) MarkBad(cell);
    return value;
  }

  ScreenState& screen_;
  Grid& grid_;
  bool ok_ = true;
};

// The walk over the value-image items of a table, point by point, up to where the screen's table
// ends.
class PointsCheck : public TableCheck {
 public:
  PointsCheck(ScreenState& screen, const LinearizerCheckRule& rule)
      : TableCheck(screen), rule_(rule), previous_x_(rule.x_rises_from.value_or(kNoPrevious)) {}

  void Check(ItemAddress item) {
    const LinearizerCell cell = CellOfItem(item);
    if (cell.row >= grid_.Rows()) return;
    // The writers send the cells past the end too: each must still hold a number in the table's
    // form, or nothing. Only the walk that ends at a zero point selects them, as it always did;
    // the others stopped at their end.
    if (past_end_) {
      if (rule_.end == TableEnd::kZeroPoint) ShowLinearizerCell(screen_, item);
      if (!CellNumber(CheckedText(screen_, item), rule_.values)) MarkBad(cell);
      return;
    }
    ShowLinearizerCell(screen_, item);
    const std::string text = TextAt(cell);
    switch (EndAt(item, cell, text)) {
      case Verdict::kPastEnd:
        past_end_ = true;
        if (!CellNumber(CheckedText(screen_, item), rule_.values)) MarkBad(cell);
        return;
      case Verdict::kMustBeEmpty:
        if (!text.empty()) MarkBad(cell);
        return;
      case Verdict::kChecked:
        break;
    }
    double& previous = IsX(cell) ? previous_x_ : previous_y_;
    if ((text.empty() && rule_.empty_cell_bad) || !CheckLinearizerCell(screen_, item, previous)) MarkBad(cell);
  }

 private:
  // A cell before the end is checked; from a point that ends the table by reading 0 on, the cells
  // are judged for their form only; after an empty point they must be empty.
  enum class Verdict { kChecked, kPastEnd, kMustBeEmpty };

  Verdict EndAt(ItemAddress item, LinearizerCell cell, const std::string& text) {
    const bool first_two_points = cell.row <= 2;
    switch (rule_.end) {
      case TableEnd::kNone:
        return Verdict::kChecked;
      case TableEnd::kZeroPoint:
        return IsX(cell) && !text.empty() && !first_two_points && ReadsZero(text) && ReadsZero(TextAt({cell.row, 2}))
                   ? Verdict::kPastEnd
                   : Verdict::kChecked;
      case TableEnd::kEmptyPoint:
        if (IsX(cell) && text.empty()) empty_point_seen_ = IsPartnerCellEmpty(screen_, item);
        return empty_point_seen_ ? Verdict::kMustBeEmpty : Verdict::kChecked;
      case TableEnd::kZeroXAfterFirst:
        return IsX(cell) && cell.row != 1 && ReadsZero(text) ? Verdict::kPastEnd : Verdict::kChecked;
      case TableEnd::kZeroXNotRising:
        return IsX(cell) && ReadsZero(text) && previous_x_ >= 0 ? Verdict::kPastEnd : Verdict::kChecked;
    }
    return Verdict::kChecked;
  }

  const LinearizerCheckRule& rule_;
  double previous_x_;
  double previous_y_ = kNoPrevious;
  bool empty_point_seen_ = false;
  bool past_end_ = false;
};

bool CheckPoints(ScreenState& screen, const LinearizerTable& table) {
  const LinearizerCheckRule& rule = CheckRuleOf(screen);
  ProgressBar* progress = rule.shows_progress ? &screen.form().Get<ProgressBar>("LnrProgressBar") : nullptr;
  if (progress) progress->SetValue(0);
  if (!LimitsOf(screen)) return true;
  ResetLinearizerCellColours(screen);
  PointsCheck walk(screen, rule);
  for (const ItemAddress& item : TableItems(table)) {
    walk.Check(item);
    // Stays 0 through the first group and climbs to 100 through the second.
    if (progress) progress->SetValue(item.item * 100.0 / 99 * (item.group - 2));
  }
  if (progress) progress->SetValue(kProgressDone);
  return walk.ok();
}

// The walk of the fourth and fifth generations: empty cells first (empty rows may end the table),
// then the range of every cell.
class BlankTailCheck : public TableCheck {
 public:
  BlankTailCheck(ScreenState& screen, const LinearizerTable& table)
      : TableCheck(screen), last_row_(LastRow(grid_, table)) {}

  bool Run() {
    ResetLinearizerCellColours(screen_);
    CheckEmptyCells();
    if (!ok_) return false;
    const CheckLimits& limits = CheckRuleOf(screen_).limits;
    for (int row = 1; row <= last_row_; ++row) {
      JudgeWithin({row, 1}, limits.x);
      JudgeWithin({row, 2}, limits.y.value_or(limits.x));
    }
    return ok_;
  }

 private:
  void CheckEmptyCells() {
    for (int row = 1; row <= last_row_; ++row)
      for (int col = 1; col <= 2; ++col) {
        if (!TextAt({row, col}).empty()) continue;
        if (FindBlankLinearizerCell(screen_, {row, col})) return;
        MarkBad({row, col});
      }
  }

  int last_row_;
};

// The walk of the screens with a size box: the box and the first two points, then the rows.
class SizedCheck : public TableCheck {
 public:
  SizedCheck(ScreenState& screen, const LinearizerTable& table)
      : TableCheck(screen),
        rule_(CheckRuleOf(screen)),
        size_box_(screen.form().Get<TextBox>("txtSize")),
        last_row_(LastRow(grid_, table)) {}

  bool Run() {
    if (rule_.passes_while_option_off && LinearizationOff(screen_)) return true;
    PaintTableField(size_box_, false);
    ResetLinearizerCellColours(screen_);
    if (size_box_.Text().empty()) MarkSizeBad();
    for (int row = 1; row <= 2; ++row)
      for (int col = 1; col <= 2; ++col)
        if (TextAt({row, col}).empty()) MarkBad({row, col});
    if (!ok_) return false;
    const std::optional<int> size = WholeNumberOf(size_box_.Text());
    if (!size || *size < rule_.size_min || *size > rule_.size_max) {
      MarkSizeBad();
      if (rule_.sized_rows == SizedRows::kToSize) return false;
    }
    const int last = rule_.sized_rows == SizedRows::kToSize ? std::min(*size, last_row_) : last_row_;
    CheckColumn(1, last, JudgeWithin({1, 1}, rule_.limits.x).value_or(kNoPrevious));
    CheckColumn(2, last, std::nullopt);
    return ok_;
  }

 private:
  void MarkSizeBad() {
    PaintTableField(size_box_, true);
    ok_ = false;
  }

  // Rows of one column after X(1) (the X column) or from row 1 (the Y column); X rises from
  // `previous_x` where the rows follow the size.
  void CheckColumn(int col, int last, std::optional<double> previous_x) {
    const CheckRange range = col == 1 ? rule_.limits.x : rule_.limits.y.value_or(rule_.limits.x);
    const bool rising = previous_x && rule_.sized_rows == SizedRows::kToSize;
    for (int row = col == 1 ? 2 : 1; row <= last; ++row) {
      if (TextAt({row, col}).empty()) {
        if (rule_.sized_rows == SizedRows::kToSize) {
          MarkBad({row, col});
        } else {
          MarkFilledAfter({row, col}, last);
        }
        return;
      }
      const std::optional<double> value = JudgeWithin({row, col}, range);
      if (!rising || !value) continue;
      if (*value <= *previous_x) MarkBad({row, col});
      previous_x = value;
    }
  }

  // The column ends at its first empty cell, while the write sends as many rows as the size says: a
  // cell filled below that one would go unjudged, and is bad.
  void MarkFilledAfter(LinearizerCell empty, int last) {
    for (int row = empty.row + 1; row <= last; ++row)
      if (!TextAt({row, empty.col}).empty()) MarkBad({row, empty.col});
  }

  const LinearizerCheckRule& rule_;
  TextBox& size_box_;
  int last_row_;
};

bool CheckTable(ScreenState& screen, const LinearizerTable& table) {
  switch (CheckRuleOf(screen).walk) {
    case CheckWalk::kNone:
      return true;
    case CheckWalk::kPoints:
      return CheckPoints(screen, table);
    case CheckWalk::kBlankTail:
      return BlankTailCheck(screen, table).Run();
    case CheckWalk::kSized:
      return SizedCheck(screen, table).Run();
  }
  return true;
}

}  // namespace

bool CheckLinearizerTable(ScreenState& screen) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  if (profile.check.walk == CheckWalk::kNone) return true;
  return CheckTable(screen, LinearizerTableOf(screen, profile.hundred_points ? 100 : 16));
}

bool CheckLinearizerTable16(ScreenState& screen) { return CheckTable(screen, LinearizerTableOf(screen, 16)); }

void ResetLinearizerCellColours(ScreenState& screen) {
  Grid& grid = LinearizerGrid(screen);
  for (int row = 1; row <= LinearizerTableOf(screen).points; ++row)
    for (int col = 1; col <= 2; ++col)
      if (MakeLinearizerCellCurrent(grid, {row, col})) PaintCellNormal(grid);
}

bool CheckLinearizerCell(ScreenState& screen, ItemAddress item, double& previous) {
  const std::optional<CheckLimits> limits = LimitsOf(screen);
  const LinearizerCheckRule& rule = CheckRuleOf(screen);
  const LinearizerCell cell = CellOfItem(item);
  const std::optional<double> value = ReadValue(CheckedText(screen, item), rule.values);
  if (!value) return false;
  if (!limits) return true;
  const std::optional<CheckRange> range = IsX(cell) ? std::optional(limits->x) : limits->y;
  if (!range) return true;
  if (!Within(*value, *range, limits->exclusive)) return false;
  const bool rises = IsX(cell) ? rule.x_rises_from.has_value() : limits->y_rises;
  if (!rises) return true;
  if (*value <= previous) return false;
  previous = *value;
  return true;
}

bool IsPartnerCellEmpty(ScreenState& screen, ItemAddress x_item) {
  if (CellOfItem(x_item).row <= 2) return false;
  ShowLinearizerCell(screen, {x_item.group, x_item.item + 1});
  const bool empty = LinearizerGrid(screen).Text().empty();
  ShowLinearizerCell(screen, x_item);
  return empty;
}

bool FindBlankLinearizerCell(ScreenState& screen, LinearizerCell cell) {
  if (cell.col == 2) return false;
  Grid& grid = LinearizerGrid(screen);
  for (int row = cell.row; row <= LastRow(grid, LinearizerTableOf(screen)); ++row)
    for (int col = 1; col <= 2; ++col) {
      MakeLinearizerCellCurrent(grid, {row, col});
      if (!grid.Text().empty()) return false;
    }
  return true;
}

std::optional<std::string> LinearizerCellNumber(const ScreenState& screen, std::string_view text) {
  return CellNumber(text, CheckRuleOf(screen).values);
}

std::optional<std::string> LinearizerItemNumber(const ScreenState& screen, ItemAddress item) {
  const std::string text = CheckRuleOf(screen).values.from_image ? screen.Image.Value(item.group, item.item)
                                                                 : LinearizerCellText(screen, item);
  return LinearizerCellNumber(screen, text);
}

}  // namespace virdal
