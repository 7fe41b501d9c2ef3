/*
 * Checks EEPROM access over a simulated link, and the hex conversions for its fields, with tables
 * of inputs and expected results. For the access tests RunCases takes each AccessCase through the
 * same path: a fresh fixture is arranged, one EepromAccess routine runs, and its result, the exact
 * commands, and where given the bytes and the elapsed time are compared. Most cases enter access
 * quietly first, so their transcripts hold only the routine's own commands. The conversion tests
 * call their functions directly and need no device.
 */
#include "common/eeprom/eeprom_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/eeprom/hex_fields.h"
#include "support/eeprom_fixture.h"

namespace virdal {
namespace eeprom_access_test {

using devsim::EepromFault;
using devsim::Silence;
using Fixture = test_support::EepromLinkFixture;
using test_support::LittleEndian;
using test_support::Repeated;
using test_support::Transcript;

// Results are compared as text, so routines returning a status number and routines returning a
// string can share one table.
struct AccessCase {
  const char* name;
  std::function<void(Fixture&)> arrange;
  // The routine's result as text.
  std::function<std::string(EepromAccess&)> run;
  std::string expected;
  // The complete list of commands. An empty one states that the routine turned its input down
  // before sending anything.
  Transcript transcript;
  // The EEPROM's bytes afterwards from an address; no check when empty.
  int bytes_at = 0;
  std::string bytes = "";
  // Virtual time at the end; -1: not looked at.
  std::int64_t ends_at = -1;
};

// Access must be entered before a block can be read or written; doing it quietly keeps G99 and I10
// out of the expected transcripts.
void InAccess(Fixture& f) { f.EnterAccessQuietly(); }

// Access comes first, so a fault added by the second step cannot disturb the entry. Both functions
// are held by copy, because the result is called long after this function has returned.
auto InAccessWith(std::function<void(Fixture&)> more) {
  return [=](Fixture& f) {
    f.EnterAccessQuietly();
    more(f);
  };
}

auto Seeded(int address, std::string bytes) {
  return InAccessWith([=](Fixture& f) { f.eeprom.Seed(address, bytes); });
}

// Occurrence 1 is the first use of the address by the routine under test.
auto Faulty(int address, int occurrence, EepromFault fault) {
  return InAccessWith([=](Fixture& f) { f.dialogue.InjectFault(address, occurrence, fault); });
}

std::string Result(int code) { return std::to_string(code); }

void RunCases(const std::vector<AccessCase>& cases) {
  for (const auto& test : cases) {
    // A new fixture per case starts the clock, the fault counts and the EEPROM afresh.
    Fixture f;
    test.arrange(f);
    EepromAccess eeprom(f.link);
    EXPECT_EQ(test.run(eeprom), test.expected) << test.name;
    EXPECT_EQ(f.device.Transcript(), test.transcript) << test.name;
    if (!test.bytes.empty()) {
      EXPECT_EQ(f.eeprom.Peek(test.bytes_at, static_cast<int>(test.bytes.size())), test.bytes) << test.name;
    }
    // Compared only when a case sets it, which the time-out cases do.
    if (test.ends_at >= 0) {
      EXPECT_EQ(f.Now(), test.ends_at) << test.name;
    }
  }
}

TEST(EepromAccessTest, EnteringAccess) {
  // Replies are matched exactly, including upper and lower case. In the silent case a wait costs
  // 3000, and a retry count of 3 means four attempts, so 4 x 3000 = 12000; I10 is not sent after
  // an unanswered G99.
  const Transcript dialogue = {"G99", "I10"};
  RunCases({
      {"the two replies exactly", [](Fixture&) {}, [](auto& e) { return e.EnterEepromAccess("99", "10"); },
       "D   EEPROM Access", dialogue},
      {"the retrying form stops at the first answer", [](Fixture&) {},
       [](auto& e) { return e.EnterEepromAccessRetry(3, "99", "10"); }, "D   EEPROM Access", dialogue},
      {"a group prompt with a capital E is no prompt",
       [](Fixture& f) { f.personality.AnswerInstead("G99", 0, "D      Enter item"); },
       [](auto& e) { return e.EnterEepromAccess("99", "10"); },
       "",
       {"G99"}},
      {"any other second reply is a failed attempt",
       [](Fixture& f) { f.personality.AnswerInstead("I10", 1, "D   EEPROM access"); },
       [](auto& e) { return e.EnterEepromAccessRetry(3, "99", "10"); }, "D   EEPROM Access", Repeated(2, dialogue)},
      {"a silent device costs four time-outs of the first command",
       [](Fixture& f) { f.device.InjectFault("G99", 0, Silence()); },
       [](auto& e) { return e.EnterEepromAccessRetry(3, "99", "10"); }, "", Repeated(4, {"G99"}), 0, "", 12000},
  });
}

TEST(EepromAccessTest, BlockWritesSplitAtPagesAndReadBack) {
  // A block may not run across the boundary at 16. From 12 only 4 bytes fit, so 8 bytes become 4
  // at 000C and 4 at 0010; from 8 all 8 fit. Each part is address, data and a "D" alone that reads
  // it back, and must match before the next part starts. There is no rollback: a failing second
  // part leaves the first in place.
  RunCases({
      {"8 bytes at 12 cross a page",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromBlock(12, "0102030405060708", 8)); },
       "0",
       {"DS000C-4", "D01020304", "D", "DS0010-4", "D05060708", "D"},
       12,
       "\x01\x02\x03\x04\x05\x06\x07\x08"},
      {"3 bytes at 14",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromBlock(14, "0A0B0C", 3)); },
       "0",
       {"DS000E-2", "D0A0B", "D", "DS0010-1", "D0C", "D"},
       14,
       "\x0A\x0B\x0C"},
      {"8 bytes at 8 end on the boundary: one part",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromBlock(8, "1112131415161718", 8)); },
       "0",
       {"DS0008-8", "D1112131415161718", "D"},
       8,
       "\x11\x12\x13\x14\x15\x16\x17\x18"},
      {"a read-back in lower case fails the write",
       Faulty(74, 1, EepromFault::kLowerCaseReadBack),
       [](auto& e) { return Result(e.WriteEepromBlock(74, "DD07", 2)); },
       "-1",
       {"DS004A-2", "DDD07", "D"}},
      {"a failing second part leaves the first written",
       Faulty(16, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return Result(e.WriteEepromBlock(12, "0102030405060708", 8)); },
       "-1",
       {"DS000C-4", "D01020304", "D", "DS0010-4"},
       12,
       "\x01\x02\x03\x04\xFF\xFF\xFF\xFF"},
      {"CNG to the address command",
       Faulty(74, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return Result(e.WriteEepromBlock(74, "DD07", 2)); },
       "-1",
       {"DS004A-2"}},
      {"data of another length is not sent",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromBlock(74, "DD0", 2)); },
       "-1",
       {}},
      {"lower-case data is not sent",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromBlock(74, "dd07", 2)); },
       "-1",
       {}},
  });
}

