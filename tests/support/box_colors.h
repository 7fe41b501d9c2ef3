#pragma once

#include <cstdint>
#include <ostream>

#include "items/item_colors.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace virdal::test_support {

// The back and fore colour of a value box, as the check rules leave them.
struct BoxColors {
  std::uint32_t back;
  std::uint32_t fore;
  bool operator==(const BoxColors&) const = default;
};

inline constexpr BoxColors kNormal{ItemColors::kNormalBack, ItemColors::kNormalFore};
inline constexpr BoxColors kInverted{ItemColors::kInvalidBack, ItemColors::kInvalidFore};
// What a test paints before a rule runs, so that it can tell a box the rule left alone.
inline constexpr BoxColors kUnjudged{ItemColors::kReadingBack, ItemColors::kNormalFore};

inline BoxColors ColorsOf(const Form& screen, int box) {
  const auto& text = screen.Get<TextBox>("Text", box);
  return {text.BackColor(), text.ForeColor()};
}

inline void PaintUnjudged(const Form& screen, int box) {
  auto& text = screen.Get<TextBox>("Text", box);
  text.SetBackColor(kUnjudged.back);
  text.SetForeColor(kUnjudged.fore);
}

inline void PrintTo(const BoxColors& colors, std::ostream* out) {
  if (colors == kNormal)
    *out << "normal";
  else if (colors == kInverted)
    *out << "inverted";
  else if (colors == kUnjudged)
    *out << "unjudged";
  else
    *out << std::hex << colors.back << '/' << colors.fore << std::dec;
}

}  // namespace virdal::test_support
