#include "devsim/item_settings.h"

#include <stdexcept>

namespace devsim {

void ApplyItemSettings(Personality& device, const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
    const auto slash = setting.find('/');
    const auto equals = setting.find('=');
    if (slash == std::string::npos || equals == std::string::npos || equals < slash)
      throw std::runtime_error(setting + ": not GROUP/ITEM=VALUE");
    const std::string group = setting.substr(0, slash);
    const std::string item = setting.substr(slash + 1, equals - slash - 1);
    if (!device.store().Has(group, item)) throw std::runtime_error(setting + ": the device has no such item");
    device.store().SetValue(group, item, setting.substr(equals + 1));
  }
}

}  // namespace devsim
