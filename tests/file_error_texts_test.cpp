/*
 * Checks the wording a user reads when a file cannot be written or read. Two tables pair error
 * codes with the exact reason expected, one for writing and one for reading, since the same code
 * can need a different sentence in each. The last test checks how path and reason are joined. The
 * codes are built by hand, so no test has to provoke a real file failure.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "common/text/text_file.h"
#include "common/texts/file_error_texts.h"

namespace virdal {
namespace file_error_texts_test {

TEST(FileErrorTextsTest, TheReasonIsJapaneseWhereTheCatalogueHasOneAndTheSystemsTextElsewhere) {
  // The reason is a std::string rather than a literal pointer because the last row takes its text
  // from the system's own category at run time, which keeps that row true on systems that word the
  // error differently.
  const struct {
    std::error_code error;
    std::string reason;
  } cases[] = {
      {std::make_error_code(std::errc::operation_not_permitted), "書き込みが許可されていません。"},
      {std::make_error_code(std::errc::permission_denied), "書き込みが許可されていません。"},
      {std::make_error_code(std::errc::no_such_file_or_directory), "フォルダが見つかりません。"},
      {std::make_error_code(std::errc::read_only_file_system), "読み取り専用の場所です。"},
      {std::make_error_code(std::errc::no_space_on_device), "ディスクの空き容量が足りません。"},
      // Errors from a file write the user hardly meets keep the system's own text.
      {std::error_code(ENOLCK, std::generic_category()), std::error_code(ENOLCK, std::generic_category()).message()},
  };
  for (const auto& c : cases) EXPECT_EQ(FileErrorReason(c.error), c.reason) << c.error.message();
}

// Reading has no folder to make: a missing file is named as the file, and a refusal as reading's.
TEST(FileErrorTextsTest, AReadingsReasonSaysTheFileIsMissingOrMayNotBeRead) {
  const struct {
    std::error_code error;
    std::string reason;
  } cases[] = {
      {std::make_error_code(std::errc::no_such_file_or_directory), "ファイルが見つかりません。"},
      {std::make_error_code(std::errc::permission_denied), "読み取りが許可されていません。"},
      {std::make_error_code(std::errc::is_a_directory), "同じ名前のフォルダがあります。"},
      {std::make_error_code(std::errc::not_a_directory), "フォルダが見つかりません。"},
      {NotARegularFileError(), "通常のファイルではありません（名前付きパイプ、デバイスなど）。"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileReadErrorReason(c.error), c.reason) << c.error.message();
}

TEST(FileErrorTextsTest, TheTextNamesTheFileOnItsFirstLine) {
  // The reason goes in as finished text and comes out unchanged after the line break, which is
  // "\n\r" in that order.
  EXPECT_EQ(FileWriteFailedText("/home/user/data/a.cfg", "フォルダが見つかりません。"),
            "ファイル /home/user/data/a.cfg に書き込めませんでした。\n\rフォルダが見つかりません。");
}

}  // namespace file_error_texts_test
}  // namespace virdal