TEST(EepromAccessTest, NumberFields) {
  // Numbers are stored low byte first, so 2013 = 07DD becomes DD07. Fields of 1 and 3 bytes read
  // back signed, fields of 2 bytes unsigned, hence -1 returns as 65535 there. A failed read also
  // gives "-1", the same text as a stored -1, while a failed verified write gives an empty text.
  // The verified form addresses the field twice, once to write and once to read.
  RunCases({
      {"2013 as 2 bytes at 74",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(74, 2, "2013")); },
       "0",
       {"DS004A-2", "DDD07", "D"},
       74,
       "\xDD\x07"},
      {"2013 read back from 74",
       Seeded(74, "\xDD\x07"),
       [](auto& e) { return e.ReadEepromNumber(74, 2); },
       "2013",
       {"DS004A-2", "D"}},
      {"-1 in 3 bytes",
       InAccess,
       [](auto& e) { return e.WriteEepromNumberVerified(200, 3, "-1"); },
       "-1",
       {"DS00C8-3", "DFFFFFF", "D", "DS00C8-3", "D"},
       200,
       "\xFF\xFF\xFF"},
      {"-1 in 2 bytes reads back unsigned",
       InAccess,
       [](auto& e) { return e.WriteEepromNumberVerified(74, 2, "-1"); },
       "65535",
       {"DS004A-2", "DFFFF", "D", "DS004A-2", "D"}},
      {"-1 in 1 byte",
       InAccess,
       [](auto& e) { return e.WriteEepromNumberVerified(77, 1, "-1"); },
       "-1",
       {"DS004D-1", "DFF", "D", "DS004D-1", "D"}},
      {"a fraction is rounded half to even",
       InAccess,
       [](auto& e) { return e.WriteEepromNumberVerified(72, 1, "2.5"); },
       "2",
       {"DS0048-1", "D02", "D", "DS0048-1", "D"}},
      {"a reply of D alone reads 0",
       InAccessWith([](Fixture& f) { f.personality.AnswerInstead("D", 1, "D"); }),
       [](auto& e) { return e.ReadEepromNumber(74, 2); },
       "0",
       {"DS004A-2", "D"}},
      {"a read in lower case is a failed read",
       Faulty(74, 1, EepromFault::kLowerCaseReadBack),
       [](auto& e) { return e.ReadEepromNumber(74, 2); },
       "-1",
       {"DS004A-2", "D"}},
      {"CNG to the address command",
       Faulty(74, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return e.ReadEepromNumber(74, 2); },
       "-1",
       {"DS004A-2"}},
      {"silence to the address command",
       Faulty(74, 1, EepromFault::kSilence),
       [](auto& e) { return e.ReadEepromNumber(74, 2); },
       "-1",
       {"DS004A-2"},
       0,
       "",
       3000},
      {"a verified write that failed gives nothing",
       Faulty(74, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return e.WriteEepromNumberVerified(74, 2, "2013"); },
       "",
       {"DS004A-2"}},
      {"a value that is no number is not sent",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(72, 1, "x")); },
       "-1",
       {}},
  });
}

