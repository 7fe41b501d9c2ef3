/*
 * Turns file-system error codes into Japanese reasons and joins them with the file's path into
 * two-line box texts. The folder and read variants first pick out the errors whose general wording
 * would mislead, then fall back on the shared table, and the table falls back on the system's
 * message.
 */
#include "common/texts/file_error_texts.h"

#include "common/text/path_text.h"
#include "common/text/text_file.h"

namespace virdal {

namespace {

struct Reason {
  std::errc error;
  const char* text;
};
// The permission texts speak of writing and the missing-entry texts of a folder, so other uses
// must catch those errors before the table is searched.
constexpr Reason kReasons[] = {
    {std::errc::permission_denied, "書き込みが許可されていません。"},
    {std::errc::operation_not_permitted, "書き込みが許可されていません。"},
    {std::errc::read_only_file_system, "読み取り専用の場所です。"},
    {std::errc::no_such_file_or_directory, "フォルダが見つかりません。"},
    {std::errc::not_a_directory, "フォルダが見つかりません。"},
    {std::errc::is_a_directory, "同じ名前のフォルダがあります。"},
    {std::errc::no_space_on_device, "ディスクの空き容量が足りません。"},
    {std::errc::filename_too_long, "ファイル名が長すぎます。"},
    {std::errc::io_error, "ディスクの読み書きでエラーが発生しました。"},
};

// What stands where a folder is to be made.
class FolderPlaceCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "virdal folder place"; }
  std::string message(int) const override { return "symbolic link to nothing"; }
};

}  // namespace

std::string FileWriteFailedText(const std::string& file, const std::string& reason) {
  return "ファイル " + PathText(file) + " に書き込めませんでした。\n\r" + reason;
}

std::string FileErrorReason(const std::error_code& error) {
  // Comparing with std::errc goes through the error condition, so a system code such as ENOENT
  // matches no_such_file_or_directory.
  for (const Reason& reason : kReasons)
    if (error == reason.error) return reason.text;
  return error.message();
}

std::error_code LinkToNothingError() {
  // An error_code keeps a pointer to its category and categories compare by address, so one static
  // object has to serve every call.
  static const FolderPlaceCategory category;
  return {1, category};
}

std::string FolderErrorReason(const std::error_code& error) {
  if (error == std::errc::not_a_directory) return "フォルダの代わりにファイルがあります。";
  // Without this case the table would find no match and the category's English message would be
  // shown.
  if (error == LinkToNothingError()) return "リンク先が見つかりません（取り外されたドライブなど）。";
  return FileErrorReason(error);
}

std::string FileReadFailedText(const std::string& file, const std::string& reason) {
  return "ファイル " + PathText(file) + " を読み込めませんでした。\n\r" + reason;
}

std::string FileReadErrorReason(const std::error_code& error) {
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    return "読み取りが許可されていません。";
  if (error == std::errc::no_such_file_or_directory) return "ファイルが見つかりません。";
  if (error == NotARegularFileError()) return "通常のファイルではありません（名前付きパイプ、デバイスなど）。";
  return FileErrorReason(error);
}

}  // namespace virdal
