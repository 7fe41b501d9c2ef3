#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace virdal {

// Whether the text is one of the texts, compared exactly.
inline bool IsOneOf(std::span<const std::string_view> texts, std::string_view text) {
  return std::ranges::find(texts, text) != texts.end();
}

}  // namespace virdal