TEST(EepromAccessTest, TextFields) {
  const std::string model = "       G2YT-AB-R";
  // A negative length marks a text field: -16 is 16 characters, and the text must fill them
  // exactly. Texts travel in pieces of up to 8, so 20 characters go as 8 + 8 + 4. A read that
  // fails midway returns "-1" and none of its pieces; a write that fails midway leaves the earlier
  // pieces stored.
  RunCases({
      {"16 characters are read in two pieces",
       Seeded(48, model),
       [](auto& e) { return e.ReadEepromText(48, 16); },
       model,
       {"DS0030-8", "D", "DS0038-8", "D"}},
      {"20 characters add a piece of 4",
       Seeded(48, model + "XYZW"),
       [](auto& e) { return e.ReadEepromText(48, 20); },
       model + "XYZW",
       {"DS0030-8", "D", "DS0038-8", "D", "DS0040-4", "D"}},
      {"a failing piece drops what was read",
       Faulty(56, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return e.ReadEepromText(48, 16); },
       "-1",
       {"DS0030-8", "D", "DS0038-8"}},
      {"16 characters are written in two blocks of 8",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(48, -16, "ABCDEFGHIJKLMNOP")); },
       "0",
       {"DS0030-8", "D4142434445464748", "D", "DS0038-8", "D494A4B4C4D4E4F50", "D"},
       48,
       "ABCDEFGHIJKLMNOP"},
      {"a later piece failing leaves the first written",
       Faulty(56, 1, EepromFault::kRefuseAddress),
       [](auto& e) { return Result(e.WriteEepromValue(48, -16, "ABCDEFGHIJKLMNOP")); },
       "-1",
       {"DS0030-8", "D4142434445464748", "D", "DS0038-8"},
       48,
       "ABCDEFGH\xFF"},
      {"half-width katakana are single bytes",
       InAccess,
       [](auto& e) { return e.WriteEepromTextVerified(96, 2, "ｱｲ"); },
       "ｱｲ",
       {"DS0060-2", "DB1B2", "D", "DS0060-2", "D"},
       96,
       "\xB1\xB2"},
      {"a double-byte character is not sent",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(96, -2, "温度")); },
       "-1",
       {}},
      {"a text shorter than its field is not sent",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(96, -16, "short")); },
       "-1",
       {}},
      {"a field of length 0 writes nothing",
       InAccess,
       [](auto& e) { return Result(e.WriteEepromValue(96, 0, "")); },
       "-1",
       {}},
  });
}

