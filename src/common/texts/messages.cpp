/*
 * Shows the program's modal boxes: a routine joins its Japanese prompt with any arguments, picks a
 * style and the title of the operation, and hands them to the host. No state is kept between
 * calls, so a box depends on its arguments alone. Questions either come back as a bool through
 * AskYesNo or return the host's button number for the caller to compare. The routines change
 * nothing in the device or the files; where a prompt says that a download is cancelled, stopping
 * it is the caller's task.
 */
#include "common/texts/messages.h"

#include <string>

#include "common/text/path_text.h"
#include "common/text/value_routines.h"
#include "common/texts/file_error_texts.h"
#include "common/texts/program_file_messages.h"

namespace virdal {

namespace {

// Box titles name the operation. The two table titles differ by the blank on purpose: the
// completion notices carry it, the errors do not.
constexpr const char* kTitleDownload = "ﾀﾞｳﾝﾛｰﾄﾞ";
constexpr const char* kTitleUpload = "ｱｯﾌﾟﾛｰﾄﾞ";
// Also heads the box for a port that could not be opened, whatever operation wanted the port.
constexpr const char* kTitleCommTest = "通信ﾃｽﾄ";
constexpr const char* kTitleCheck = "設定値ﾁｪｯｸ";
// The fine adjustment ranges have titles of their own, apart from the general check title above.
constexpr const char* kTitleZeroFineCheck = "ｾﾞﾛ微調整値ﾁｪｯｸ";
constexpr const char* kTitleSpanFineCheck = "ｽﾊﾟﾝ微調整値ﾁｪｯｸ";
constexpr const char* kTitleOpenFile = "ﾌｧｲﾙを開く";
constexpr const char* kTitleSaveFile = "ﾌｧｲﾙに保存";
constexpr const char* kTitleLinearizer = "ﾘﾆｱﾗｲｻﾞ";
constexpr const char* kTitleEeprom = "EEPROM";
constexpr const char* kTitleIoCheck = "I/O ﾁｪｯｸ";
constexpr const char* kTitleCjm = "CJM交換";
constexpr const char* kTitleModbus = "Modbus設定変更";
constexpr const char* kTitleTableNotice = "ﾃｰﾌﾞﾙ ﾁｪｯｸ";
// Used for the table errors and, when sensor_table is set, for the two table file errors;
// otherwise those carry the linearizer title.
constexpr const char* kTitleTableError = "ﾃｰﾌﾞﾙﾁｪｯｸ";

}  // namespace

// The button is of no interest in a plain notice, so the host's return value is dropped here and
// in the other void routines.
void MsgSelectModel(MessageBoxHost& host) {
  host.MsgBox("機種名を選択して下さい。", MsgStyle::kExclamation, kTitleUpload);
}

void MsgModelComboVerifyError(MessageBoxHost& host) {
  host.MsgBox("機種名ｺﾝﾎﾞﾎﾞｯｸｽ 照合ｴﾗｰ", MsgStyle::kExclamation, kTitleUpload);
}

void MsgModelTypeVerifyError(MessageBoxHost& host) {
  host.MsgBox("機種名ｺﾝﾎﾞﾎﾞｯｸｽ(ModelType$) 照合ｴﾗｰ", MsgStyle::kExclamation, kTitleUpload);
}

bool AskModelMatches(MessageBoxHost& host) {
  return AskYesNo(host, "選択された機種名は、接続された変換器と一致していますか。",
                  MsgStyle::kYesNo, kTitleUpload);
}

bool AskStartUpload(MessageBoxHost& host) {
  return AskYesNo(host, "ｱｯﾌﾟﾛｰﾄﾞを開始します。", MsgStyle::kOkCancel, kTitleUpload);
}

// Returns the raw button number, unlike the two questions above, so the caller must compare it
// with a MsgAnswer value and not test it as a bool.
int AskUpload100PointLinearizer(MessageBoxHost& host) {
  return host.MsgBox("100点ﾘﾆｱﾗｲｻﾞのﾃﾞｰﾀをｱｯﾌﾟﾛｰﾄﾞしますか。", MsgStyle::kYesNo, kTitleUpload);
}

// Asks as well as tells: the box has OK and Cancel, and true means that the user pressed OK on the
// request to upload again.
bool MsgUploadError(MessageBoxHost& host) {
  return AskYesNo(host, "ｱｯﾌﾟﾛｰﾄﾞでエラーが発生しました。再度ｱｯﾌﾟﾛｰﾄﾞしてください。",
                  MsgStyle::kOkCancel, kTitleUpload);
}

void MsgUploadComplete(MessageBoxHost& host) {
  host.MsgBox("ｱｯﾌﾟﾛｰﾄﾞ完了。", MsgStyle::kOk, kTitleUpload);
}

// The prompt sends the user to the items shown in reverse, so the screen has to mark them for the
// text to make sense. An empty list would leave nothing after the colon.
void MsgItemsNotUploaded(MessageBoxHost& host, const std::vector<std::string>& items) {
  std::string names;
  // Codes arrive without their prefix: "10" and "11" become "Item10, Item11". After the first pass
  // names holds at least "Item", so the separator is right even after an empty code.
  for (const std::string& item : items) names += (names.empty() ? "Item" : ", Item") + item;
  host.MsgBox("次の項目は変換器から読み込めませんでした: " + names +
                  "\n\r"
                  "反転表示の項目を確認して、再度ｱｯﾌﾟﾛｰﾄﾞして下さい。",
              MsgStyle::kExclamation, kTitleUpload);
}

void MsgCommError(MessageBoxHost& host) {
  host.MsgBox(
      "通信が正しく行われていません。次の①・②を確認して下さい。\n\r"
      "①変換器は正しく接続されていますか。\n\r"
      "②ﾎﾟｰﾄは正しく設定されていますか。",
      MsgStyle::kExclamation, kTitleCommTest);
}

void MsgPortOpenFailed(MessageBoxHost& host, const PortOpenFailure& why) {
  // This general advice is shown for every cause; the switch only appends lines to it.
  std::string prompt = "ﾎﾟｰﾄを開けませんでした。変換器の接続とﾎﾟｰﾄの設定を確認して下さい。";
  switch (why.cause) {
    // Only this cause reads why.process, which is shown as a decimal number.
    case PortOpenFailure::Cause::kInUse:
      prompt += "\n\rﾎﾟｰﾄは他のﾌﾟﾛｸﾞﾗﾑ(ﾌﾟﾛｾｽ番号 " + std::to_string(why.process) + ")が使用中です。";
      break;
    case PortOpenFailure::Cause::kLockLeft:
      // The path goes through PathText, as in the file error texts, and stands at the end of its
      // line. The next line says that an administrator can delete the file.
      prompt += "\n\r終了したﾌﾟﾛｸﾞﾗﾑのﾛｯｸﾌｧｲﾙが残っています: " + PathText(why.lock_file) +
                "\n\rこのﾌｧｲﾙは管理者が削除できます。";
      break;
    // Adds nothing, so the box keeps the general advice alone.
    case PortOpenFailure::Cause::kUnknown: break;
  }
  host.MsgBox(prompt, MsgStyle::kExclamation, kTitleCommTest);
}

int AskStartDownload(MessageBoxHost& host) {
  return host.MsgBox("ﾀﾞｳﾝﾛｰﾄﾞを開始します。", MsgStyle::kOkCancel, kTitleDownload);
}

int AskDownload100PointLinearizer(MessageBoxHost& host) {
  return host.MsgBox("100点ﾘﾆｱﾗｲｻﾞのﾃﾞｰﾀをﾀﾞｳﾝﾛｰﾄﾞしますか。", MsgStyle::kYesNo, kTitleDownload);
}

// The text announces that the download stops, but the routine merely returns after the box; the
// caller has to end the operation.
void MsgProgrammingModeFailed(MessageBoxHost& host) {
  host.MsgBox("ﾌﾟﾛｸﾞﾗﾐﾝｸﾞﾓｰﾄﾞに変更できませんでした。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
              MsgStyle::kExclamation, kTitleDownload);
}

// Says only that the mode change failed and announces no cancellation, unlike the programming mode
// box.
void MsgMonitorModeFailed(MessageBoxHost& host) {
  host.MsgBox("ﾓﾆﾀﾓｰﾄﾞに変更できませんでした。", MsgStyle::kExclamation, kTitleDownload);
}

void MsgModelMismatch(MessageBoxHost& host) {
  host.MsgBox("選択した機種名と接続している変換器が一致していません。", MsgStyle::kExclamation,
              kTitleDownload);
}

// The item number is part of the fixed text; choice_text is the user's selection alone. The box
// announces a cancelled download, which the caller has to carry out.
void MsgItem11Mismatch(MessageBoxHost& host, const std::string& choice_text) {
  host.MsgBox("あなたが Item11 で選択した " + choice_text +
                  " は、\n\r"
                  "接続された変換器のものと一致していません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
              MsgStyle::kExclamation, kTitleDownload);
}

void MsgItem11ComboVerifyError(MessageBoxHost& host) {
  host.MsgBox("Item11 ｺﾝﾎﾞﾎﾞｯｸｽ照合ｴﾗｰ", MsgStyle::kExclamation, kTitleDownload);
}

void MsgItem10NotSettable(MessageBoxHost& host) {
  host.MsgBox(
      "あなたが Item10 で選択した項目は設定できません。\n\r"
      "ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
      MsgStyle::kExclamation, kTitleDownload);
}

// Same wording as the Item11 box apart from the number, so a change to one text usually belongs in
// both.
void MsgItem10Mismatch(MessageBoxHost& host, const std::string& choice_text) {
  host.MsgBox("あなたが Item10 で選択した " + choice_text +
                  " は、\n\r"
                  "接続された変換器のものと一致していません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
              MsgStyle::kExclamation, kTitleDownload);
}

// Takes the bare item code and puts "Item" before it; the text read back from the device goes on
// the second line as the error message.
void MsgItemVerifyError(MessageBoxHost& host, const std::string& item,
                        const std::string& read_back_text) {
  host.MsgBox("Item" + item +
                  ": ﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ\n\r"
                  "ｴﾗｰﾒｯｾｰｼﾞ: " +
                  read_back_text,
              MsgStyle::kExclamation, kTitleDownload);
}

// Here place is used whole at the start of the sentence, with no "Item" put before it. A caller
// passes "Item10", for example, where MsgItemVerifyError would take "10".
void MsgItemDownloadError(MessageBoxHost& host, const std::string& place, const std::string& code) {
  host.MsgBox(place + "で ﾀﾞｳﾝﾛｰﾄﾞｴﾗｰ : " + code, MsgStyle::kExclamation, kTitleDownload);
}

void MsgItemDownloadVerifyError(MessageBoxHost& host, const std::string& place) {
  host.MsgBox(place + "で ﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ", MsgStyle::kExclamation, kTitleDownload);
}

void MsgDownloadVerifyError(MessageBoxHost& host) {
  host.MsgBox("ﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ", MsgStyle::kExclamation, kTitleDownload);
}

// Both arguments are bare values: "1" and "10" give "Group=1, Item=10" before the error text.
void MsgGroupItemWriteError(MessageBoxHost& host, const std::string& group,
                            const std::string& item) {
  host.MsgBox("Group=" + group + ", Item=" + item + "で ﾃﾞｰﾀ書き込みｴﾗｰ", MsgStyle::kExclamation,
              kTitleDownload);
}

void MsgLnrVerifyError(MessageBoxHost& host) {
  host.MsgBox("Lnrﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ", MsgStyle::kExclamation, kTitleDownload);
}

void MsgLnr16VerifyError(MessageBoxHost& host) {
  host.MsgBox("Lnr16 ﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ", MsgStyle::kExclamation, kTitleDownload);
}

void MsgLinearizerProcessingError(MessageBoxHost& host) {
  host.MsgBox("ﾘﾆｱﾗｲｻﾞ処理ｴﾗｰ。ﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞを中止します。", MsgStyle::kExclamation,
              kTitleDownload);
}

void MsgDownloadComplete(MessageBoxHost& host) {
  host.MsgBox("ﾀﾞｳﾝﾛｰﾄﾞ完了。", MsgStyle::kOk, kTitleDownload);
}

void MsgBlankTextBox(MessageBoxHost& host) {
  host.MsgBox("空白のﾃｷｽﾄﾎﾞｯｸｽがあります。全てのﾃｷｽﾄﾎﾞｯｸｽにﾃﾞｰﾀを入力して下さい。",
              MsgStyle::kExclamation, kTitleCheck);
}

// Points the user to values in inverted colour, so the faulty fields should already be marked when
// the box opens.
void MsgInvalidData(MessageBoxHost& host) {
  host.MsgBox("不適当なデータがあります。色が反転した値を変更して下さい。", MsgStyle::kExclamation,
              kTitleCheck);
}

void MsgCheckComplete(MessageBoxHost& host) {
  host.MsgBox("設定値ﾁｪｯｸ完了。", MsgStyle::kOk, kTitleCheck);
}

// Does no rounding itself: the caller passes both values as text without a unit. The wording says
// rounded down, so "123" and "120" read "123msec -----> 120msec".
void MsgRoundedTo5ms(MessageBoxHost& host, const std::string& item, const std::string& old_value,
                     const std::string& new_value) {
  host.MsgBox("Item" + item + " の値は、5msec単位に切り捨てました｡\n\r" + old_value +
                  "msec -----> " + new_value + "msec",
              MsgStyle::kExclamation, kTitleCheck);
}

// The wording says rounded up, the opposite direction from the 5 msec box: "1.02" and "1.05" read
// "1.02V -----> 1.05V". The caller's rounding has to agree with it.
void MsgRoundedTo005V(MessageBoxHost& host, const std::string& item, const std::string& old_value,
                      const std::string& new_value) {
  host.MsgBox("Item" + item + " の値は、0.05V単位に切り上げました｡\n\r" + old_value + "V -----> " +
                  new_value + "V",
              MsgStyle::kExclamation, kTitleCheck);
}

// The limits come as finished text without a unit; this box adds the percent signs. Neither their
// order nor their format is checked here.
void MsgOutputRange(MessageBoxHost& host, const std::string& low, const std::string& high) {
  host.MsgBox("出力設定値は、" + low + "% から " + high + "% の範囲です。", MsgStyle::kExclamation,
              kTitleCheck);
}

// A count has no unit, so the limits stand bare in the text, unlike those of the neighbouring
// ranges.
void MsgCountRange(MessageBoxHost& host, const std::string& low, const std::string& high) {
  host.MsgBox("ｶｳﾝﾄ設定は、" + low + " から " + high + " の範囲です。", MsgStyle::kExclamation,
              kTitleCheck);
}

void MsgThresholdRange(MessageBoxHost& host, const std::string& low, const std::string& high) {
  host.MsgBox("ｼｷｲ値の設定は、" + low + "V から " + high + "V の範囲です。", MsgStyle::kExclamation,
              kTitleCheck);
}

void MsgZeroFineRange(MessageBoxHost& host, const std::string& low, const std::string& high) {
  host.MsgBox("ｾﾞﾛ微調整値は、" + low + "% から " + high + "% の範囲です。", MsgStyle::kExclamation,
              kTitleZeroFineCheck);
}

void MsgSpanFineRange(MessageBoxHost& host, const std::string& low, const std::string& high) {
  host.MsgBox("ｽﾊﾟﾝ微調整値は、" + low + "% から " + high + "% の範囲です。",
              MsgStyle::kExclamation, kTitleSpanFineCheck);
}

void MsgFileNotFound(MessageBoxHost& host) {
  host.MsgBox("ファイルが見つかりません。", MsgStyle::kExclamation, kTitleOpenFile);
}

void MsgCfgFormatError(MessageBoxHost& host) {
  host.MsgBox("cfgﾌｧｲﾙのﾌｫｰﾏｯﾄｴﾗｰです。このﾌｧｲﾙは使えません。", MsgStyle::kExclamation,
              kTitleOpenFile);
}

void MsgCfgGroupItemFormatError(MessageBoxHost& host) {
  host.MsgBox("cfgﾌｧｲﾙ(GroupItem$)のﾌｫｰﾏｯﾄｴﾗｰです。このﾌｧｲﾙは使えません。", MsgStyle::kExclamation,
              kTitleOpenFile);
}

// The definition file name is put in parentheses as given, which tells the user which model the
// list lacks.
void MsgCfgModelNotListed(MessageBoxHost& host, const std::string& def_file_name) {
  host.MsgBox("cfgﾌｧｲﾙの機種(" + def_file_name + ")が機種ﾘｽﾄにありません。このﾌｧｲﾙは使えません。",
              MsgStyle::kExclamation, kTitleOpenFile);
}

// Hands the path and error on unchanged; prompt, style and title are settled by
// MsgProgramFileUnreadable, so a change made here to match the other cfg boxes would not reach it.
void MsgCfgFileUnreadable(MessageBoxHost& host, const std::string& file, const std::error_code& error) {
  MsgProgramFileUnreadable(host, file, error);
}

void MsgCfgFileNotText(MessageBoxHost& host) {
  host.MsgBox("cfgﾌｧｲﾙの文字ｺｰﾄﾞがShift-JISでもUTF-8でもありません。このﾌｧｲﾙは使えません。", MsgStyle::kExclamation,
              kTitleOpenFile);
}

void MsgDefFormatError(MessageBoxHost& host, const std::string& file) {
  // FileReadFailedText supplies the path line and the LF and CR break; the format message takes
  // the place of a system reason and asks for the program to be reinstalled.
  host.MsgBox(FileReadFailedText(file, "defﾌｧｲﾙのﾌｫｰﾏｯﾄｴﾗｰです。ﾌﾟﾛｸﾞﾗﾑを再ｲﾝｽﾄｰﾙしてください。"),
              MsgStyle::kExclamation, kTitleOpenFile);
}

void MsgSaveComplete(MessageBoxHost& host) {
  host.MsgBox("ファイルの保存が終了しました。", MsgStyle::kOk, kTitleSaveFile);
}

void MsgCfgTextUnsavable(MessageBoxHost& host, const std::string& place, UnsavableText why) {
  // The last branch serves kEdgeBlanks and anything not named before it, so a new enumerator would
  // be reported as edge blanks until it gets a case. With kComma the sentence names "ｶﾝﾏ(,)" as
  // what stands at the place.
  const char* what = why == UnsavableText::kComma       ? "ｶﾝﾏ(,)"
                     : why == UnsavableText::kLineBreak ? "改行"
                     : why == UnsavableText::kKeyLine   ? "区切り($End など)だけの行"
                                                        : "先頭か末尾の空白、ﾀﾌﾞ、引用符(\")";
  host.MsgBox("「" + place + "」に" + what + "があるため、ﾌｧｲﾙに保存できません。変更してから保存して下さい。",
              MsgStyle::kExclamation, kTitleSaveFile);
}

// The character is quoted inside the same brackets as the place, so it should be passed in a form
// that the box can display.
void MsgCfgCharacterUnsavable(MessageBoxHost& host, const std::string& place, const std::string& character) {
  host.MsgBox("「" + place + "」に保存できない文字「" + character +
                  "」があるため、ﾌｧｲﾙに保存できません。変更してから保存して下さい。",
              MsgStyle::kExclamation, kTitleSaveFile);
}

// Yes, No and Cancel are three distinct answers, which is why the button number is returned: a
// bool would merge No with Cancel, and the caller could not tell discarding the changes from
// staying.
int AskSaveChangesBox(MessageBoxHost& host) {
  return host.MsgBox("データは変更されています。保存しますか。", MsgStyle::kYesNoCancelQuestion,
                     kTitleSaveFile);
}

void MsgFolderNotShown(MessageBoxHost& host, bool for_save, const std::string& folder, const std::string& temp_folder,
                       const std::error_code& error) {
  // Three lines: the folder that was wanted, the temporary folder where the working folder could
  // not be made, and the reason. Both paths go through PathText, which matters here because the
  // wanted one may not be UTF-8.
  host.MsgBox("フォルダ " + PathText(folder) + " を開けませんでした。\n\rファイル名を表示するための作業用フォルダを一時フォルダ " +
                  PathText(temp_folder) + " に作成できません。\n\r" + FileErrorReason(error),
              MsgStyle::kExclamation, for_save ? kTitleSaveFile : kTitleOpenFile);
}

void MsgDataFolderMade(MessageBoxHost& host, bool for_save, const std::string& program_folder,
                       const std::string& user_folder) {
  // The program folder is named twice: first as not writable, then to say that the files in it can
  // still be opened. The box is a plain OK notice because the user's folder exists by now.
  host.MsgBox("フォルダ " + PathText(program_folder) + " には書き込めないため、ファイルの保存先としてフォルダ " +
                  PathText(user_folder) + " を作成しました。\n\r" + PathText(program_folder) +
                  " のファイルもこれまでどおり開けます。",
              MsgStyle::kOk, for_save ? kTitleSaveFile : kTitleOpenFile);
}

void MsgDataFolderNotMade(MessageBoxHost& host, bool for_save, const std::string& user_folder,
                          const std::error_code& error) {
  // Uses the folder wording of the reason, so that a file standing in the folder's place is named
  // as such and not reported as a missing folder.
  host.MsgBox("ファイルの保存先のフォルダ " + PathText(user_folder) + " を作成できませんでした。\n\r" +
                  FolderErrorReason(error),
              MsgStyle::kExclamation, for_save ? kTitleSaveFile : kTitleOpenFile);
}

int AskModifyPreviousCell(MessageBoxHost& host) {
  return host.MsgBox("１つ前に選択したセルのﾃﾞｰﾀを変更しますか。", MsgStyle::kYesNo,
                     kTitleLinearizer);
}

void MsgLinearizerFileNotFound(MessageBoxHost& host) {
  host.MsgBox("ﾌｧｲﾙが見つかりません", MsgStyle::kExclamation, kTitleLinearizer);
}

// The text promises that the table is unchanged, so this box fits only an import that stopped
// before storing any row.
void MsgTableFileLineUnreadable(MessageBoxHost& host, int line, bool sensor_table) {
  host.MsgBox("ﾌｧｲﾙの" + std::to_string(line) + "行目を読み込めません。ﾃｰﾌﾞﾙは変更されていません。",
              MsgStyle::kExclamation, sensor_table ? kTitleTableError : kTitleLinearizer);
}

void MsgTableFileRowsBeyondTable(MessageBoxHost& host, int line, int rows, bool sensor_table) {
  host.MsgBox("ﾃｰﾌﾞﾙは" + std::to_string(rows) + "行までです。ﾌｧｲﾙの" + std::to_string(line) +
                  "行目以降は読み込まれていません。",
              MsgStyle::kExclamation, sensor_table ? kTitleTableError : kTitleLinearizer);
}

// The name opens the sentence and is followed directly by a particle, so it must be given as it
// should appear, without a trailing blank.
void MsgEepromItemInvalid(MessageBoxHost& host, const std::string& item_name) {
  host.MsgBox(item_name + "のﾃﾞｰﾀが不適当です｡", MsgStyle::kExclamation, kTitleEeprom);
}

void MsgEepromWriteError(MessageBoxHost& host) {
  host.MsgBox("EEPROM書き込みｴﾗｰ。ｹｰﾌﾞﾙ、変換器をﾁｪｯｸしてください。", MsgStyle::kExclamation,
              kTitleEeprom);
}

void MsgBadInputTypeNumber(MessageBoxHost& host) {
  host.MsgBox("入力ﾀｲﾌﾟ番号が不正です。", MsgStyle::kExclamation, kTitleEeprom);
}

void MsgBadOutputTypeNumber(MessageBoxHost& host) {
  host.MsgBox("出力ﾀｲﾌﾟ番号が不正です。", MsgStyle::kExclamation, kTitleEeprom);
}

void MsgEepromAccessModeError(MessageBoxHost& host) {
  host.MsgBox("EEPROMｱｸｾｽﾓｰﾄﾞ変更ｴﾗｰ。ｹｰﾌﾞﾙ、変換器をﾁｪｯｸしてください。", MsgStyle::kExclamation,
              kTitleEeprom);
}

void MsgAdcInputTypeUnreadable(MessageBoxHost& host) {
  host.MsgBox("ADC入力ﾀｲﾌﾟを読み込めませんでした。", MsgStyle::kExclamation, kTitleEeprom);
}

void MsgModeChangeFailed(MessageBoxHost& host) {
  host.MsgBox("ﾓｰﾄﾞ変更ができませんでした。ｹｰﾌﾞﾙ、変換器をﾁｪｯｸしてください。",
              MsgStyle::kExclamation, kTitleIoCheck);
}

int AskChangeCjm(MessageBoxHost& host) {
  // Warns that going on changes the thermocouple temperature correction, and so has a style of its
  // own in place of the kYesNo of the other questions. The answer comes back as the button number.
  return host.MsgBox(
      "このコマンドを実行すると、熱電対の温度補正値が変更されます。\n\r"
      "続けますか。",
      MsgStyle::kYesNoExclamationNoDefault, kTitleCjm);
}

void MsgCjmBlankItem(MessageBoxHost& host) {
  host.MsgBox("空白の項目があります。値を入力して下さい。", MsgStyle::kExclamation, kTitleCjm);
}

void MsgCjmChanged(MessageBoxHost& host) {
  host.MsgBox("温度補正値を変更しました。", MsgStyle::kOk, kTitleCjm);
}

void MsgCjmDefaulted(MessageBoxHost& host) {
  host.MsgBox("温度補正値をﾃﾞﾌｫﾙﾄ設定値にしました。", MsgStyle::kOk, kTitleCjm);
}

void MsgModbusProtocolChanged(MessageBoxHost& host) {
  host.MsgBox("Modbus通信ﾌﾟﾛﾄｺﾙを変更しました。", MsgStyle::kOk, kTitleModbus);
}

void MsgTableRead(MessageBoxHost& host) {
  host.MsgBox("Tableの値を読み出しました。", MsgStyle::kOk, kTitleTableNotice);
}

void MsgTableWritten(MessageBoxHost& host) {
  host.MsgBox("Tableの値を書き込みました。", MsgStyle::kOk, kTitleTableNotice);
}

// The prompt is the same as in MsgCjmBlankItem; the title alone tells the user which screen is
// meant.
void MsgTableBlankItem(MessageBoxHost& host) {
  host.MsgBox("空白の項目があります。値を入力して下さい。", MsgStyle::kExclamation,
              kTitleTableError);
}

void MsgTableWriteFailed(MessageBoxHost& host) {
  host.MsgBox("設定した値を書き込むことができませんでした。", MsgStyle::kExclamation,
              kTitleTableError);
}

void MsgTableReadFailed(MessageBoxHost& host) {
  host.MsgBox("値を読み出すことができませんでした。", MsgStyle::kExclamation, kTitleTableError);
}

// Names both reading and writing, for a caller that does not tell the two apart; the two boxes
// above each name one direction.
void MsgTableReadWriteError(MessageBoxHost& host) {
  host.MsgBox("ﾃｰﾌﾞﾙﾃﾞｰﾀのRead/Writeｴﾗｰが発生しました。", MsgStyle::kExclamation, kTitleTableError);
}

// The title comes from the caller because more than one kind of save uses this box. The file name
// is not passed in, so its control characters cannot break up the prompt.
void MsgFileNameUnsavable(MessageBoxHost& host, const std::string& title) {
  host.MsgBox("ﾌｧｲﾙ名に改行などの制御文字があるため、ﾌｧｲﾙに保存できません。ﾌｧｲﾙ名を変更してから保存して下さい。",
              MsgStyle::kExclamation, title);
}

}  // namespace virdal
