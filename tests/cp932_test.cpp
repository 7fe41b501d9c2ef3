/*
 * Pins the conversion between UTF-8 and CP932 to exact bytes: text the code page holds must
 * survive both directions, and whatever it lacks must turn into replacement marks. One table of
 * pairs is checked in both directions, the two lossy tables in one direction each. The last test
 * judges characters singly and then asks for the first changed one in a longer text. The tests
 * share only constant data, so they can run in any order.
 */
#include "common/text/cp932.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace virdal {
namespace cp932_test {

struct CodePair {
  const char* what;
  std::string utf8;
  std::string cp932;
};

// Texts that CP932 holds: each converts to the Windows bytes and back unchanged.
const CodePair kExactPairs[] = {
    {"ASCII with line end", "AB 1.5,\"x\"\r\n", "AB 1.5,\"x\"\r\n"},
    {"half-width katakana are single bytes", "ﾃﾞｰﾀ｡ﾟ", "\xC3\xDE\xB0\xC0\xA1\xDF"},
    {"full-width text", "ファイル名", "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC"},
    {"trail byte 0x5C is no backslash", "表ソ\\", "\x95\x5C\x83\x5C\x5C"},
    {"Windows wave dash and minus", "～－", "\x81\x60\x81\x7C"},
    {"NEC special and IBM extension", "①纊", "\x87\x40\xFA\x5C"},
    {"mixed in one line", "\"1\",\"ｱﾅﾛｸﾞ 出力\"", "\"1\",\"\xB1\xC5\xDB\xB8\xDE \x8F\x6F\x97\xCD\""},
};

TEST(Cp932Test, ConvertsHeldTextBothWays) {
  for (const CodePair& pair : kExactPairs) {
    EXPECT_EQ(Utf8ToCp932(pair.utf8), pair.cp932) << pair.what;
    EXPECT_EQ(Cp932ToUtf8(pair.cp932), pair.utf8) << pair.what;
  }
}

TEST(Cp932Test, EveryAsciiCharacterStaysAsItIs) {
  std::string ascii;
  // Starts at 0, so the text holds a NUL byte; appending keeps it, where a string built from a
  // literal would end there.
  for (int code = 0; code < 0x80; ++code) ascii += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp932(ascii), ascii);
  EXPECT_EQ(Cp932ToUtf8(ascii), ascii);
}

TEST(Cp932Test, EveryHalfWidthKatakanaIsOneByte) {
  for (char32_t code = 0xFF61; code <= 0xFF9F; ++code) {
    // Builds the three-byte UTF-8 form by hand: U+FF61 gives EF BD A1.
    const std::string utf8{static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (code & 0x3F))};
    // The 63 codes map in order to one byte each, from U+FF61 as 0xA1 to U+FF9F as 0xA1 + 0x3E =
    // 0xDF.
    const std::string expected(1, static_cast<char>(0xA1 + (code - 0xFF61)));
    EXPECT_EQ(Utf8ToCp932(utf8), expected) << std::hex << static_cast<unsigned>(code);
    EXPECT_EQ(Cp932ToUtf8(expected), utf8) << std::hex << static_cast<unsigned>(code);
  }
}

TEST(Cp932Test, LossyConversionsReplaceOneUnitEach) {
  // A well-formed character becomes one "?" however many bytes it has, but malformed input gives
  // one "?" per byte, so the cut-off E3 81 yields two. Literals are split where a hex escape would
  // swallow the next letter.
  const CodePair kToCp932[] = {
      {"accented letter", "caf\xC3\xA9", "caf?"},
      {"euro sign and emoji", "a€b😀c", "a?b?c"},
      {"stray byte", "a\xFF" "b", "a?b"},
      {"cut-off sequence at the end", "a\xE3\x81", "a??"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"language tag characters, first and last", "a\xF3\xA0\x80\xA0" "b\xF3\xA0\x81\xBF", "a?b?"},
      {"tag character beside Japanese", "\xE3\x81\x82\xF3\xA0\x80\x81\xE3\x81\x84", "\x82\xA0?\x82\xA2"},
      {"character after the tag block", "\xF3\xA0\x82\x80", "?"},
  };
  for (const CodePair& pair : kToCp932) EXPECT_EQ(Utf8ToCp932(pair.utf8), pair.cp932) << pair.what;

  // The expected text comes first here. Each undecodable byte becomes U+FFFD (EF BF BD), and a
  // lead byte must not consume the blank after it.
  const CodePair kToUtf8[] = {
      {"undefined single bytes", "\xEF\xBF\xBD" "a\xEF\xBF\xBD", "\x80" "a\xFD"},
      {"lead byte without a trail", "a\xEF\xBF\xBD", "a\x81"},
      {"lead byte before a blank", "\xEF\xBF\xBD b", "\x81 b"},
  };
  for (const CodePair& pair : kToUtf8) EXPECT_EQ(Cp932ToUtf8(pair.cp932), pair.utf8) << pair.what;
}

// Every character the code page writes as the code of another: those whose twin looks the same
// are kept, those that would come back visibly different are not; the first of them in a text is
// the one named.
TEST(Cp932Test, KeepsOnlyTwinsThatLookTheSame) {
  const struct {
    const char* character;
    bool kept;
  } kTwins[] = {
      {"〜", true},  {"—", true},  {"¥", false}, {"‾", false}, {"−", false},
      {"¢", false}, {"£", false}, {"¬", false}, {"‖", false},
  };
  for (const auto& twin : kTwins) EXPECT_EQ(Cp932KeepsCharacter(twin.character), twin.kept) << twin.character;
  // "?" is itself held, so finding a "?" in converted text does not prove a loss.
  for (const char* held : {"?", "A", "\\", "～", "ｱ", "①", "範"}) EXPECT_TRUE(Cp932KeepsCharacter(held)) << held;
  for (const char* lacking : {"é", "😀", "\xFF"}) EXPECT_FALSE(Cp932KeepsCharacter(lacking)) << lacking;

  EXPECT_EQ(FirstCharacterCp932Changes("範囲〜price\\500—?"), std::nullopt);
  EXPECT_EQ(FirstCharacterCp932Changes("範囲〜price¥500−"), "¥");
  // A character the code page lacks counts as changed too, and here it precedes the yen sign.
  EXPECT_EQ(FirstCharacterCp932Changes("José¥"), "é");
}

}  // namespace cp932_test
}  // namespace virdal
