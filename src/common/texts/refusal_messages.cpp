/*
 * Shows the warnings that tell the user a download is stopped because of a value or a table file.
 * The functions only compose text and show it; stopping the transfer is left to the caller.
 */
#include "common/texts/refusal_messages.h"

#include "common/text/path_text.h"

namespace virdal {

namespace {

constexpr const char* kTitleDownload = "ﾀﾞｳﾝﾛｰﾄﾞ";
constexpr const char* kTitleEeprom = "EEPROM";

}  // namespace

void MsgItemValueNotSendable(MessageBoxHost& host, const std::string& item, const std::string& value) {
  // The item text follows "Item" with no space, so "03-02" reads "Item03-02". The value stands in
  // quotes, which keeps blanks at its ends visible.
  host.MsgBox("Item" + item + " の \"" + value + "\" は変換器に送れません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
              MsgStyle::kExclamation, kTitleDownload);
}

void MsgSensorTableFileMissing(MessageBoxHost& host, const std::string& file_name, const std::string& folder) {
  host.MsgBox("ﾃｰﾌﾞﾙﾌｧｲﾙ " + file_name + " が見つからないか、正しくありません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。\n\r" +
                  "このﾌｧｲﾙを " + PathText(folder) + " に置いてください。",
              MsgStyle::kExclamation, kTitleEeprom);
}

void MsgItemValueHoldsControlCharacter(MessageBoxHost& host, const std::string& item) {
  host.MsgBox("Item" + item + " の値に改行やﾀﾌﾞなどの制御文字があるため、変換器に送れません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
              MsgStyle::kExclamation, kTitleDownload);
}

}  // namespace virdal
