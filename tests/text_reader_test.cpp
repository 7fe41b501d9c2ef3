/*
 * Checks the text reader from single strings up to open files. The first tests need no file: they
 * trim strings and walk a line by handing each position that NextCsvField returns to the next
 * call, while the field's text arrives in state.CurrentField. The later tests write raw bytes to a
 * scratch folder, open them under a file number and read on from there. Line and field reads move
 * the same cursor through a file, but a pushed-back line belongs to the TextReaderState and not to
 * a file number.
 */
#include "common/text/text_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace virdal {
namespace text_reader_test {

using test_support::ScratchFolder;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps CR and LF exactly as the case spells them. The temporary stream closes at
  // the end of the statement, so the bytes are written out before a test opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every line that ReadTextLine gives until the end-of-file test says the end.
std::vector<std::string> ReadAllLines(TextReaderState& state, int file_number) {
  // Testing for the end before each read makes an empty file give no lines at all, rather than one
  // empty line.
  std::vector<std::string> lines;
  while (!IsEndOfTextInput(state, file_number)) lines.push_back(ReadTextLine(state, file_number).value());
  return lines;
}

TEST(TextReaderTest, TrimBlanksQuotesTrimsOnlyTabsBlanksAndQuotesAtTheEnds) {
  const struct {
    std::string text;
    std::string trimmed;
  } kCases[] = {
      {"  abc  ", "abc"},
      {"\"\t x \t\"", "x"},
      {" \"\t\"a", "a"},
      {"a \"b\" c", "a \"b\" c"},
      {" \" \"\" ", ""},
      {"", ""},
      {"\xE3\x80\x80x\xE3\x80\x80", "\xE3\x80\x80x\xE3\x80\x80"},  // full-width blanks stay
      {"\rx\n", "\rx\n"},
      {" ｱ表 ", "ｱ表"},
  };
  for (const auto& c : kCases) {
    // The function changes its argument and the table is const, so each row is trimmed in a copy;
    // c.text stays as it was for the failure message.
    std::string text = c.text;
    // Comparing addresses shows that the caller's own string comes back, not a trimmed copy.
    EXPECT_EQ(&TrimBlanksQuotes(text), &text) << "returns its argument";
    EXPECT_EQ(text, c.trimmed) << '[' << c.text << ']';
  }
}

// Positions start at 1, and the result is the position after the comma, or -1 after the last
// field. In "a," the first call finds the comma at 2 and returns 3; position 3 is just past the
// end, yet it still gives one empty field and then -1.
TEST(TextReaderTest, NextCsvFieldSplitsAtEveryComma) {
  struct Field {
    std::string text;
    int next;
  };
  const struct {
    std::string line;
    std::vector<Field> fields;  // field by field from position 1, following each result
  } kCases[] = {
      {"1,2,3", {{"1", 3}, {"2", 5}, {"3", -1}}},
      {"a,,b", {{"a", 3}, {"", 4}, {"b", -1}}},
      {"a,", {{"a", 3}, {"", -1}}},
      {"", {{"", -1}}},
      {"x,y\",z", {{"x", 3}, {"y", 6}, {"z", -1}}},  // "x,y",z as the line trim leaves it
      {"\"x,y\",z", {{"x", 4}, {"y", 7}, {"z", -1}}},  // a comma between quotes splits too
      {" 12 , 13 ", {{"12", 6}, {"13", -1}}},
      {"表示,ｱﾅﾛｸﾞ 出力,3", {{"表示", 4}, {"ｱﾅﾛｸﾞ 出力", 13}, {"3", -1}}},  // positions count characters
  };
  for (const auto& c : kCases) {
    TextReaderState state;
    int position = 1;
    for (const Field& expected : c.fields) {
      const int next = NextCsvField(state, position, c.line);
      EXPECT_EQ(state.CurrentField, expected.text) << c.line << " at " << position;
      EXPECT_EQ(next, expected.next) << c.line << " at " << position;
      position = next;
    }
  }
}

// The limit is counted in characters, not bytes: "表示" takes six bytes but has two characters, so
// position 4 is already outside.
TEST(TextReaderTest, NextCsvFieldOutsideTheLineGivesAnEmptyLastField) {
  const struct {
    std::string line;
    int position;
  } kCases[] = {{"abc", 5}, {"abc", 0}, {"abc", -1}, {"表示", 4}, {"", 2}, {"a,b", 1000000}};
  for (const auto& c : kCases) {
    TextReaderState state;
    // The old text shows that a call outside the line empties the field instead of leaving the
    // previous one to be read again.
    state.CurrentField = "old";
    EXPECT_EQ(NextCsvField(state, c.position, c.line), -1) << c.line << " at " << c.position;
    EXPECT_EQ(state.CurrentField, "") << c.line << " at " << c.position;
  }
}

// Each row makes one call on a new state, so a start position need not come from an earlier call;
// one inside a field gives the rest of that field. Positions count the blanks and quotes that are
// trimmed from the field: in " \"a b\" ,c" the comma is character 8, so the next position is 9
// although the field is "a b".
TEST(TextReaderTest, NextCsvFieldCountsCharactersOnOddLinesFromAnyPosition) {
  // A byte that starts no valid UTF-8 sequence is one character of its own; a comma is never part
  // of a character.
  const struct {
    std::string line;
    int position;
    std::string field;
    int next;
  } kCases[] = {
      {"\xFF,a", 1, "\xFF", 3},
      {"\xFF,a", 3, "a", -1},
      {"\xE3\x81,b", 1, "\xE3\x81", 4},  // a cut-short sequence: two characters
      {"\xE3\x81,b", 2, "\x81", 4},
      {"\xE3\x81,b", 4, "b", -1},
      {"\xE3,\x81", 1, "\xE3", 3},
      {"\xE3,\x81", 3, "\x81", -1},
      {"\xC0\xAF,x", 1, "\xC0\xAF", 4},          // an overlong form: two characters
      {"\xED\xA0\x80,x", 1, "\xED\xA0\x80", 5},  // a surrogate: three
      {"\xF0\x9F\x98\x80,x", 1, "\xF0\x9F\x98\x80", 3},  // one character of four bytes
      {"\xF0\x9F\x98\x80,x", 3, "x", -1},
      {"a,\xE3\x81", 3, "\xE3\x81", -1},
      {"a,\xE3\x81", 4, "\x81", -1},
      {"a,\xE3\x81", 5, "", -1},  // just past the end
      {"a,\xE3\x81", 6, "", -1},
      {"表示,ｱﾅﾛｸﾞ 出力,3", 2, "示", 4},
      {"表示,ｱﾅﾛｸﾞ 出力,3", 5, "ﾅﾛｸﾞ 出力", 13},
      {"表示,ｱﾅﾛｸﾞ 出力,3", 12, "", 13},  // at a comma: an empty field
      {"表示,ｱﾅﾛｸﾞ 出力,3", 13, "3", -1},
      {"表示,ｱﾅﾛｸﾞ 出力,3", 14, "", -1},
      {",,", 2, "", 3},
      {",,", 3, "", -1},
      {" \"a b\" ,c", 1, "a b", 9},
      {"\xE3\x80\x80x,y", 1, "\xE3\x80\x80x", 4},  // a full-width blank stays
  };
  for (const auto& c : kCases) {
    TextReaderState state;
    state.CurrentField = "old";
    EXPECT_EQ(NextCsvField(state, c.position, c.line), c.next) << c.line << " at " << c.position;
    EXPECT_EQ(state.CurrentField, c.field) << c.line << " at " << c.position;
  }
}

TEST(TextReaderTest, ReadsEveryKindOfLineEndAndTrimsEachLine) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } kCases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"no end mark after the last line", "a\r\nb", {"a", "b"}},
      {"empty lines keep their place", "a\r\n\r\n\nb", {"a", "", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
      {"one empty line", "\r\n", {""}},
      {"blanks only and a quoted key", "   \r\n\"$Data\"\r\n", {"", "$Data"}},
      {"CP932 text is decoded", "\"\xB1\",\"\x95\x5C\"\r\n", {"ｱ\",\"表"}},
  };
  for (const auto& c : kCases) {
    ScratchFolder folder;
    WriteBytes(folder / "f.txt", c.bytes);
    // A new state for each row lets every row open the same file number without closing it first.
    TextReaderState state;
    ASSERT_EQ(OpenTextInput(state, folder / "f.txt", kConfigFileNumber), OpenTextResult::kOpened) << c.what;
    EXPECT_EQ(ReadAllLines(state, kConfigFileNumber), c.lines) << c.what;
    // No value past the end is distinct from an empty string, which stands for a real empty line.
    EXPECT_FALSE(ReadTextLine(state, kConfigFileNumber).has_value()) << c.what << ": read past the end";
  }
}

