#pragma once

#include <string>
#include <string_view>

namespace virdal {

// A path is kept as the bytes the file system gave, which need not be UTF-8: a folder unpacked
// from a Japanese archive keeps its CP932 name. Text boxes and messages show it as text, and that
// text is only ever shown, never used as the path again.

// The path as UTF-8 text, name by name: a name in UTF-8 as it is, a name in CP932 decoded (the
// code page such names come in), any other name with U+FFFD for each byte that is no character.
std::string PathText(std::string_view path);

}  // namespace virdal
