#pragma once

#include <string>
#include <system_error>

namespace virdal {

class MessageBoxHost;

// Tells the user that a file could not be written: the platform's text of the error, with the box
// style and the title of the operation that was saving (the exclamation and "ﾌｧｲﾙに保存" for a
// configuration file, no icon and "csvファイル保存" for a table point file). The catalogue has no
// text of its own for this.
void MsgFileWriteError(MessageBoxHost& host, const std::error_code& error, int style, const std::string& title);

}  // namespace virdal
