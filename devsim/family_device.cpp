#include "devsim/family_device.h"

#include <charconv>

#include "common/protocol/protocol_profile.h"
#include "common/screen_id.h"
#include "devsim/prompt_personality.h"
#include "devsim/reply_code_personality.h"

namespace devsim {

std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag) {
  const auto screen = virdal::ScreenForFamilyTag(family_tag);
  if (!screen) return nullptr;
  const auto& profile = virdal::ProtocolProfileOf(*screen);
  std::unique_ptr<Personality> device;
  if (profile.dialect == virdal::Dialect::ReplyCode) device = std::make_unique<ReplyCodePersonality>();
  else device = std::make_unique<PromptPersonality>();
  const std::string mode_group(profile.mode_group), mode_item(profile.mode_item);
  device->SetModeItem(mode_group, mode_item);
  device->store().Define(mode_group, mode_item, {"MODE", "0"});
  device->store().Define("00", "99", {"ROM VER", "1.00"});
  return device;
}

std::optional<int> FamilyBaud(const std::string& family_tag) {
  const auto screen = virdal::ScreenForFamilyTag(family_tag);
  if (!screen) return std::nullopt;
  const std::string_view settings = virdal::IdentityOf(*screen).line_settings;
  int baud = 0;
  std::from_chars(settings.data(), settings.data() + settings.size(), baud);
  return baud;
}

}  // namespace devsim
