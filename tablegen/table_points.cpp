#include "tablegen/table_points.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "tablegen/sensor_function.h"

namespace virdal::tablegen {
namespace {

constexpr std::int64_t kLowest24Bit = -(std::int64_t{1} << 23);
constexpr std::int64_t kHighest24Bit = (std::int64_t{1} << 23) - 1;
// Far beyond 24 bits, yet small enough that no extension step overflows.
constexpr double kLargestScaledValue = 1e12;
// The reference data are decimal, so a value can lie exactly halfway between two whole numbers,
// and binary arithmetic may put it a hair to either side. Snapping it to this fraction first keeps
// such a tie a tie, which then rounds away from zero.
constexpr double kSnap = 1e6;

bool Fits24Bits(std::int64_t value) { return value >= kLowest24Bit && value <= kHighest24Bit; }

class TableValues {
 public:
  TableValues(const SensorTableEntry& table, const ReferenceData& reference)
      : table_(table),
        reference_(reference),
        valid_(ValidWholeDegrees(reference)),
        scale_(UnitsPerReferenceUnit(reference.unit)) {
    if (valid_.low >= valid_.high) Fail("the valid range holds fewer than two whole degrees");
  }

  // T at whole degree t, continued beyond the valid range by its last step inside.
  std::int64_t At(int t) const {
    if (t > valid_.high) {
      const std::int64_t last = Rounded(valid_.high);
      return last + (t - valid_.high) * (last - Rounded(valid_.high - 1));
    }
    if (t < valid_.low) {
      const std::int64_t first = Rounded(valid_.low);
      return first - (valid_.low - t) * (Rounded(valid_.low + 1) - first);
    }
    return Rounded(t);
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw TableGenError(std::string(table_.file_name) + ": " + message);
  }

 private:
  std::int64_t Rounded(int t) const {
    const std::optional<double> value = EvaluateReference(reference_.function, t);
    if (!value) Fail("no polynomial segment holds " + std::to_string(t) + " deg C");
    const double scaled = *value * scale_;
    if (!(std::fabs(scaled) < kLargestScaledValue))
      Fail("the value at " + std::to_string(t) + " deg C is out of range");
    return std::llround(std::round(scaled * kSnap) / kSnap);
  }

  const SensorTableEntry& table_;
  const ReferenceData& reference_;
  WholeDegreeRange valid_;
  double scale_;
};

}  // namespace

double UnitsPerReferenceUnit(ReferenceUnit unit) { return unit == ReferenceUnit::kMillivolt ? 10000.0 : 1000.0; }

WholeDegreeRange ValidWholeDegrees(const ReferenceData& reference) {
  return {static_cast<int>(std::ceil(reference.range_low)), static_cast<int>(std::floor(reference.range_high))};
}

SensorTable BuildTablePoints(const SensorTableEntry& table, const ReferenceData& reference) {
  const TableValues values(table, reference);
  SensorTable points{};
  for (int i = 0; i < table.size; ++i) {
    const int t = table.lowest + i * kSensorTablePitch;
    const std::int64_t value = values.At(t);
    if (!Fits24Bits(value))
      values.Fail("point " + std::to_string(i) + " (" + std::to_string(t) + " deg C) is " + std::to_string(value) +
                  ", outside signed 24 bits");
    points[i] = static_cast<std::int32_t>(value);
  }
  const std::int64_t span = std::int64_t{points[table.size - 1]} - points[0];
  if (!Fits24Bits(span))
    values.Fail("the span T(" + std::to_string(table.size - 1) + ") - T(0) is " + std::to_string(span) +
                ", outside signed 24 bits");
  return points;
}

}  // namespace virdal::tablegen
