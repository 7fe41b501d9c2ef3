#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/eeprom/date_stamp.h"
#include "files/text_table.h"

namespace virdal {

class EepromAccess;
class MessageBoxHost;

// What the model data reads of the compact first-generation screen.
struct CompactModelSource {
  // "$I10": field 0 the device code, 1 the display text, 6 the part of the model text, 7 the ADC
  // input type. "$I11": fields 0, 1 and 6 alike.
  const TextTable& input_types;
  const TextTable& output_types;
  // The chosen types: the value image's group 01 items 10 and 11.
  std::string input_choice;
  std::string output_choice;
  std::string def_file_name;
};

// The model text at 48: its head (before the first "-", trimmed of blanks) and its tail (after the
// last "-", untrimmed).
struct ModelTextParts {
  std::string head;
  std::string tail;
};

// The identity of a compact first-generation device in its EEPROM: the model text (48, 16
// characters), the date of the last download (72 to 75), the ADC input type (77), the input type
// code and text (78, 80) and the output type code and text (79 or 158, 96), with the copies of the
// calibration sets that belong to the types. Texts are right-aligned in their 16-character fields.
// Every write is read back. The caller holds EEPROM access for the series, except where told.
class EepromModelData {
 public:
  static constexpr int kTextWidth = 16;

  EepromModelData(EepromAccess& eeprom, MessageBoxHost& messages, CompactModelSource source, DateSource today)
      : eeprom_(eeprom), messages_(messages), source_(std::move(source)), today_(std::move(today)) {}

  // Enters EEPROM access itself, then reads byte 77; nothing (after its message) when either fails
  // or the byte holds -1.
  std::optional<int> ReadAdcInputType();
  // One read of the model text; both parts "" when the read fails.
  ModelTextParts ReadModelText();
  // The text padded to 16, written at 48; true when it reads back unchanged.
  bool WriteModelText(const std::string& text);
  // Today's year, month and day into 74, 73, 72.
  bool WriteDateStamp();

  // The device code of the chosen input type, or "" after the message that item 10 is invalid.
  std::string FindInputTypeIndex();
  // The input type's part of the model text when its code, display text, ADC type and part fit
  // their fields (nothing written); nothing otherwise.
  std::optional<std::string> CheckInputType(const std::string& code) const;
  // Writes 78, 80 and 77 for the input type with that code; its model-text part, or "" when a
  // write failed or no row has the code.
  std::string WriteInputType(const std::string& code);

  // The same for the output type (item 11); the code goes to OutputCodeAddress of the model.
  std::string FindOutputTypeIndex();
  std::optional<std::string> CheckOutputType(const std::string& code) const;
  std::string WriteOutputType(const std::string& code);

  // Makes input set k (the ADC input type) or output set k active.
  bool CopyCalibrationSets(int adc_type);
  bool CopyCalibrationSetsMR(int set);

 private:
  std::string FindTypeCode(const TextTable& types, const std::string& choice, const char* item_name);
  bool WriteVerifiedNumber(int address, const std::string& value);
  bool WriteVerifiedText(int address, const std::string& text);

  EepromAccess& eeprom_;
  MessageBoxHost& messages_;
  CompactModelSource source_;
  DateSource today_;
};

// The part before the first "-" trimmed of blanks; the whole text trimmed when it has no "-".
std::string ModelTextHead(std::string_view text);
// The part after the last "-", untrimmed; the whole text when it has no "-".
std::string ModelTextTail(std::string_view text);
// Blanks in front of the text up to the width; a text as long or longer stays as it is.
std::string PadWithSpaces(int width, std::string_view text);

}  // namespace virdal
