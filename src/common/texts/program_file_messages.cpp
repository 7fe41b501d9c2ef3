/*
 * Shows the warnings for program files that cannot be used. Each function builds its text, partly
 * through the shared file error texts, and passes it to the caller's message box host with the
 * exclamation style. The two file messages share one fixed title, while the refused operation's
 * title is looked up from the enum.
 */
#include "common/texts/program_file_messages.h"

#include "common/texts/file_error_texts.h"

namespace virdal {

namespace {

constexpr const char* kTitleOpenFile = "ﾌｧｲﾙを開く";

const char* TitleOf(DefinitionNeededBy operation) {
  switch (operation) {
    case DefinitionNeededBy::kUpload: return "ｱｯﾌﾟﾛｰﾄﾞ";
    case DefinitionNeededBy::kDownload: return "ﾀﾞｳﾝﾛｰﾄﾞ";
    case DefinitionNeededBy::kCheck: return "設定値ﾁｪｯｸ";
    case DefinitionNeededBy::kIoCheck: return "I/O ﾁｪｯｸ";
    case DefinitionNeededBy::kZeroFineAdjust: return "ｾﾞﾛ微調整値ﾁｪｯｸ";
    case DefinitionNeededBy::kSpanFineAdjust: return "ｽﾊﾟﾝ微調整値ﾁｪｯｸ";
    case DefinitionNeededBy::kCommunication: return "通信ﾃｽﾄ";
    case DefinitionNeededBy::kCjm: return "CJM交換";
    case DefinitionNeededBy::kModbus: return "Modbus設定変更";
    case DefinitionNeededBy::kTable: return "ﾃｰﾌﾞﾙﾁｪｯｸ";
    // Saving leaves the switch for the return below it, which also gives any value outside the
    // enumerators a title. Without a default label, compilers can warn when a new enumerator has
    // no case.
    case DefinitionNeededBy::kSave: break;
  }
  return "ﾌｧｲﾙに保存";
}

}  // namespace

void MsgProgramFileUnreadable(MessageBoxHost& host, const std::string& file, const std::error_code& error) {
  host.MsgBox(FileReadFailedText(file, FileReadErrorReason(error)), MsgStyle::kExclamation, kTitleOpenFile);
}

void MsgProgramFileDamaged(MessageBoxHost& host, const std::string& file) {
  host.MsgBox(FileReadFailedText(file, "ファイルが壊れています。"), MsgStyle::kExclamation, kTitleOpenFile);
}

void MsgDefinitionNotRead(MessageBoxHost& host, const std::string& def_file_name, DefinitionNeededBy operation) {
  host.MsgBox("機種の定義ﾌｧｲﾙ(" + def_file_name + ")を読み込めなかったため、この操作はできません。",
              MsgStyle::kExclamation, TitleOf(operation));
}

}  // namespace virdal
