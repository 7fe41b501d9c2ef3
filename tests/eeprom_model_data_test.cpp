/*
 * Checks the reads, writes and calibration copies of EepromModelData against a simulated device,
 * both by the commands sent and by the bytes left in its EEPROM. ModelFixture enters access, fills
 * the type tables and builds the model on demand, so a test sets the definition name, seeds bytes
 * or injects faults on the fixture before it calls Model(). Afterwards the transcript tells what
 * was sent, Peek what was stored and Shown() which boxes appeared. Bytes that were not written
 * still hold 0xFF, which is how a test sees that a failed step stopped in time.
 */
#include "transfer/eeprom_model_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/eeprom/eeprom_access.h"
#include "common/texts/messages.h"
#include "support/eeprom_fixture.h"

namespace virdal {
namespace eeprom_model_data_test {

using devsim::EepromFault;
using test_support::Boxes;
using test_support::CalibrationSet;
using test_support::DataWrites;
using test_support::ItemInvalid;
using test_support::LittleEndian;
using test_support::Transcript;

const std::string kBlanks15(15, ' ');

struct ModelFixture : test_support::EepromLinkFixture, test_support::TypeTables {
  EepromAccess access{link};
  std::string def_file_name = "G2YT.def";

  ModelFixture() {
    headless.messages.AcceptOkBoxes(true);
    // The commands of this entry do not show in the transcripts checked below: the one in
    // DateStamp begins with DS004A-2. G99 and I10 appear just where the model enters access
    // itself, in ReadAdcInputType.
    EnterAccessQuietly();
    // The arguments are row, code, text, part and ADC type. Rows 0 and 1 fit the EEPROM; rows 2 to
    // 6 have one flaw each: a leading zero, 17 characters where 16 fit, non-ASCII text, no part,
    // no ADC type.
    InputRow(0, "1", "K", "K", "0");
    InputRow(1, "2", "Pt100", "P", "1");
    InputRow(2, "01", "Leading zero", "Z", "0");
    InputRow(3, "4", "Seventeen chars!!", "S", "0");
    InputRow(4, "5", "熱電対", "J", "0");
    InputRow(5, "6", "No part", "", "0");
    InputRow(6, "7", "No ADC type", "N", "");
    OutputRow(0, "0", "4-20mA", "A");
  }
  // The choices are texts, not codes: "K" is looked up among the row texts and leads to code "1".
  // The definition name is taken at the time of the call, so a test that changes def_file_name
  // must do so first.
  EepromModelData Model(std::string input_choice = "K", std::string output_choice = "4-20mA") {
    return EepromModelData(access, headless.messages, {inputs, outputs, input_choice, output_choice, def_file_name},
                           [] {
                             // A fixed day keeps the stamped bytes known: 2013 is 0x07DD, stored
                             // low byte first as DD 07.
                             return CalendarDate{2013, 7, 5};
                           });
  }
  std::vector<ShownBox> Shown() const { return headless.messages.Log(); }
};

// The address commands of a transcript, in order.
Transcript AddressCommands(const Transcript& transcript) {
  Transcript commands;
  // Data commands also begin with D, as in "DDD07". Their next characters are hex digits, so a
  // leading "DS" is enough to pick out the address commands.
  for (const auto& command : transcript)
    if (command.rfind("DS", 0) == 0) commands.push_back(command);
  return commands;
}

TEST(EepromModelDataTest, HeadTailAndPadding) {
  // The head is the text before the first hyphen without its blanks; the tail is what follows the
  // last hyphen, "DE" for "G2YT-A-B-C-DE". Without a hyphen the tail is the whole text, blanks
  // included.
  const struct {
    std::string text;
    std::string head;
    std::string tail;
  } cases[] = {
      {"       G2YT-AB-R", "G2YT", "R"},
      {"     G2YT-AB-", "G2YT", ""},
      {"  G2YT-A-B-C-DE", "G2YT", "DE"},
      {"   G2YT ", "G2YT", "   G2YT "},
      {"", "", ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ModelTextHead(test.text), test.head) << test.text;
    EXPECT_EQ(ModelTextTail(test.text), test.tail) << test.text;
  }
  EXPECT_EQ(PadWithSpaces(16, "G2YT-CD-R"), "       G2YT-CD-R");
  // The width counts characters, not UTF-8 bytes: the five half-width characters get 16 - 5 = 11
  // blanks.
  EXPECT_EQ(PadWithSpaces(16, "ｹｰﾌﾞﾙ"), std::string(11, ' ') + "ｹｰﾌﾞﾙ");
  // A text longer than the width comes back whole; padding does not cut.
  EXPECT_EQ(PadWithSpaces(4, "G2YT-CD"), "G2YT-CD");
}

TEST(EepromModelDataTest, ReadsTheModelTextOnce) {
  ModelFixture f;
  f.eeprom.Seed(48, "       G2YT-AB-R");
  const ModelTextParts parts = f.Model().ReadModelText();
  EXPECT_EQ(parts.head, "G2YT");
  EXPECT_EQ(parts.tail, "R");
  // Head and tail come from one pass over the 16 bytes at 48 (0x30), read as two blocks of 8.
  EXPECT_EQ(f.device.Transcript(), (Transcript{"DS0030-8", "D", "DS0038-8", "D"}));

  ModelFixture failing;
  // 56 is the second block, so the first has already been read when the refusal comes. Both parts
  // are still empty, so the caller does not get half a text.
  failing.dialogue.InjectFault(56, 1, EepromFault::kRefuseAddress);
  const ModelTextParts none = failing.Model().ReadModelText();
  EXPECT_EQ(none.head, "");
  EXPECT_EQ(none.tail, "");
}

TEST(EepromModelDataTest, DateStamp) {
  ModelFixture f;
  EXPECT_TRUE(f.Model().WriteDateStamp());
  // The year goes to 0x4A, then the month to 0x49, then the day to 0x48. After its write each
  // value is addressed a second time and read back.
  EXPECT_EQ(f.device.Transcript(), (Transcript{"DS004A-2", "DDD07", "D", "DS004A-2", "D", "DS0049-1", "D07", "D",
                                               "DS0049-1", "D", "DS0048-1", "D05", "D", "DS0048-1", "D"}));
  EXPECT_EQ(f.eeprom.Peek(72, 4), "\x05\x07\xDD\x07");

  ModelFixture failing;
  // 73 (0x49) is the month, the second of three writes. The new year is stored by then and stays;
  // the failure is told by the result alone, without a box.
  failing.dialogue.InjectFault(73, 1, EepromFault::kRefuseAddress);
  EXPECT_FALSE(failing.Model().WriteDateStamp());
  EXPECT_EQ(DataWrites(failing.device.Transcript()), (std::vector<std::string>{"DS004A-2 DDD07"}));
  EXPECT_EQ(failing.eeprom.Peek(72, 1), "\xFF") << "the day is not written";
  EXPECT_TRUE(failing.Shown().empty());
}

TEST(EepromModelDataTest, InputTypeWrites) {
  const struct {
    const char* name;
    std::string code;
    std::string part;
    // The order is code at 78, text at 80 in two blocks, ADC type at 77, and a value that reads
    // back differently ends the sequence. "01" is stored as the byte 1 and comes back as "1", so
    // its text is not sent. The long text loses its last "!" in the 16-byte field, so its ADC type
    // is not sent.
    std::vector<std::string> writes;
  } cases[] = {
      {"a one-letter text is right-aligned",
       "1",
       "K",
       {"DS004E-1 D01", "DS0050-8 D2020202020202020", "DS0058-8 D202020202020204B", "DS004D-1 D00"}},
      {"a code with a leading zero reads back without it", "01", "", {"DS004E-1 D01"}},
      {"17 characters are written as 16 and reported as not written",
       "4",
       "",
       {"DS004E-1 D04", "DS0050-8 D536576656E746565", "DS0058-8 D6E20636861727321"}},
      {"a code no row holds writes nothing", "9", "", {}},
      {"nor does the empty code", "", "", {}},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    EXPECT_EQ(f.Model().WriteInputType(test.code), test.part) << test.name;
    EXPECT_EQ(DataWrites(f.device.Transcript()), test.writes) << test.name;
  }
  ModelFixture f;
  f.Model().WriteInputType("1");
  // Byte 79, between the input code and the text, must stay 0xFF here: it is where G2YT keeps the
  // output code.
  EXPECT_EQ(f.eeprom.Peek(77, 19), std::string("\x00\x01\xFF", 3) + kBlanks15 + "K");
}

TEST(EepromModelDataTest, WhatFitsIsCheckedWithoutAnyExchange) {
  const struct {
    std::string code;
    // An empty optional means the type does not fit. The check tells this in advance for rows such
    // as "01" and "4", where WriteInputType finds out only after it has changed bytes.
    std::optional<std::string> part;
  } cases[] = {
      {"1", "K"},          {"2", "P"},          {"01", std::nullopt}, {"4", std::nullopt}, {"5", std::nullopt},
      {"6", std::nullopt}, {"7", std::nullopt}, {"9", std::nullopt},  {"", std::nullopt},
  };
  ModelFixture f;
  for (const auto& test : cases) EXPECT_EQ(f.Model().CheckInputType(test.code), test.part) << test.code;
  EXPECT_EQ(f.Model().CheckOutputType("0"), "A");
  EXPECT_EQ(f.Model().CheckOutputType("1"), std::nullopt);
  EXPECT_TRUE(f.device.Transcript().empty());
}

TEST(EepromModelDataTest, TheOutputCodeGoesWhereTheModelKeepsIt) {
  const struct {
    const char* def_file_name;
    // The code goes to 0x4F for the G2 names and to 0x9E for the G8 names, while the text stays at
    // 0x60 for both.
    std::string code_write;
  } cases[] = {
      {"G2YT.def", "DS004F-1 D00"},
      {"G2YT2.def", "DS004F-1 D00"},
      {"G8YT.def", "DS009E-1 D00"},
      {"G8YM2.def", "DS009E-1 D00"},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    f.def_file_name = test.def_file_name;
    EXPECT_EQ(f.Model().WriteOutputType("0"), "A") << test.def_file_name;
    EXPECT_EQ(DataWrites(f.device.Transcript()),
              (std::vector<std::string>{test.code_write, "DS0060-8 D2020202020202020", "DS0068-8 D2020342D32306D41"}))
        << test.def_file_name;
  }
}

TEST(EepromModelDataTest, FindingTheChosenTypes) {
  const struct {
    const char* name;
    std::function<std::string(EepromModelData&)> find;
    std::string code;
    std::vector<ShownBox> boxes;
  } cases[] = {
      {"input type found", [](auto& m) { return m.FindInputTypeIndex(); }, "1", {}},
      {"output type found", [](auto& m) { return m.FindOutputTypeIndex(); }, "0", {}},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    // The find functions take a non-const reference, which cannot bind to the temporary that
    // Model() returns.
    auto model = f.Model();
    EXPECT_EQ(test.find(model), test.code) << test.name;
    EXPECT_EQ(f.Shown(), test.boxes) << test.name;
  }
  // The match is exact: "k" is not "K", and "4-20" is not accepted as the start of "4-20mA". A
  // miss gives an empty code and one box naming the item of that side.
  const struct {
    std::string input;
    std::string output;
    bool input_side;
    const char* item;
  } missing[] = {
      {"k", "4-20mA", true, "Item10"},
      {"", "4-20mA", true, "Item10"},
      {"K", "4-20", false, "Item11"},
  };
  for (const auto& test : missing) {
    ModelFixture f;
    auto model = f.Model(test.input, test.output);
    EXPECT_EQ(test.input_side ? model.FindInputTypeIndex() : model.FindOutputTypeIndex(), "") << test.input;
    EXPECT_EQ(f.Shown(), Boxes({ItemInvalid(test.item)})) << test.input;
  }
}

TEST(EepromModelDataTest, ReadingTheAdcInputType) {
  const struct {
    const char* name;
    std::function<void(ModelFixture&)> arrange;
    std::optional<int> adc_type;
    // A silent G99 is sent four times before the access box is shown. A refused address ends the
    // read before its D command. A stored 0xFF does get its D, but as a signed byte it is -1 and
    // ends in the same box as the refusal.
    Transcript transcript;
    std::vector<ShownBox> boxes;
  } cases[] = {
      {"enters access and reads byte 77",
       [](ModelFixture& f) { f.eeprom.Seed(77, "\x02"); },
       2,
       {"G99", "I10", "DS004D-1", "D"},
       {}},
      {"no access", [](ModelFixture& f) { f.device.InjectFault("G99", 0, devsim::Silence()); }, std::nullopt,
       test_support::Repeated(4, {"G99"}), Boxes({MsgEepromAccessModeError})},
      {"a refused read",
       [](ModelFixture& f) { f.dialogue.InjectFault(77, 1, EepromFault::kRefuseAddress); },
       std::nullopt,
       {"G99", "I10", "DS004D-1"},
       Boxes({MsgAdcInputTypeUnreadable})},
      {"a stored -1 cannot be told from a failed read",
       [](ModelFixture& f) { f.eeprom.Seed(77, "\xFF"); },
       std::nullopt,
       {"G99", "I10", "DS004D-1", "D"},
       Boxes({MsgAdcInputTypeUnreadable})},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    test.arrange(f);
    EXPECT_EQ(f.Model().ReadAdcInputType(), test.adc_type) << test.name;
    EXPECT_EQ(f.device.Transcript(), test.transcript) << test.name;
    EXPECT_EQ(f.Shown(), test.boxes) << test.name;
  }
}

TEST(EepromModelDataTest, InputCalibrationSetOne) {
  ModelFixture f;
  // A source set is 16 bytes without gaps: two values of 2 bytes at 253 and 255, then four of 3
  // bytes at 257, 260, 263 and 266.
  f.eeprom.Seed(253, CalibrationSet(1000, 200, 500000, 100000, 70000, -5000));
  EXPECT_TRUE(f.Model().CopyCalibrationSets(1));
  // V5 occupies 0xCE to 0xD0, so its write is split at 0xD0 into 2 bytes and 1, while the
  // read-back takes all 3 at once. The source read at 0x0107 is not split at 0x0108 either.
  EXPECT_EQ(AddressCommands(f.device.Transcript()),
            (Transcript{"DS00FD-2", "DS00C1-2", "DS00C1-2", "DS00FF-2", "DS00C3-2", "DS00C3-2",  // V1, V2
                        "DS0101-3", "DS00C5-3", "DS00C5-3", "DS0104-3", "DS00C8-3", "DS00C8-3",  // V3, V4
                        "DS0107-3", "DS00CE-2", "DS00D0-1", "DS00CE-3",                          // V5 over a page
                        "DS010A-3", "DS00D1-3", "DS00D1-3",                                      // V6
                        "DS00CB-3", "DS00CB-3", "DS00D4-3", "DS00D4-3"}));                       // differences
  // In the target each 3-byte pair is followed by its difference: 500000 - 100000 = 400000 at 203
  // and 70000 - (-5000) = 75000 at 212. V1 and V2 get no difference on the input side.
  EXPECT_EQ(f.eeprom.Peek(193, 22), LittleEndian(1000, 2) + LittleEndian(200, 2) + LittleEndian(500000, 3) +
                                        LittleEndian(100000, 3) + LittleEndian(400000, 3) + LittleEndian(70000, 3) +
                                        LittleEndian(-5000, 3) + LittleEndian(75000, 3));
}

TEST(EepromModelDataTest, OutputCalibrationLayouts) {
  const struct {
    const char* def_file_name;
    int set;
    int source;
    // The definition name decides whether the target starts at 416 or at 349; the offsets inside
    // it are the same. Unlike the input side, V1 and V2 have a difference here too, right behind
    // them.
    std::vector<int> copies;
    std::vector<int> differences;
  } cases[] = {
      {"G8YM.def", 2, 472, {416, 418, 422, 425, 431, 434}, {420, 428, 437}},
      {"G2YR2.def", 0, 440, {416, 418, 422, 425, 431, 434}, {420, 428, 437}},
      {"G2YT.def", 0, 373, {349, 351, 355, 358, 364, 367}, {353, 361, 370}},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    f.def_file_name = test.def_file_name;
    f.eeprom.Seed(test.source, CalibrationSet(3000, 1000, 900, 100, 80000, 60000));
    EXPECT_TRUE(f.Model().CopyCalibrationSetsMR(test.set)) << test.def_file_name;
    const std::vector<int> widths = {2, 2, 3, 3, 3, 3};
    const std::vector<std::int64_t> values = {3000, 1000, 900, 100, 80000, 60000};
    for (std::size_t n = 0; n < test.copies.size(); ++n)
      EXPECT_EQ(f.eeprom.Peek(test.copies[n], widths[n]), LittleEndian(values[n], widths[n])) << test.def_file_name;
    // A difference is as wide as its operands: 3000 - 1000 = 2000 takes 2 bytes, while 900 - 100 =
    // 800 and 80000 - 60000 = 20000 take 3.
    EXPECT_EQ(f.eeprom.Peek(test.differences[0], 2), LittleEndian(2000, 2)) << test.def_file_name;
    EXPECT_EQ(f.eeprom.Peek(test.differences[1], 3), LittleEndian(800, 3)) << test.def_file_name;
    EXPECT_EQ(f.eeprom.Peek(test.differences[2], 3), LittleEndian(20000, 3)) << test.def_file_name;
  }
}

TEST(EepromModelDataTest, SetsOutsideZeroToTwoFailWithoutAnyExchange) {
  ModelFixture f;
  EXPECT_FALSE(f.Model().CopyCalibrationSets(3));
  EXPECT_FALSE(f.Model().CopyCalibrationSets(-1));
  EXPECT_FALSE(f.Model().CopyCalibrationSetsMR(-1));
  EXPECT_FALSE(f.Model().CopyCalibrationSetsMR(3));
  EXPECT_TRUE(f.device.Transcript().empty());
}

TEST(EepromModelDataTest, FailedCopiesWriteNothingFromAFailedRead) {
  const struct {
    const char* name;
    std::function<void(ModelFixture&)> arrange;
    // Step 2 copies V3 from 257 to 197 and V4 from 260 to 200, then writes their difference to
    // 203. A failure ends this step only. The last two cases leave out 197 because V3 has been
    // written there by then.
    std::vector<int> untouched;
  } cases[] = {
      {"a refused source read",
       [](ModelFixture& f) { f.dialogue.InjectFault(257, 1, EepromFault::kRefuseAddress); },
       {197, 200, 203}},
      {"a source read in lower case",
       [](ModelFixture& f) { f.dialogue.InjectFault(257, 1, EepromFault::kLowerCaseReadBack); },
       {197, 200, 203}},
      {"a silent source read",
       [](ModelFixture& f) { f.dialogue.InjectFault(260, 1, EepromFault::kSilence); },
       {200, 203}},
      {"a copy whose read-back differs",
       [](ModelFixture& f) { f.dialogue.InjectFault(197, 1, EepromFault::kLowerCaseReadBack); },
       {200, 203}},
  };
  for (const auto& test : cases) {
    ModelFixture f;
    // V3 is 500000, or 0x07A120. Its bytes 20 A1 07 contain a letter digit, so an answer in lower
    // case really differs from one in upper case.
    f.eeprom.Seed(253, CalibrationSet(1000, 200, 500000, 100000, 70000, -5000));
    test.arrange(f);
    // One failed step makes the whole result false although the others are stored, so false does
    // not mean that the target is unchanged.
    EXPECT_FALSE(f.Model().CopyCalibrationSets(1)) << test.name;
    for (int address : test.untouched) EXPECT_EQ(f.eeprom.Peek(address, 3), "\xFF\xFF\xFF") << test.name << address;
    EXPECT_EQ(f.eeprom.Peek(193, 4), LittleEndian(1000, 2) + LittleEndian(200, 2)) << test.name << ": step 1 ran";
    EXPECT_EQ(f.eeprom.Peek(206, 9), LittleEndian(70000, 3) + LittleEndian(-5000, 3) + LittleEndian(75000, 3))
        << test.name << ": step 3 ran";
  }
}

TEST(EepromModelDataTest, ANegativeDifferenceIsWrittenAndFails) {
  ModelFixture f;
  // 100000 - 500000 = -400000 is stored in full in 3 bytes, yet the copy reports failure. V5, V6
  // and their difference still follow.
  f.eeprom.Seed(253, CalibrationSet(1000, 200, 100000, 500000, 70000, -5000));
  EXPECT_FALSE(f.Model().CopyCalibrationSets(1));
  EXPECT_EQ(f.eeprom.Peek(203, 3), LittleEndian(-400000, 3));
  EXPECT_EQ(f.eeprom.Peek(212, 3), LittleEndian(75000, 3));

  ModelFixture output;
  // 1000 - 3000 = -2000 comes back from 2 bytes as 65536 - 2000 = 63536, which does not match. The
  // next difference, 900 - 100 at 361, is then not written.
  output.eeprom.Seed(373, CalibrationSet(1000, 3000, 900, 100, 80000, 60000));
  EXPECT_FALSE(output.Model().CopyCalibrationSetsMR(0));
  EXPECT_EQ(output.eeprom.Peek(353, 2), LittleEndian(-2000, 2)) << "2 bytes read back unsigned: the writing ends";
  EXPECT_EQ(output.eeprom.Peek(361, 3), "\xFF\xFF\xFF");
}

}  // namespace eeprom_model_data_test
}  // namespace virdal