// Unlike NextCsvField, ReadTextField respects quotes, so the comma in "b,c" does not split.
TEST(TextReaderTest, FieldsAndLinesShareTheFilesCursor) {
  ScratchFolder folder;
  WriteBytes(folder / "f.csv", "  a , \"b,c\" x,d\r\n\r\ne,\r\n f ,g\r\n");
  TextReaderState state;
  ASSERT_EQ(OpenTextInput(state, folder / "f.csv", kTableFileNumber), OpenTextResult::kOpened);
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "a") << "blanks around an unquoted field go";
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "b,c") << "a quoted field holds a comma";
  // The x between the closing quote and the comma has been skipped with the field before, so the
  // line goes on at d. This read also takes the line end, which puts the cursor on the empty line.
  EXPECT_EQ(ReadUntrimmedTextLine(state, kTableFileNumber), "d") << "the rest of the line begun";
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "") << "an empty line is one empty field";
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "e");
  // The comma after e promises one more field, so the line end is not passed until this empty
  // field has been read.
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "") << "the empty field after a last comma";
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), "f");
  EXPECT_EQ(ReadTextLine(state, kTableFileNumber), "g");
  EXPECT_TRUE(IsEndOfTextInput(state, kTableFileNumber));
  EXPECT_EQ(ReadTextField(state, kTableFileNumber), std::nullopt);
  EXPECT_EQ(ReadUntrimmedTextLine(state, kTableFileNumber), std::nullopt);
}

