/*
 * Turns the error code into a reason, joins it with the file's path and shows the text through the
 * host.
 */
#include "files/file_error_box.h"

#include "common/texts/file_error_texts.h"
#include "platform/message_box.h"

namespace virdal {

void MsgFileWriteError(MessageBoxHost& host, const std::string& file, const std::error_code& error, int style,
                       const std::string& title) {
  host.MsgBox(FileWriteFailedText(file, FileErrorReason(error)), style, title);
}

}  // namespace virdal
