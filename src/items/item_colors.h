#pragma once

#include <cstdint>

#include "platform/control.h"

namespace virdal {

// The colours an item's value box shows.
namespace ItemColors {
// Editable, valid or not yet judged.
constexpr std::uint32_t kNormalBack = SysColor::kWindowBackground;
constexpr std::uint32_t kNormalFore = SysColor::kWindowText;
// Failed a check: fore and back swapped against normal.
constexpr std::uint32_t kInvalidBack = SysColor::kDesktop;
constexpr std::uint32_t kInvalidFore = SysColor::kWindowBackground;
// Locked: a "NEEDLESS" item or one the model fixes.
constexpr std::uint32_t kReadOnlyBack = SysColor::kButtonFace;
// While a value is being read or blinks.
constexpr std::uint32_t kReadingBack = SysColor::kInfoBackground;
}  // namespace ItemColors

}  // namespace virdal
