/*
 * Supplies the fixed Japanese and ASCII captions, each returned as a new string that the caller
 * owns. No state is involved, so calls may come in any order. Only LinearizerTabHint takes an
 * argument and chooses between texts.
 */
#include "common/texts/captions.h"

namespace virdal {

// Tab captions.
std::string TextFile() { return "ﾌｧｲﾙ"; }
std::string TextInput() { return "入力"; }
std::string TextOutput() { return "出力"; }
// Not interchangeable with TextFirstOutput and TextSecondOutput below, which word the same
// numbering as 第1出力 and 第2出力.
std::string TextOutput1() { return "出力(1)"; }
std::string TextOutput2() { return "出力(2)"; }
std::string TextLinearizer() { return "ﾘﾆｱﾗｲｻﾞ"; }
std::string TextTcTable() { return "TC TBL"; }
std::string TextRtdTable() { return "RTD TBL"; }
std::string TextFilter() { return "ﾌｨﾙﾀ"; }
std::string TextAlarm() { return "警報"; }
std::string TextCjm() { return "CJM"; }
std::string TextDipSwitch() { return "Dipｽｲｯﾁ"; }
std::string TextModbus() { return "Modbus"; }
// In half-width katakana the voicing mark is a character of its own, so this caption has four code
// points where the full-width ポート has three. Rules that count characters see the difference.
std::string TextPort() { return "ﾎﾟｰﾄ"; }
std::string TextIoCheck() { return "I/O ﾁｪｯｸ"; }

// Labels of the file tab.
std::string TextModel() { return "機種名"; }
std::string TextAuthor() { return "作者名"; }
std::string TextDirectory() { return "ﾃﾞｨﾚｸﾄﾘ名"; }
// Full-width katakana, unlike the half-width directory label beside it.
std::string TextFileName() { return "ファイル名"; }
std::string TextNotes() { return "メモ"; }

// Buttons of the file tab.
std::string TextUpload() { return "アップロード"; }
std::string TextDownload() { return "ダウンロード"; }
std::string TextOpen() { return "ファイルを開く"; }
std::string TextSave() { return "ファイルに保存"; }
std::string TextCheck() { return "設定値ﾁｪｯｸ"; }
std::string TextNew() { return "新規作成"; }
std::string TextExit() { return "終了"; }

// Linearizer cell editor and CSV buttons.
std::string TextRow() { return "行"; }
std::string TextColumn() { return "列"; }
std::string TextContent() { return "変更内容"; }
std::string TextOpenCsv() { return "csvﾌｧｲﾙを開く"; }
std::string TextSaveCsv() { return "csvﾌｧｲﾙに保存"; }
std::string TextModify() { return "変更する"; }
std::string TextCancel() { return "中止"; }
std::string TextModificationOfValue() { return "値の変更"; }

// Cold junction, Modbus and table tabs.
std::string TextChangeCjm() { return "CJM交換"; }
std::string TextCheckShort() { return "ﾁｪｯｸ"; }
std::string TextWriteIn() { return "書込み"; }
std::string TextReadOut() { return "読み出し"; }
// The line break is LF then CR, the reverse of the usual CR LF, so a search for CR LF would not
// find it.
std::string TextSystemResetWait() { return "ｼｽﾃﾑをﾘｾｯﾄしています。\n\rしばらくお待ち下さい"; }
std::string TextSystemReset() { return "ｼｽﾃﾑ ﾘｾｯﾄ"; }
std::string TextTablePitch() { return "ﾃｰﾌﾞﾙﾋﾟｯﾁ"; }
std::string TextTableMinTemp() { return "ﾃｰﾌﾞﾙ最小温度"; }
std::string TextTableSize() { return "ﾃｰﾌﾞﾙｻｲｽﾞ"; }
std::string TextRange() { return "ﾚﾝｼﾞ"; }
std::string TextDefault() { return "ﾃﾞﾌｫﾙﾄ"; }

// Correction and calibration controls.
std::string TextZeroCorrection() { return "ｾﾞﾛ点補正値"; }
std::string TextSpanCorrection() { return "ｽﾊﾟﾝ点補正値"; }
std::string TextLineResistance() { return "線路抵抗補償"; }
// The percent sign is part of the caption here and in the next one, so neither may serve as a
// printf format string.
std::string TextZeroPositionCal() { return "0% ﾎﾟｼﾞｼｮﾝ校正"; }
std::string TextFullPositionCal() { return "100% ﾎﾟｼﾞｼｮﾝ校正"; }
std::string TextExecute() { return "実行"; }
std::string TextReset() { return "ﾘｾｯﾄ"; }
// One of three reset captions: this one names the calibration, TextSystemReset names the system
// and TextReset stands alone.
std::string TextCalibrationReset() { return "校正 ﾘｾｯﾄ"; }

// Transfer, monitoring and adjustment labels.
std::string TextTransmitting() { return "転送中"; }
std::string TextSetting() { return "設定"; }
std::string TextMonitor() { return "表示"; }
std::string TextOutput1Monitor() { return "第1出力表示"; }
std::string TextOutput2Monitor() { return "第2出力表示"; }
std::string TextPleaseWait() { return "お待ち下さい"; }
std::string TextZeroSpanAdjust() { return "ｾﾞﾛ/ｽﾊﾟﾝ調整"; }
std::string TextFirstOutput() { return "第1出力"; }
std::string TextSecondOutput() { return "第2出力"; }
std::string TextZeroFineAdjust() { return "ｾﾞﾛ点微調整"; }
std::string TextSpanFineAdjust() { return "ｽﾊﾟﾝ微調整"; }

// Detail frame, property labels and option buttons.
std::string TextDetailSettings() { return "詳細設定"; }
std::string TextClose() { return "閉じる"; }
std::string TextInputFrequency() { return "入力 周波数"; }
std::string TextMaximum() { return "最大"; }
std::string TextMinValue() { return "最小"; }
// 有 and 無 form a pair, present and absent, for a choice between having and not having something.
std::string TextWith() { return "有"; }
std::string TextWithout() { return "無"; }
// Upper and lower limit, as distinct from 最大 and 最小 above, which mean largest and smallest.
std::string TextUpperLimit() { return "上限"; }
std::string TextLowerLimit() { return "下限"; }

// Notices and instructions; two-line texts join their lines with LF then CR.
std::string TextCannotEndDuringDownload() {
  // Tells the user that the program cannot be ended during a download. This is the wording only;
  // refusing to close is up to the caller.
  return "ﾀﾞｳﾝﾛｰﾄﾞの途中でﾌﾟﾛｸﾞﾗﾑを終了することはできません。";
}
std::string TextCjmPrompt() {
  // Announces a change of the temperature correction values and asks the user to enter the data
  // supplied with the CJM.
  return "温度補正値を変更します。\n\rCJMに添付されているﾃﾞｰﾀを入力してください。";
}

// The mode is compared as it stands, so "t" or "T " falls through to the empty text just as an
// unknown mode does.
std::string LinearizerTabHint(const std::string& linearizer_mode) {
  if (linearizer_mode == "T") {
    // Both hints quote the tab name that TextLinearizer returns. It is written out here, so a
    // change of that caption has to be repeated in these two texts or they will point to a tab the
    // user cannot find.
    return "「ﾘﾆｱﾗｲｻﾞ」ﾀﾌﾞを選択し、熱電対のﾃｰﾌﾞﾙを作成して下さい。";
  }
  if (linearizer_mode == "R") {
    // Differs from the text above only in the sensor: 測温体 for the resistance sensor in place of
    // 熱電対 for the thermocouple.
    return "「ﾘﾆｱﾗｲｻﾞ」ﾀﾌﾞを選択し、測温体のﾃｰﾌﾞﾙを作成して下さい。";
  }
  return "";
}

}  // namespace virdal
