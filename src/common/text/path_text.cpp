#include "common/text/path_text.h"

#include "common/text/cp932.h"
#include "common/text/text_file.h"

namespace virdal {

namespace {

std::string NameText(std::string_view name) {
  if (IsValidUtf8(name)) return std::string(name);
  return IsCp932(name) ? Cp932ToUtf8(name) : ReplaceInvalidUtf8(name);
}

}  // namespace

std::string PathText(std::string_view path) {
  // No CP932 character holds the byte of "/", so the names lie between the separators.
  std::string text;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('/', start);
    text += NameText(path.substr(start, end - start));
    if (end == std::string_view::npos) return text;
    text += '/';
    start = end + 1;
  }
}

}  // namespace virdal