TEST(HexFieldsTest, ToHexFieldAndSwap) {
  // A positive width is a number of bytes, a negative one a text length. Values too large for one
  // byte keep the low part: 300 is 12C and gives 2C. Halves round to the even neighbour, 2.5 to 2
  // and 3.5 to 4. An empty result means that the value cannot be converted.
  const struct {
    std::string value;
    int width;
    std::string field;
  } cases[] = {
      {"2013", 2, "07DD"},   {"-1", 3, "FFFFFF"}, {"300", 1, "2C"}, {"0", 1, "00"},
      {" 7 ", 1, "07"},      {"3.5", 1, "04"},    {"2.5", 1, "02"}, {"x", 1, ""},
      {"5000000000", 4, ""}, {"1", 5, ""},        {"A", -1, "41"},  {" ", -1, "20"},
      {"AB", -1, "41"},      {"ｱ", -1, "B1"},     {"温", -1, ""},   {"A", -2, ""},
  };
  for (const auto& test : cases) EXPECT_EQ(ToHexField(test.value, test.width), test.field) << test.value;
  // Turns the byte pairs around within the given width: 0007DD becomes DD 07 00. Surplus digits
  // are dropped, and a field that is too short comes back unchanged.
  EXPECT_EQ(SwapHexByteOrder("07DD", 2), "DD07");
  EXPECT_EQ(SwapHexByteOrder("0007DD", 3), "DD0700");
  EXPECT_EQ(SwapHexByteOrder("07DDEE", 2), "DD07");
  EXPECT_EQ(SwapHexByteOrder("12", 2), "12");
}

TEST(HexFieldsTest, HexToSignedAndText) {
  // A negative sign argument asks for a signed reading, which applies to 2 and 6 digits: 80 is 128
  // - 256 = -128. Four digits stay unsigned, so 8000 is 32768. Lower-case digits, foreign
  // characters and more than 8 digits give -1, an empty string gives 0.
  const struct {
    std::string digits;
    int sign;
    std::int32_t number;
  } numbers[] = {
      {"80", -1, -128},
      {"7F", -1, 127},
      {"8000", -1, 32768},
      {"FFFF", -3, 65535},
      {"800000", -1, -8388608},
      {"7FFFFF", -1, 8388607},
      {"FFFFFF", -1, -1},
      {"80", 1, 128},
      {"0a", -1, -1},
      {"", -1, 0},
      {"G0", 1, -1},
      {"FFFFFFFF", -1, -1},
      {"123456789", 1, -1},
  };
  for (const auto& test : numbers) EXPECT_EQ(HexToSigned(test.digits, test.sign), test.number) << test.digits;
  EXPECT_EQ(HexToText("414243"), "ABC");
  EXPECT_EQ(HexToText("4142 "), "AB");
  EXPECT_EQ(HexToText("B1"), "ｱ");
  // Unlike HexToSigned, this conversion has no failure value; characters outside 0-9 and A-F still
  // yield a byte.
  EXPECT_EQ(HexToText("0a"), "\x0F");
  EXPECT_EQ(HexToText("/A"), "\x0A");
}

TEST(HexFieldsTest, WhatFitsAField) {
  // A value fits only if it would read back as the same text. So "01", "+1" and "1.0" are refused
  // although they are numbers, and -1 is refused for 2 bytes because it would return as 65535.
  const struct {
    std::string value;
    int width;
    bool fits;
  } numbers[] = {
      {"127", 1, true}, {"128", 1, false},     {"-128", 1, true},     {"01", 1, false},
      {"+1", 1, false}, {"", 1, false},        {"1.0", 1, false},     {"65535", 2, true},
      {"-1", 2, false}, {"-8388608", 3, true}, {"8388608", 3, false},
  };
  for (const auto& test : numbers) EXPECT_EQ(NumberFitsField(test.value, test.width), test.fits) << test.value;
  // The limit is 16 single-byte characters. Half-width katakana pass; three double-byte characters
  // are refused although they are few, because such characters cannot be stored at all.
  const struct {
    std::string text;
    bool fits;
  } texts[] = {
      {"", true}, {"0123456789ABCDEF", true}, {"0123456789ABCDEFG", false}, {"ｹｰﾌﾞﾙ", true}, {"熱電対", false},
  };
  for (const auto& test : texts) EXPECT_EQ(TextFitsField(test.text, 16), test.fits) << test.text;
}

}  // namespace eeprom_access_test
}  // namespace virdal
