#pragma once

#include <string>
#include <system_error>

namespace virdal {

class MessageBoxHost;

// Tells the user that a file could not be written: the file's path and the reason, with the box
// style and the title of the operation that was saving (the exclamation and "ﾌｧｲﾙに保存" for a
// configuration file, no icon and "csvファイル保存" for a table point file).
void MsgFileWriteError(MessageBoxHost& host, const std::string& file, const std::error_code& error, int style,
                       const std::string& title);

}  // namespace virdal
