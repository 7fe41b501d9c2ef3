#pragma once

#include "platform/headless/scripted_dialogs.h"
#include "platform/message_box.h"

namespace virdal::test_support {

// The catalogue's boxes about the serial line, as the user reads them.
inline const ShownBox kPortNotOpened{"ﾎﾟｰﾄを開けませんでした。変換器の接続とﾎﾟｰﾄの設定を確認して下さい。",
                                        MsgStyle::kExclamation, "通信ﾃｽﾄ"};
inline const ShownBox kCommunicationFailed{"通信が正しく行われていません。次の①・②を確認して下さい。\n\r"
                                              "①変換器は正しく接続されていますか。\n\r"
                                              "②ﾎﾟｰﾄは正しく設定されていますか。",
                                              MsgStyle::kExclamation, "通信ﾃｽﾄ"};
inline const ShownBox kMonitorModeFailed{"ﾓﾆﾀﾓｰﾄﾞに変更できませんでした。", MsgStyle::kExclamation, "ﾀﾞｳﾝﾛｰﾄﾞ"};

}  // namespace virdal::test_support
