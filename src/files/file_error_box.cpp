#include "files/file_error_box.h"

#include "platform/message_box.h"

namespace virdal {

void MsgFileWriteError(MessageBoxHost& host, const std::error_code& error, int style, const std::string& title) {
  host.MsgBox(error.message(), style, title);
}

}  // namespace virdal
