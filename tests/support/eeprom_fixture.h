#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"
#include "devsim/prompt_personality.h"
#include "files/text_table.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/device_fixture.h"
#include "support/transcripts.h"

namespace virdal::test_support {

// A fixture whose prompt-dialect device also has the EEPROM behind its access dialogue.
template <class Base>
struct WithEeprom : Base {
  devsim::Eeprom eeprom;
  devsim::EepromDialogue dialogue{eeprom};

  template <class... Args>
  explicit WithEeprom(Args&&... args) : Base(std::forward<Args>(args)...) {
    dialogue.AttachTo(this->personality);
  }
  // Puts the device into EEPROM access without any traffic on the line.
  void EnterAccessQuietly() {
    dialogue.Take("G99");
    dialogue.Take("I10");
  }
};

using EepromLinkFixture = WithEeprom<DialectFixture<devsim::PromptPersonality>>;
using EepromProgramFixture = WithEeprom<ProgramFixture<devsim::PromptPersonality>>;

// The bytes of a number field as the device stores it: little-endian two's complement.
inline std::string LittleEndian(std::int64_t value, int width) {
  std::string bytes;
  for (int n = 0; n < width; ++n) bytes += static_cast<char>((value >> (8 * n)) & 0xFF);
  return bytes;
}

// Calibration set values V1 to V6 (2, 2, 3, 3, 3, 3 bytes) as the device stores them.
inline std::string CalibrationSet(std::int64_t v1, std::int64_t v2, std::int64_t v3, std::int64_t v4, std::int64_t v5,
                                  std::int64_t v6) {
  return LittleEndian(v1, 2) + LittleEndian(v2, 2) + LittleEndian(v3, 3) + LittleEndian(v4, 3) + LittleEndian(v5, 3) +
         LittleEndian(v6, 3);
}

// The input and output type tables of the compact screen ("$I10", "$I11").
struct TypeTables {
  TextTable inputs{22, 10};
  TextTable outputs{6, 7};

  // Device code, display text, part of the model text, ADC input type.
  void InputRow(int row, std::string code, std::string text, std::string part, std::string adc) {
    for (auto [field, value] : {std::pair{0, code}, {1, text}, {6, part}, {7, adc}}) inputs.SetCell(row, field, value);
  }
  void OutputRow(int row, std::string code, std::string text, std::string part) {
    for (auto [field, value] : {std::pair{0, code}, {1, text}, {6, part}}) outputs.SetCell(row, field, value);
  }
};

// The boxes that these messages show, in order.
inline std::vector<ShownBox> Boxes(std::initializer_list<std::function<void(MessageBoxHost&)>> messages) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  for (const auto& message : messages) message(boxes);
  return boxes.Log();
}

// The message that the chosen type of an item is not in its option table.
inline std::function<void(MessageBoxHost&)> ItemInvalid(const char* item_name) {
  return [=](MessageBoxHost& host) { MsgEepromItemInvalid(host, item_name); };
}

// The data writes of a transcript, each as its address command and its data command
// ("DS004A-2 DDD07"), in order.
inline std::vector<std::string> DataWrites(const Transcript& transcript) {
  std::vector<std::string> writes;
  for (std::size_t n = 0; n + 1 < transcript.size(); ++n) {
    const std::string& next = transcript[n + 1];
    if (transcript[n].rfind("DS", 0) == 0 && next.size() > 1 && next.front() == 'D' && next.rfind("DS", 0) != 0)
      writes.push_back(transcript[n] + " " + next);
  }
  return writes;
}

}  // namespace virdal::test_support
