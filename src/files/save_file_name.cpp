#include "files/save_file_name.h"

#include <filesystem>

#include "common/text/path_text.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"

namespace virdal {

bool AcceptSaveFileName(MessageBoxHost& host, const std::string& path, const std::string& title) {
  // The name as text, so that a name in the code page is judged by its characters, not its bytes.
  if (!HasControlCharacter(PathText(std::filesystem::path(path).filename().string()))) return true;
  MsgFileNameUnsavable(host, title);
  return false;
}

}  // namespace virdal
