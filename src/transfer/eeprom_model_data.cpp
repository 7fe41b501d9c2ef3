/*
 * Reads and writes the fields that identify a device in its EEPROM: model text, type codes, type
 * texts and date. A type choice passes through three steps that share the option tables in
 * source_: Find turns the display text into a device code, Check tests the code's row without
 * writing, and Write stores the row's fields. The Write methods do not test field widths, so Check
 * has to pass first. Both kinds of write compare what reads back with what was sent, and that
 * comparison alone decides success.
 */
#include "transfer/eeprom_model_data.h"

#include "common/eeprom/calibration_copy.h"
#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/hex_fields.h"
#include "common/eeprom/model_families.h"
#include "common/protocol/reply_filters.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"

namespace virdal {

namespace {

constexpr int kModelTextAddress = 48;
constexpr int kAdcTypeAddress = 77;
constexpr int kInputCodeAddress = 78;
// Sixteen characters from 80 end at 95, directly before the output text at 96, so a wider text
// would run into it.
constexpr int kInputTextAddress = 80;
constexpr int kOutputTextAddress = 96;
constexpr int kCodeWidth = 1;

constexpr int kCodeField = 0;
constexpr int kTextField = 1;
constexpr int kPartField = 6;
constexpr int kAdcTypeField = 7;

// The option row of a device code; -1 for "" or a code no row holds.
int RowOfCode(const TextTable& types, const std::string& code) { return FindOptionRow(types, code, kCodeField); }

// The row test comes first, so a code without a row (-1) ends here before any cell is read. An
// empty part is refused because the Write methods return the part on success and "" on failure,
// and the two could not be told apart.
bool TypeRowFits(const TextTable& types, int row) {
  return row >= 0 && NumberFitsField(types.Cell(row, kCodeField), kCodeWidth) &&
         TextFitsField(types.Cell(row, kTextField), EepromModelData::kTextWidth) &&
         !types.Cell(row, kPartField).empty();
}

}  // namespace

std::optional<int> EepromModelData::ReadAdcInputType() {
  if (!eeprom_.EnterAccess()) {
    MsgEepromAccessModeError(messages_);
    return std::nullopt;
  }
  // The read needs the access entered above. The failure text is tested before the conversion, so
  // it is not handed out as a type number.
  const std::string adc_type = eeprom_.ReadEepromNumber(kAdcTypeAddress, kCodeWidth);
  if (adc_type == EepromAccess::kFailedRead) {
    MsgAdcInputTypeUnreadable(messages_);
    return std::nullopt;
  }
  return std::stoi(adc_type);
}

ModelTextParts EepromModelData::ReadModelText() {
  const auto text = eeprom_.ReadText(kModelTextAddress, kTextWidth);
  if (!text) return {};
  return {ModelTextHead(*text), ModelTextTail(*text)};
}

bool EepromModelData::WriteModelText(const std::string& text) { return WriteVerifiedText(kModelTextAddress, text); }

// The qualifier reaches the free function; inside the class the plain name would find this method.
// The date source is called at the time of the write.
bool EepromModelData::WriteDateStamp() { return virdal::WriteDateStamp(eeprom_, today_()); }

// Matches the display text, not the code. An unknown choice gives the message first, then the ""
// that the table holds for row -1.
std::string EepromModelData::FindTypeCode(const TextTable& types, const std::string& choice, const char* item_name) {
  const int row = FindOptionRow(types, choice, kTextField);
  if (row < 0) MsgEepromItemInvalid(messages_, item_name);
  return types.Cell(row, kCodeField);
}

std::string EepromModelData::FindInputTypeIndex() {
  return FindTypeCode(source_.input_types, source_.input_choice, "Item10");
}

std::optional<std::string> EepromModelData::CheckInputType(const std::string& code) const {
  const TextTable& types = source_.input_types;
  const int row = RowOfCode(types, code);
  // Input types have one more number to store than output types, the ADC type, so it must fit its
  // single byte too.
  if (!TypeRowFits(types, row) || !NumberFitsField(types.Cell(row, kAdcTypeField), kCodeWidth)) return std::nullopt;
  return types.Cell(row, kPartField);
}

std::string EepromModelData::WriteInputType(const std::string& code) {
  const TextTable& types = source_.input_types;
  const int row = RowOfCode(types, code);
  // The chain stops at the first write that fails: if the text at 80 does not verify, the ADC type
  // at 77 is not written, while the code at 78 already is.
  const bool written = row >= 0 && WriteVerifiedNumber(kInputCodeAddress, code) &&
                       WriteVerifiedText(kInputTextAddress, types.Cell(row, kTextField)) &&
                       WriteVerifiedNumber(kAdcTypeAddress, types.Cell(row, kAdcTypeField));
  return written ? types.Cell(row, kPartField) : "";
}

std::string EepromModelData::FindOutputTypeIndex() {
  return FindTypeCode(source_.output_types, source_.output_choice, "Item11");
}

std::optional<std::string> EepromModelData::CheckOutputType(const std::string& code) const {
  const TextTable& types = source_.output_types;
  const int row = RowOfCode(types, code);
  if (!TypeRowFits(types, row)) return std::nullopt;
  return types.Cell(row, kPartField);
}

std::string EepromModelData::WriteOutputType(const std::string& code) {
  const TextTable& types = source_.output_types;
  const int row = RowOfCode(types, code);
  // Only the code's address depends on the model, through the definition file name; the text
  // address is the same for all.
  const bool written = row >= 0 && WriteVerifiedNumber(OutputCodeAddress(source_.def_file_name), code) &&
                       WriteVerifiedText(kOutputTextAddress, types.Cell(row, kTextField));
  return written ? types.Cell(row, kPartField) : "";
}

bool EepromModelData::CopyCalibrationSets(int adc_type) { return virdal::CopyCalibrationSets(eeprom_, adc_type); }

bool EepromModelData::CopyCalibrationSetsMR(int set) {
  return virdal::CopyCalibrationSetsMR(eeprom_, InMrGroup(source_.def_file_name), set);
}

// The comparison is between texts, so the value must be spelled the way the device's number is
// read back.
bool EepromModelData::WriteVerifiedNumber(int address, const std::string& value) {
  return eeprom_.WriteEepromNumberVerified(address, kCodeWidth, value) == value;
}

bool EepromModelData::WriteVerifiedText(int address, const std::string& text) {
  // The padded text is both sent and compared; comparing with the bare text would fail for
  // anything shorter than the field.
  const std::string padded = PadWithSpaces(kTextWidth, text);
  return eeprom_.WriteEepromTextVerified(address, kTextWidth, padded) == padded;
}

// Without a "-", find gives npos and substr takes the whole text. "AB-CD-EF" has the head "AB" and
// the tail "EF"; the middle part belongs to neither.
std::string ModelTextHead(std::string_view text) { return TrimBlanks(text.substr(0, text.find('-'))); }

std::string ModelTextTail(std::string_view text) {
  const std::size_t last = text.rfind('-');
  return std::string(last == std::string_view::npos ? text : text.substr(last + 1));
}

// Counts characters, not bytes. "4-20mA" has 6, so width 16 puts 10 blanks in front. A negative
// width counts as 0, since converting it to an unsigned size would ask for a huge number of
// blanks.
std::string PadWithSpaces(int width, std::string_view text) {
  const std::size_t length = Utf8Length(text);
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  return std::string(length < wanted ? wanted - length : 0, ' ') + std::string(text);
}

}  // namespace virdal
