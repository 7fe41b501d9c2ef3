/*
 * Compares bytes as unsigned, so those from 128 up pass even where char is signed.
 */
#include "common/protocol/line_safety.h"

#include <algorithm>

namespace virdal {

bool SafeOnTheLine(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

}  // namespace virdal
