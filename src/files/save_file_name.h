#pragma once

#include <string>

namespace virdal {

class MessageBoxHost;

// Whether a file may be written under the name that a save dialog gave in `path`. A name that holds
// a control character (a line feed pasted into the dialog's name box) would make a file that no
// listing shows as it was typed: it is refused with a message under the save's `title`, and nothing
// is written.
bool AcceptSaveFileName(MessageBoxHost& host, const std::string& path, const std::string& title);

}  // namespace virdal
