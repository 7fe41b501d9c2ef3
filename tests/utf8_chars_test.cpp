/*
 * Checks string helpers that measure, cut and search UTF-8 text by character instead of by byte,
 * and one that detects control characters. Each test runs a table of inputs, including malformed
 * bytes and out-of-range positions.
 */
#include "common/text/utf8_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace virdal {
namespace utf8_chars_test {

constexpr std::string_view kMixed = "ｱ表示abc";  // 1 + 2 + 3 bytes, then ASCII: 6 characters

TEST(Utf8CharsTest, LengthCountsCharacters) {
  const struct {
    std::string_view text;
    std::size_t length;
  } kCases[] = {
      {"", 0}, {"abc", 3}, {kMixed, 6}, {"😀x", 2},
      {"a\xFF\xE3\x81", 4},  // a stray byte and a cut-off sequence count byte by byte
  };
  for (const auto& c : kCases) EXPECT_EQ(Utf8Length(c.text), c.length) << c.text;
}

TEST(Utf8CharsTest, SlicesCutBetweenWholeCharacters) {
  // Mid counts from 1, so from 2 for 2 takes the second and third characters; position 0 gives an
  // empty string. Counts past either end are cut to the text. The literal "\xFF" "a" is split
  // because the hex escape would otherwise swallow the a.
  const struct {
    const char* what;
    std::string result;
    std::string expected;
  } kCases[] = {
      {"left 2", Utf8Left(kMixed, 2), "ｱ表"},
      {"left 0", Utf8Left(kMixed, 0), ""},
      {"left past the end", Utf8Left(kMixed, 99), std::string(kMixed)},
      {"right 4", Utf8Right(kMixed, 4), "示abc"},
      {"right past the start", Utf8Right(kMixed, 99), std::string(kMixed)},
      {"mid from 2 for 2", Utf8Mid(kMixed, 2, 2), "表示"},
      {"mid from 3 to the end", Utf8Mid(kMixed, 3), "示abc"},
      {"mid from 0", Utf8Mid(kMixed, 0, 2), ""},
      {"mid past the end", Utf8Mid(kMixed, 7), ""},
      {"drop last", std::string(Utf8DropLast("a表")), "a"},
      {"drop last of empty", std::string(Utf8DropLast("")), ""},
      {"drop first", std::string(Utf8DropFirst("表a")), "a"},
      {"stray byte stays whole", Utf8Left("\xFF" "a", 1), "\xFF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Utf8CharsTest, FindGivesCharacterPositions) {
  // Positions count from 1 and from the start of the text, even when the search starts later; 0
  // means not found. In the first case the voiced mark is a character of its own, so the dash is
  // fifth.
  const struct {
    std::string_view text;
    std::string_view needle;
    std::size_t from;
    std::size_t position;
  } kCases[] = {
      {"ﾀﾞｳﾝ-ﾛｰﾄﾞ", "-", 1, 5},
      {"表示表示", "示", 1, 2},
      {"表示表示", "示", 3, 4},
      {"表示表示", "x", 1, 0},
      {"表示", "示", 3, 0},  // start past the end
      {"表示", "", 1, 0},
      {"表示", "示", 0, 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Utf8Find(c.text, c.needle, c.from), c.position) << c.text << " / " << c.needle << " from " << c.from;
  }
}

TEST(Utf8CharsTest, ControlCharactersAreTheC0AndC1CodesAndDel) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the length, so the text with an embedded zero byte is not cut short at it.
  for (std::string_view text : {"a\nb"sv, "\r"sv, "\t"sv, "a\0b"sv, "\x1F"sv, "\x7F"sv, "\xC2\x80"sv, "a\xC2\x9F"sv})
    EXPECT_TRUE(HasControlCharacter(text)) << text;
  // C2 A0 is the first code after the C1 range. A lone C2, or an 80 that does not follow C2, is
  // malformed and not a control character.
  for (std::string_view text : {""sv, " ~"sv, "\xC2\xA0"sv, "表ﾀﾞ①"sv, "\xC2"sv, "\xFF\x80"sv})
    EXPECT_FALSE(HasControlCharacter(text)) << text;
}

}  // namespace utf8_chars_test
}  // namespace virdal
