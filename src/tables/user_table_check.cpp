#include "tables/user_table_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "linearizer/linearizer_grid.h"
#include "platform/controls.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

constexpr int kPointColumn = 1;
// The rows that must hold a point whatever the size.
constexpr int kRequiredRows = 2;

// A field's whole number as the device takes it: a numeric text rounded, halves to the even
// neighbour, within 16 bits; nothing otherwise.
std::optional<long long> FieldNumber(const std::string& text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  const std::optional<long long> whole = LeadingInteger(text);
  if (!whole || *whole < std::numeric_limits<std::int16_t>::min() || *whole > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return whole;
}

// The units a point may carry after its number, as the table's header and limits write them.
std::span<const std::string> PointUnits(SensorKind kind) {
  static const std::string kEmf[] = {"mV"};
  static const std::string kResistance[] = {"OHM", "Ohm"};
  if (kind == SensorKind::kRtd) return kResistance;
  return kEmf;
}

// A point: the number of a text in the table's form (ReadTypedNumber). A text the write would read
// as another number has none: a pasted line end or tab is not seen in the cell, an input method's
// "0。5" would go as 0, "2 0" as 2, "5V" as 5 mV.
std::optional<double> PointValue(const std::string& text, SensorKind kind) {
  const std::optional<TypedNumber> typed = ReadTypedNumber(text, PointUnits(kind));
  if (!typed) return std::nullopt;
  return FindLeadingNumber(typed->number);
}

// The range list of the compact series' RTD table; nullptr for the other tables.
ComboBox* RangeListOf(ScreenState& screen, SensorKind kind, TableSeries series) {
  if (kind != SensorKind::kRtd || series != TableSeries::kCompact) return nullptr;
  return screen.form().Find<ComboBox>("cmbRange");
}

class UserTableCheck {
 public:
  UserTableCheck(ScreenState& screen, SensorKind kind, const UserTableTabProfile& profile)
      : rule_(UserTableLookOf(profile, kind).check),
        kind_(kind),
        size_(screen.form().Get<TextBox>("txtSize")),
        step_(screen.form().Get<TextBox>("txtStep")),
        base_(screen.form().Get<TextBox>("txtBase")),
        range_(RangeListOf(screen, kind, profile.series)),
        grid_(screen.form().Get<Grid>(std::string(UserTableGridName(kind)))),
        last_row_(std::min(UserTablePoints(screen), grid_.Rows() - 1)) {
    for (TextBox* field : {&size_, &step_, &base_}) PaintTableField(*field, false);
    if (range_) PaintTableField(*range_, false);
    ResetUserTableColours(screen, kind);
  }

  bool Run() {
    if (!NothingBlank()) return false;
    const std::optional<long long> size = JudgeField(size_, rule_.size);
    bool valid = size.has_value();
    valid = JudgeSentField(step_, rule_.step) && valid;
    valid = JudgeSentField(base_, rule_.base) && valid;
    valid = RangeNamed() && valid;
    if (!valid && rule_.bad_field_stops) return false;
    return JudgePoints(size.value_or(0)) && valid;
  }

 private:
  // The fields and the first two rows hold something; each that does not is inverted.
  bool NothingBlank() {
    bool valid = true;
    for (TextBox* field : {&size_, &step_, &base_}) {
      if (!field->Text().empty()) continue;
      PaintTableField(*field, true);
      valid = false;
    }
    if (range_ && TrimBlanks(range_->Text()).empty()) {
      PaintTableField(*range_, true);
      valid = false;
    }
    for (int row = 1; row <= kRequiredRows; ++row) {
      if (!PointCell(row) || !grid_.Text().empty()) continue;
      PaintCellInverted(grid_);
      valid = false;
    }
    return valid;
  }

  // The range list, where the table has one, names a range the device knows.
  bool RangeNamed() {
    if (!range_ || RtdRangeCode(range_->Text())) return true;
    PaintTableField(*range_, true);
    return false;
  }

  std::optional<long long> JudgeField(TextBox& field, WholeRange range) {
    std::optional<long long> number = FieldNumber(field.Text());
    if (number && range.Holds(*number)) return number;
    PaintTableField(field, true);
    return std::nullopt;
  }

  // A field the write sends as the number it reads: a whole number within its range where it has
  // one, else a plain number.
  bool JudgeSentField(TextBox& field, const std::optional<WholeRange>& range) {
    if (range) return JudgeField(field, *range).has_value();
    if (IsPlainNumber(field.Text())) return true;
    PaintTableField(field, true);
    return false;
  }

  bool PointCell(int row) { return MakeLinearizerCellCurrent(grid_, {row, kPointColumn}); }

  // Judges the current cell's point against the bound and the point before it; the point becomes
  // the one before the next, valid or not.
  bool JudgePoint(PointBound low, std::optional<double>& previous) {
    const std::optional<double> value = PointValue(grid_.Text(), kind_);
    bool valid = value && low.Admits(*value) && *value <= rule_.point_high;
    if (valid && rule_.walk == PointWalk::kToSizeRising && previous) valid = *value > *previous;
    if (!valid) PaintCellInverted(grid_);
    previous = value.value_or(0);
    return valid;
  }

  bool JudgePoints(long long size) {
    std::optional<double> previous;
    bool valid = PointCell(1) && JudgePoint(rule_.first_point_low, previous);
    const bool by_size = rule_.walk == PointWalk::kToSizeRising;
    const long long last = by_size ? std::min<long long>(size, last_row_) : last_row_;
    for (int row = 2; row <= last && PointCell(row); ++row) {
      if (grid_.Text().empty()) {
        if (!by_size) return NothingFilledAfter(row, last) && valid;
        PaintCellInverted(grid_);
        return false;
      }
      valid = JudgePoint(rule_.later_point_low, previous) && valid;
    }
    return valid;
  }

  // The table ends at its first blank point, while the write sends as many points as the size says:
  // a point filled below the blank would go unjudged, and is bad.
  bool NothingFilledAfter(int blank_row, int last) {
    bool valid = true;
    for (int row = blank_row + 1; row <= last && PointCell(row); ++row) {
      if (grid_.Text().empty()) continue;
      PaintCellInverted(grid_);
      valid = false;
    }
    return valid;
  }

  const UserTableCheckRule& rule_;
  SensorKind kind_;
  TextBox& size_;
  TextBox& step_;
  TextBox& base_;
  ComboBox* range_;
  Grid& grid_;
  int last_row_;
};

}  // namespace

bool CheckUserTable(ScreenState& screen, SensorKind kind) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return false;
  return UserTableCheck(screen, kind, *profile).Run();
}

}  // namespace virdal
