/*
 * Builds the simulated device for a family tag, either bare or seeded from one model's definition
 * file, and looks up the family's line speed. The tag is resolved to a screen, the screen's
 * protocol profile picks the personality class, and the seeding calls then fill that one object in
 * turn. The caller owns the device returned.
 */
#include "devsim/family_device.h"

#include <charconv>
#include <stdexcept>

#include "common/protocol/protocol_profile.h"
#include "common/screen_id.h"
#include "devsim/frequency_units.h"
#include "devsim/model_items.h"
#include "devsim/prompt_personality.h"
#include "devsim/reply_code_personality.h"

namespace devsim {

namespace {

// Any dialect other than ReplyCode gets the prompt personality. The mode item is set here, so both
// ways of building a device have it before items are added.
std::unique_ptr<Personality> DialectDevice(virdal::ScreenId screen) {
  const auto& profile = virdal::ProtocolProfileOf(screen);
  std::unique_ptr<Personality> device;
  if (profile.dialect == virdal::Dialect::ReplyCode) device = std::make_unique<ReplyCodePersonality>();
  else device = std::make_unique<PromptPersonality>();
  device->SetModeItem(std::string(profile.mode_group), std::string(profile.mode_item));
  return device;
}

}  // namespace

std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag) {
  const auto screen = virdal::ScreenForFamilyTag(family_tag);
  if (!screen) return nullptr;
  auto device = DialectDevice(*screen);
  AddFamilyItems(*device, *screen, "");
  return device;
}

std::unique_ptr<Personality> FamilyDevice(const std::string& family_tag, const ModelSource& model) {
  const auto screen = virdal::ScreenForFamilyTag(family_tag);
  if (!screen) throw std::runtime_error("unknown family tag \"" + family_tag + "\"");
  auto device = DialectDevice(*screen);
  const virdal::DefinitionData definition = ReadModelDefinition(*screen, model.app_folder, model.def_file);
  const std::string model_name = std::filesystem::path(model.def_file).stem().string();
  AddDefinitionItems(*device, definition);
  AddFamilyItems(*device, *screen, model_name);
  AddFamilyAnswers(*device, *screen);
  AddModelAnswers(*device, *screen, definition, model_name);
  // Comes after the calls that add items, because it looks items up in the store and hangs
  // dialogues on them; defining an item again afterwards would replace it and lose its dialogue.
  BindFrequencyUnits(*device, *screen, definition);
  return device;
}

std::optional<int> FamilyBaud(const std::string& family_tag) {
  const auto screen = virdal::ScreenForFamilyTag(family_tag);
  if (!screen) return std::nullopt;
  const std::string_view settings = virdal::IdentityOf(*screen).line_settings;
  int baud = 0;
  // Reads the leading digits and stops at the first other character, so "9600,n" would give 9600.
  // Text that starts with no digit leaves 0, not nullopt.
  std::from_chars(settings.data(), settings.data() + settings.size(), baud);
  return baud;
}

}  // namespace devsim
