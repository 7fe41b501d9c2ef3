#include "devsim/factory_eeprom.h"

#include <cstdint>
#include <string_view>

#include "common/text/numbers.h"
#include "files/definition_lookups.h"

namespace devsim {

namespace {

// Fields of the rows of "$I10" and "$I11".
constexpr int kCodeField = 0;
constexpr int kTextField = 1;
constexpr int kModelPartField = 6;
constexpr int kAdcTypeField = 7;

constexpr int kTextWidth = 16;
constexpr int kModelTextAt = 48;
constexpr int kAdcTypeAt = 77;
constexpr int kInputCodeAt = 78;
constexpr int kOutputCodeAtG2Y = 79;
constexpr int kOutputCodeAtOthers = 158;
constexpr int kInputTextAt = 80;
constexpr int kOutputTextAt = 96;
constexpr int kTableNumberAt = 513;
constexpr const char* kModelTextTail = "R";

// The calibration sets: three of 16 bytes from a source base, the one in use copied into the
// active area, which also holds the differences of its value pairs. Offsets of the six values (2,
// 2, 3, 3, 3, 3 bytes) in the active area, and of the differences of the pairs V1 - V2, V3 - V4 and
// V5 - V6 (width 0: the input side keeps none of the first).
struct CalibrationLayout {
  int sets_at;
  int active_at;
  int value_at[6];
  int difference_at[3];
  int difference_width[3];
};
constexpr int kValueWidth[6] = {2, 2, 3, 3, 3, 3};
constexpr int kSetSize = 16;
constexpr CalibrationLayout kInputCalibration{237, 193, {0, 2, 4, 7, 13, 16}, {0, 10, 19}, {0, 3, 3}};
constexpr CalibrationLayout kOutputCalibration{373, 349, {0, 2, 6, 9, 15, 18}, {4, 12, 21}, {2, 3, 3}};
constexpr CalibrationLayout kOutputCalibrationMR{440, 416, {0, 2, 6, 9, 15, 18}, {4, 12, 21}, {2, 3, 3}};
// The values of a set: pairs whose differences are positive, as a calibrated device's are.
constexpr std::int64_t kSetValues[6] = {3000, 1000, 500000, 100000, 80000, 5000};

std::string LittleEndian(std::int64_t value, int width) {
  std::string bytes;
  for (int n = 0; n < width; ++n) bytes += static_cast<char>((value >> (8 * n)) & 0xFF);
  return bytes;
}

std::string Padded(const std::string& text) {
  return text.size() >= kTextWidth ? text.substr(0, kTextWidth) : std::string(kTextWidth - text.size(), ' ') + text;
}

std::string Byte(const std::string& number) {
  return LittleEndian(virdal::LeadingInteger(number).value_or(0), 1);
}

// The row of the section whose text is the item's value; the first row when none is.
int TypeRow(const virdal::TextTable& types, const std::string& text) {
  const int row = virdal::FindOptionRow(types, text, kTextField);
  return row < 0 ? types.first_row() : row;
}

void SeedCalibration(Eeprom& eeprom, const CalibrationLayout& layout, int set_in_use) {
  for (int set = 0; set < 3; ++set) {
    std::string bytes;
    for (int value = 0; value < 6; ++value) bytes += LittleEndian(kSetValues[value] + set, kValueWidth[value]);
    eeprom.Seed(layout.sets_at + kSetSize * set, bytes);
  }
  const int set = set_in_use >= 0 && set_in_use < 3 ? set_in_use : 0;
  for (int value = 0; value < 6; ++value)
    eeprom.Seed(layout.active_at + layout.value_at[value], LittleEndian(kSetValues[value] + set, kValueWidth[value]));
  for (int pair = 0; pair < 3; ++pair) {
    const int width = layout.difference_width[pair];
    if (width == 0) continue;
    const std::int64_t difference = kSetValues[2 * pair] - kSetValues[2 * pair + 1];
    eeprom.Seed(layout.active_at + layout.difference_at[pair], LittleEndian(difference, width));
  }
}

}  // namespace

void SeedFactoryEeprom(Eeprom& eeprom, const virdal::DefinitionData& definition, const ItemStore& items,
                       const std::string& model_name) {
  const virdal::TextTable& inputs = definition.Option("$I10");
  const virdal::TextTable& outputs = definition.Option("$I11");
  const int input = TypeRow(inputs, items.Value("01", "10"));
  const int output = TypeRow(outputs, items.Value("01", "11"));
  const std::string model_text = model_name + "-" + inputs.Cell(input, kModelPartField) +
                                 outputs.Cell(output, kModelPartField) + "-" + kModelTextTail;
  eeprom.Seed(kModelTextAt, Padded(model_text));
  eeprom.Seed(kAdcTypeAt, Byte(inputs.Cell(input, kAdcTypeField)));
  eeprom.Seed(kInputCodeAt, Byte(inputs.Cell(input, kCodeField)));
  const bool g2y = model_name.starts_with("G2Y");
  eeprom.Seed(g2y ? kOutputCodeAtG2Y : kOutputCodeAtOthers, Byte(outputs.Cell(output, kCodeField)));
  eeprom.Seed(kInputTextAt, Padded(inputs.Cell(input, kTextField)));
  eeprom.Seed(kOutputTextAt, Padded(outputs.Cell(output, kTextField)));
  eeprom.Seed(kTableNumberAt, Byte(inputs.Cell(input, kCodeField)));
  SeedCalibration(eeprom, kInputCalibration,
                  static_cast<int>(virdal::LeadingInteger(inputs.Cell(input, kAdcTypeField)).value_or(0)));
  // The potentiometer and RTD models keep their output calibration apart; the G8Y models use set 2.
  const bool m_or_r = model_name.size() > 3 && (model_name[3] == 'M' || model_name[3] == 'R');
  const int output_set = g2y ? static_cast<int>(virdal::LeadingInteger(outputs.Cell(output, kCodeField)).value_or(0)) : 2;
  SeedCalibration(eeprom, m_or_r ? kOutputCalibrationMR : kOutputCalibration, output_set);
}

}  // namespace devsim
