#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace virdal {

// The eleven configuration screens, one per device family and generation. Per-screen facts live in
// tables indexed by this id (one table per concern: protocol, definition file, ...), so routines
// read a profile instead of switching on the screen.
enum class ScreenId {
  QyConfig,
  UnivConfig,
  QyConfig_V2,
  QyConfig_V3,
  g2QyConfig,
  g2UnivConfig,
  g2QyConfig_V2,
  g2QyConfig_V3,
  g2QyConfig_V4,
  g2QyConfig_V5,
  g8QyConfig,
};

constexpr int kScreenCount = 11;

struct ScreenIdentity {
  ScreenId id;
  std::string_view name;          // the screen's class name
  std::string_view family_tag;    // the model list's tag for this screen
  std::string_view line_settings; // what the port is set to when the screen is activated
};

// In the order in which family tags are compared.
inline constexpr std::array<ScreenIdentity, kScreenCount> kScreens = {{
    {ScreenId::UnivConfig, "UnivConfig", "QAE", "1200,n,8,1"},
    {ScreenId::QyConfig, "QyConfig", "First", "1200,n,8,1"},
    {ScreenId::QyConfig_V2, "QyConfig_V2", "Second", "1200,n,8,1"},
    {ScreenId::QyConfig_V3, "QyConfig_V3", "Third", "1200,n,8,1"},
    {ScreenId::g2QyConfig, "g2QyConfig", "Kiro", "1200,n,8,1"},
    {ScreenId::g2UnivConfig, "g2UnivConfig", "KiroUniv", "38400,n,8,1"},
    {ScreenId::g2QyConfig_V2, "g2QyConfig_V2", "KiroSecond", "9600,n,8,1"},
    {ScreenId::g2QyConfig_V3, "g2QyConfig_V3", "KiroThird", "1200,n,8,1"},
    {ScreenId::g2QyConfig_V4, "g2QyConfig_V4", "KiroForth", "9600,n,8,1"},
    {ScreenId::g2QyConfig_V5, "g2QyConfig_V5", "KiroFifth", "9600,n,8,1"},
    {ScreenId::g8QyConfig, "g8QyConfig", "Zett", "9600,n,8,1"},
}};

constexpr const ScreenIdentity& IdentityOf(ScreenId id) {
  for (const auto& screen : kScreens)
    if (screen.id == id) return screen;
  return kScreens[0];
}

// The screen that owns a family tag (exact, case-sensitive); none for an unknown or empty tag.
constexpr std::optional<ScreenId> ScreenForFamilyTag(std::string_view tag) {
  for (const auto& screen : kScreens)
    if (screen.family_tag == tag) return screen.id;
  return std::nullopt;
}

// The row of a per-screen table (rows with a `screen` member). Every such table has a row for each
// screen, so a missing one is a programming error, never a silent fallback to another screen's row.
template <class Rows>
const auto& RowForScreen(const Rows& rows, ScreenId screen) {
  for (const auto& row : rows)
    if (row.screen == screen) return row;
  throw std::logic_error("no row for screen " + std::string(IdentityOf(screen).name));
}

}  // namespace virdal
