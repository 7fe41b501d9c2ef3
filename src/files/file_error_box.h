#pragma once

#include <string>
#include <system_error>

namespace virdal {

class MessageBoxHost;

// Tells the user that a file could not be written: the platform's text of the error, with the
// exclamation icon and the title of the operation that was saving ("ﾌｧｲﾙに保存" ...). The catalogue
// has no text of its own for this.
void MsgFileWriteError(MessageBoxHost& host, const std::error_code& error, const std::string& title);

}  // namespace virdal
