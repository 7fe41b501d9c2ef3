#include "common/eeprom/calibration_copy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/eeprom/eeprom_access.h"

namespace virdal {

namespace {

constexpr int kSetCount = 3;
constexpr int kSetSize = 16;

// A field relative to a base address.
struct Field {
  int offset;
  int width;
};

// Two values of one width: from their offsets in the set to their offsets in the active area.
struct CopyStep {
  int source_first;
  int active_first;
  int source_second;
  int active_second;
  int width;
  // Where the step's difference goes in the active area; none for the input side's first step.
  std::optional<Field> difference;
};

struct CalibrationLayout {
  int first_set;
  int active;
  std::array<CopyStep, 3> steps;
};

constexpr CalibrationLayout InputLayout() {
  return {
      237, 193, {{{0, 0, 2, 2, 2, std::nullopt}, {4, 4, 7, 7, 3, Field{10, 3}}, {10, 13, 13, 16, 3, Field{19, 3}}}}};
}

constexpr CalibrationLayout OutputLayout(int first_set, int active) {
  return {first_set,
          active,
          {{{0, 0, 2, 2, 2, Field{4, 2}}, {4, 6, 7, 9, 3, Field{12, 3}}, {10, 15, 13, 18, 3, Field{21, 3}}}}};
}

// The value read at the source and verified at the destination; nothing when the source cannot be
// read (nothing is written then) or the read-back differs.
std::optional<std::int32_t> CopyValue(EepromAccess& eeprom, int source, int destination, int width) {
  const auto value = eeprom.ReadNumber(source, width);
  if (!value) return std::nullopt;
  const std::string text = std::to_string(*value);
  if (eeprom.WriteEepromNumberVerified(destination, width, text) != text) return std::nullopt;
  return value;
}

// The step's difference, first value minus second; nothing when a value was not copied (the
// second is then not tried).
std::optional<std::int32_t> RunStep(EepromAccess& eeprom, const CalibrationLayout& layout, int set_base,
                                    const CopyStep& step) {
  const auto first = CopyValue(eeprom, set_base + step.source_first, layout.active + step.active_first, step.width);
  if (!first) return std::nullopt;
  const auto second = CopyValue(eeprom, set_base + step.source_second, layout.active + step.active_second, step.width);
  if (!second) return std::nullopt;
  return *first - *second;
}

bool WriteDifferences(EepromAccess& eeprom, const CalibrationLayout& layout,
                      const std::array<std::optional<std::int32_t>, kSetCount>& differences) {
  for (std::size_t n = 0; n < layout.steps.size(); ++n) {
    const auto& field = layout.steps[n].difference;
    if (!field || !differences[n]) continue;
    const std::string text = std::to_string(*differences[n]);
    if (eeprom.WriteEepromNumberVerified(layout.active + field->offset, field->width, text) != text) return false;
  }
  return true;
}

bool CopyCalibration(EepromAccess& eeprom, const CalibrationLayout& layout, int set) {
  if (!IsCalibrationSet(set)) return false;
  std::array<std::optional<std::int32_t>, kSetCount> differences;
  bool steps_passed = true;
  for (std::size_t n = 0; n < layout.steps.size(); ++n) {
    differences[n] = RunStep(eeprom, layout, layout.first_set + kSetSize * set, layout.steps[n]);
    const bool negative = layout.steps[n].difference && differences[n] && *differences[n] < 0;
    steps_passed = steps_passed && differences[n] && !negative;
  }
  return WriteDifferences(eeprom, layout, differences) && steps_passed;
}

}  // namespace

bool IsCalibrationSet(int set) { return set >= 0 && set < kSetCount; }

bool CopyCalibrationSets(EepromAccess& eeprom, int adc_type) {
  return CopyCalibration(eeprom, InputLayout(), adc_type);
}

bool CopyCalibrationSetsMR(EepromAccess& eeprom, bool mr_group, int set) {
  return CopyCalibration(eeprom, mr_group ? OutputLayout(440, 416) : OutputLayout(373, 349), set);
}

}  // namespace virdal
