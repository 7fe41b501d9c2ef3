/*
 * Holds one constant row per screen with its dialect, mode item, mode-write retries and wait, and
 * looks a row up by its screen id.
 */
#include "common/protocol/protocol_profile.h"

#include <array>

namespace virdal {

namespace {

// Rows are found by their first member, so their order is free. Retries of 3 mean up to four mode
// writes, the 1 of QyConfig_V3 up to two.
constexpr std::array<ProtocolProfile, kScreenCount> kProfiles = {{
    {ScreenId::QyConfig, Dialect::ReplyCode, "01", "01", 3, 0},
    {ScreenId::UnivConfig, Dialect::ReplyCode, "01", "01", 3, 500},
    {ScreenId::QyConfig_V2, Dialect::TextPrompt, "01", "01", 3, 500},
    {ScreenId::QyConfig_V3, Dialect::ReplyCode, "01", "01", 1, 0},
    {ScreenId::g2QyConfig, Dialect::TextPrompt, "01", "01", 3, 0},
    {ScreenId::g2UnivConfig, Dialect::TextPrompt, "01", "01", 3, 0},
    {ScreenId::g2QyConfig_V2, Dialect::TextPrompt, "01", "22", 3, 0},
    {ScreenId::g2QyConfig_V3, Dialect::TextPrompt, "01", "01", 3, 0},
    {ScreenId::g2QyConfig_V4, Dialect::ReplyCode, "01", "01", 3, 0},
    {ScreenId::g2QyConfig_V5, Dialect::ReplyCode, "01", "01", 3, 0},
    {ScreenId::g8QyConfig, Dialect::TextPrompt, "01", "01", 3, 0},
}};

}  // namespace

const ProtocolProfile& ProtocolProfileOf(ScreenId screen) {
  return RowForScreen(kProfiles, screen);
}

}  // namespace virdal
