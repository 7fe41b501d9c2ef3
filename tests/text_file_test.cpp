#include "common/text/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/text_reader.h"
#include "common/text/text_writer.h"
#include "support/named_pipe.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace text_file_test {

using test_support::FileBytes;
using test_support::ScratchFolder;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A configuration-style file in CP932: half-width katakana, full-width text, trail bytes of 0x5C
// and a quoted field with inner blanks.
const std::string kCp932File =
    "$DefFile\r\n"
    "\"\xC3\xBD\xC4.def\"\r\n"                                                    // ﾃｽﾄ.def
    "$Data\r\n"
    "\"0\",\"5\",\"4-20mA\"\r\n"
    "\"1\",\"12\",\"\xB1\xC5\xDB\xB8\xDE \x8F\x6F\x97\xCD \x95\x5C\x8E\xA6\"\r\n"  // ｱﾅﾛｸﾞ 出力 表示
    "$Memo\r\n"
    "\"0\",\"\x8E\x52\x93\x63 \x91\xBE\x98\x59\"\r\n"                             // 山田 太郎
    "\"1\",\"\x81\x60\x87\x40\x83\x5C\"\r\n"                                      // ～①ソ
    "$End\r\n";

// Reads a file with the line reader and writes every line back: key lines as keys, other lines
// as records of their fields.
std::string CopyThroughReaderAndWriter(const std::filesystem::path& path) {
  TextReaderState state;
  EXPECT_EQ(OpenTextInput(state, path, kConfigFileNumber), OpenTextResult::kOpened);
  TextWriter writer;
  while (!IsEndOfTextInput(state, kConfigFileNumber)) {
    const std::string line = ReadTextLine(state, kConfigFileNumber).value();
    if (line.starts_with("$")) {
      writer.WriteKeyLine(line);
      continue;
    }
    std::vector<std::string> fields;
    for (int position = 1; position != -1;) {
      position = NextCsvField(state, position, line);
      fields.push_back(state.CurrentField);
    }
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    writer.WriteRecordLine(views);
  }
  CloseTextInput(state, kConfigFileNumber);
  return writer.Text();
}

TEST(TextFileTest, Cp932FileRoundTripsByteForByte) {
  ScratchFolder folder;
  WriteBytes(folder / "in.cfg", kCp932File);
  ASSERT_TRUE(WriteTextFile(folder / "out.cfg", CopyThroughReaderAndWriter(folder / "in.cfg")));
  EXPECT_EQ(FileBytes(folder / "out.cfg"), kCp932File);
}

TEST(TextFileTest, WriteTextFileReplacesContentAndReportsFailure) {
  ScratchFolder folder;
  WriteBytes(folder / "old.cfg", "a much longer old content\r\n");
  ASSERT_TRUE(WriteTextFile(folder / "old.cfg", "ｱé\r\n"));
  EXPECT_EQ(FileBytes(folder / "old.cfg"), "\xB1?\r\n");

  EXPECT_FALSE(WriteTextFile(folder / "no such folder" / "x.cfg", "x"));
  EXPECT_FALSE(WriteTextFile(folder.path(), "x")) << "a folder is no file";
}

TEST(TextFileTest, ReadTextFileLinesKeepsLinesUntrimmed) {
  ScratchFolder folder;
  WriteBytes(folder / "points.csv", " \"1\" , 2 \r\n\t3,4\n");
  EXPECT_EQ(ReadTextFileLines(folder / "points.csv"), (std::vector<std::string>{" \"1\" , 2 ", "\t3,4"}));
  EXPECT_FALSE(ReadTextFileLines(folder / "missing.csv").has_value());
}

}  // namespace text_file_test
}  // namespace virdal