// GoogleTest builds a new fixture for each test, so no open file number or pushed-back line
// carries over from one test to the next.
class TextReaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(folder_ / "first.txt", "$Data\r\n  second  \r\nthird\r\n");
    WriteBytes(folder_ / "other.txt", "other\r\n");
  }
  void Open(const std::string& name, int file_number) {
    // A failed ASSERT leaves only this helper, so the calling test still runs on after it.
    ASSERT_EQ(OpenTextInput(state_, folder_ / name, file_number), OpenTextResult::kOpened);
  }

  ScratchFolder folder_;
  TextReaderState state_;
};

TEST_F(TextReaderFileTest, PushedBackLineComesBackOnceWhateverTheFileNumber) {
  Open("first.txt", kConfigFileNumber);
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "$Data");
  PushBackLine(state_, " $End ");
  // This file number was never opened; the waiting line is handed out before the number matters.
  EXPECT_EQ(ReadTextLine(state_, kDefinitionFileNumber), " $End ") << "returned untrimmed, without reading";
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "second");
  EXPECT_EQ(state_.LineBuffer, "second");
}

// There is room for one waiting line, not a stack of them: "one" is lost, and the next read goes
// back to the file.
TEST_F(TextReaderFileTest, SecondPushBackReplacesTheFirst) {
  Open("first.txt", kConfigFileNumber);
  PushBackLine(state_, "one");
  PushBackLine(state_, "two");
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "two");
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "$Data");
}

TEST_F(TextReaderFileTest, EndOfFileIgnoresAWaitingPushedBackLine) {
  Open("first.txt", kConfigFileNumber);
  ReadAllLines(state_, kConfigFileNumber);
  PushBackLine(state_, "third");
  // The end test looks only at the file. A loop that tests for the end before reading, as
  // ReadAllLines does, would therefore stop with the pushed-back line still unread.
  EXPECT_TRUE(IsEndOfTextInput(state_, kConfigFileNumber));
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "third");
}

TEST_F(TextReaderFileTest, CloseAndOpenDropAPushedBackLine) {
  Open("first.txt", kConfigFileNumber);
  PushBackLine(state_, "$End");
  CloseTextInput(state_, kConfigFileNumber);
  Open("other.txt", kDefinitionFileNumber);
  EXPECT_EQ(ReadTextLine(state_, kDefinitionFileNumber), "other");

  // Here nothing is closed between the push and the read, and the definition file's number is
  // still open, so opening another file is enough by itself to drop the line.
  PushBackLine(state_, "$End");
  Open("first.txt", kConfigFileNumber);
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "$Data");
}

TEST_F(TextReaderFileTest, OpenAndReadErrorsAreResults) {
  EXPECT_EQ(OpenTextInput(state_, folder_ / "missing.txt", kModelListFileNumber), OpenTextResult::kCannotOpen);
  // The same number gives kCannotOpen again and not kNumberInUse, so a failed open does not occupy
  // it.
  EXPECT_EQ(OpenTextInput(state_, folder_.path(), kModelListFileNumber), OpenTextResult::kCannotOpen);
  // A number with no open file counts as at its end, so a loop that tests first does not run at
  // all.
  EXPECT_TRUE(IsEndOfTextInput(state_, kModelListFileNumber));
  EXPECT_FALSE(ReadTextLine(state_, kModelListFileNumber).has_value());

  Open("first.txt", kConfigFileNumber);
  // A number has to be closed before it can be opened again; a refused open leaves the first file
  // and its cursor alone.
  EXPECT_EQ(OpenTextInput(state_, folder_ / "other.txt", kConfigFileNumber), OpenTextResult::kNumberInUse);
  EXPECT_EQ(ReadTextLine(state_, kConfigFileNumber), "$Data") << "the open file is untouched";
  CloseTextInput(state_, kConfigFileNumber);
  // Two lines of the file were still unread, so it is the close that ends the reading here, not
  // the end of the file.
  EXPECT_FALSE(ReadTextLine(state_, kConfigFileNumber).has_value());
}

}  // namespace text_reader_test
}  // namespace virdal
