#include "files/file_error_box.h"

#include "platform/message_box.h"

namespace virdal {

void MsgFileWriteError(MessageBoxHost& host, const std::error_code& error, const std::string& title) {
  host.MsgBox(error.message(), MsgStyle::kExclamation, title);
}

}  // namespace virdal