namespace virdal {
namespace text_file_test {

// Files a user brings: UTF-8 with or without its mark is UTF-8, anything else CP932; the program's
// own files stay CP932 whatever they hold.
TEST(TextFileTest, FilesUsersBringAreReadAsUtf8OrCp932) {
  const struct {
    const char* name;
    std::string bytes;
    std::string brought;
    std::string own;  // as the program reads its own files; "" where that is not looked at
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF\xE5\x85\xA5\xE5\x8A\x9B,1", "入力,1", ""},
      {"UTF-8 without it", "\xE5\x85\xA5\xE5\x8A\x9B,1", "入力,1", ""},
      {"CP932", "\x93\xFC\x97\xCD,1", "入力,1", "入力,1"},
      {"CP932 half-width katakana", "\xC3\xBD\xC4", "ﾃｽﾄ", "ﾃｽﾄ"},
      {"CP932 half-width katakana that pair up as two-byte UTF-8", "\xC6\xBC \xCB\xB6\xDE\xBC", "ﾆｼ ﾋｶﾞｼ", "ﾆｼ ﾋｶﾞｼ"},
      {"UTF-8 of two-byte characters that is no CP932", "\xC3\xA0 l\x61 \xC2\xB0\x43", "à la °C", ""},
      {"plain ASCII", "0.00,0.00", "0.00,0.00", "0.00,0.00"},
      {"a mark before bytes that are not UTF-8", "\xEF\xBB\xBF" "1\xFF", "1\xEF\xBF\xBD", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeTextFile(c.bytes, TextFileCode::kUtf8OrCp932), c.brought) << c.name;
    if (!c.own.empty()) {
      EXPECT_EQ(DecodeTextFile(c.bytes, TextFileCode::kCp932), c.own) << c.name;
    }
  }
}

TEST(TextFileTest, LineEndsOfEveryKindInAUtf8File) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "in.csv";
  WriteBytes(path, "\xEF\xBB\xBF" "a\r\nb\nc\rd\r\n");
  EXPECT_EQ(ReadTextFileLines(path, TextFileCode::kUtf8OrCp932), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A mail program that doubles the CR of each line end leaves CR CR LF: one line end, as CR LF is;
// an empty line stays where CR LF ends it.
TEST(TextFileTest, DoubledCarriageReturnBeforeLineFeedEndsOneLine) {
  EXPECT_EQ(SplitTextLines("a\r\r\nb\r\r\n\r\r\nc\r\n\r\nd\r\re"),
            (std::vector<std::string>{"a", "b", "", "c", "", "d", "", "e"}));
}

// Whether a file's bytes are text under the rule it is read by, every byte a character's.
TEST(TextFileTest, TextUnderItsRuleHasNoByteOutsideACharacter) {
  const struct {
    const char* name;
    std::string bytes;
    bool brought;  // as a file a user brings
    bool own;      // as the program's own file
  } cases[] = {
      {"UTF-8", "\xE5\x85\xA5\xE5\x8A\x9B", true, false},
      {"UTF-8 with its mark, which is no CP932", "\xEF\xBB\xBF\xE5\x85\xA5", true, false},
      {"CP932", "\x93\xFC\x97\xCD \xC3\xBD\xC4 \x87\x40", true, true},
      {"plain ASCII", "$Data\r\n", true, true},
      {"a CP932 lead byte without its second byte", "\x93\"", false, false},
      {"a CP932 lead byte at the end", "ab\x93", false, false},
      {"a mark before bytes that are not UTF-8", "\xEF\xBB\xBF\x93\xFC", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTextFileUnder(c.bytes, TextFileCode::kUtf8OrCp932), c.brought) << c.name;
    EXPECT_EQ(IsTextFileUnder(c.bytes, TextFileCode::kCp932), c.own) << c.name;
  }
}

TEST(TextFileTest, ReadFileBytesSaysWhyAFileCannotBeRead) {
  ScratchFolder folder;
  std::error_code error;
  EXPECT_FALSE(ReadFileBytes(folder.path() / "missing.cfg", error).has_value());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  error.clear();
  EXPECT_FALSE(ReadFileBytes(folder.path(), error).has_value());
  EXPECT_EQ(error, std::errc::is_a_directory);
  WriteBytes(folder.path() / "a.cfg", "a\r\n");
  error.clear();
  EXPECT_EQ(ReadFileBytes(folder.path() / "a.cfg", error), "a\r\n");
  EXPECT_FALSE(error);
}

// A named pipe would hold the reading until a writer comes, /dev/zero would fill the memory: neither
// is read, and the reason says it is no regular file.
TEST(TextFileTest, ReadFileBytesReadsOnlyARegularFile) {
  ScratchFolder folder;
  test_support::MakeNamedPipe(folder / "pipe.cfg");
  test_support::LinkToEndlessDevice(folder / "zero.cfg");
  const test_support::LatePipeWriter writer(folder / "pipe.cfg");
  for (const char* name : {"pipe.cfg", "zero.cfg"}) {
    std::error_code error;
    EXPECT_FALSE(ReadFileBytes(folder / name, error).has_value()) << name;
    EXPECT_EQ(error, NotARegularFileError()) << name;
    EXPECT_FALSE(ReadTextFileLines(folder / name).has_value()) << name;
  }
}

}  // namespace text_file_test
}  // namespace virdal
