/*
 * Builds the Japanese notices for the error output by joining fixed sentences with the model name
 * and, where the case calls for it, a sentence chosen by a state or a reason. The routines return
 * the text, add no closing line break and print nothing themselves. The device notices share one
 * helper for a held output; another helper adapts the line breaks of box texts.
 */
#include "common/texts/end_texts.h"

namespace virdal {

namespace {

// A message's lines are joined with LF then CR; the error output keeps one line break of them.
std::string OutputLines(std::string text) {
  // Erases just the CR and resumes after the kept LF, so "a\n\rb" becomes "a\nb".
  for (std::size_t at = text.find("\n\r"); at != std::string::npos; at = text.find("\n\r", at + 1))
    text.erase(at + 1, 1);
  return text;
}

}  // namespace

std::string DisplayLostText() {
  return "VIRDAL: "
         "表示先のディスプレイとの接続が切れました。実行中の通信を終え、変換器をﾓﾆﾀﾓｰﾄﾞに戻してからﾌﾟﾛｸﾞﾗﾑを終了します"
         "。";
}

std::string DownloadCutText(const std::string& model) {
  return "VIRDAL: " + model + " へのﾀﾞｳﾝﾛｰﾄﾞは途中で終了しました。設定値の一部だけが変換器に書き込まれています。";
}

namespace {

// The state named where an output may still be held.
std::string OutputHeldNamed(LeftState state) {
  // Empty for programming mode, so that the caller's sentences join without a gap.
  return state == LeftState::kOutputHeld ? "変換器は出力を保持したままﾌﾟﾛｸﾞﾗﾐﾝｸﾞﾓｰﾄﾞになっている可能性があります。" : "";
}

}  // namespace

std::string MonitorModeNotRestoredText(const std::string& model, LeftState state) {
  return "VIRDAL: " + model + " の変換器をﾓﾆﾀﾓｰﾄﾞに戻せませんでした。" + OutputHeldNamed(state) +
         "ｹｰﾌﾞﾙ、変換器をﾁｪｯｸしてください。";
}

std::string DeviceNotReachedText(const std::string& model, LeftState state) {
  // Both states get a sentence here, as the port was not opened and the device's mode is unknown.
  const std::string left = state == LeftState::kOutputHeld ? OutputHeldNamed(state)
                                                           : "変換器はﾌﾟﾛｸﾞﾗﾐﾝｸﾞﾓｰﾄﾞのままになっている可能性があります。";
  return "VIRDAL: " + model + " の変換器のﾎﾟｰﾄを開けないため、ﾓﾆﾀﾓｰﾄﾞに戻せませんでした。" + left +
         "ｹｰﾌﾞﾙ、変換器をﾁｪｯｸしてください。";
}

std::string PutBackAfterUnexpectedEndText(const std::string& model, LeftState state) {
  // Both endings begin with a blank and the particle that ties them to the model name before them.
  const char* put_back = state == LeftState::kOutputHeld ? " の変換器の出力の保持を解除し、ﾓﾆﾀﾓｰﾄﾞに戻しました。"
                                                         : " の変換器をﾓﾆﾀﾓｰﾄﾞに戻しました。";
  return "VIRDAL: ﾌﾟﾛｸﾞﾗﾑが予期せず終了したため、" + model + put_back;
}

std::string ChangesNotSavedText(const std::string& model, UnaskedBecause reason) {
  // Stays empty for a value outside the enumerators, which leaves the first sentence alone.
  const char* because = "";
  switch (reason) {
    case UnaskedBecause::kNoDisplay: because = "画面がないため、保存するか確認できませんでした。"; break;
    case UnaskedBecause::kSessionEnd:
      because = "ｾｯｼｮﾝの終了で確認が許されなかったため、保存するか確認できませんでした。";
      break;
    case UnaskedBecause::kAskedAgain: because = "終了の要求が重ねて届いたため、保存するか確認しませんでした。"; break;
    case UnaskedBecause::kEndedUnderIt:
      because = "ﾌﾟﾛｸﾞﾗﾑが強制的に終了されたため、保存するか確認できませんでした。";
      break;
  }
  return "VIRDAL: " + model + " の変更されたデータは保存されていません。" + because;
}

std::string UnreadBoxText(const std::string& title, const std::string& prompt) {
  return "VIRDAL: " + title + ": " + OutputLines(prompt);
}

}  // namespace virdal
