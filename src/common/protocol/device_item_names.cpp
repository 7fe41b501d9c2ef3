/*
 * Looks a name up by exact text, first among the fixed names, then in the model's slots.
 */
#include "common/protocol/device_item_names.h"

#include <algorithm>

namespace virdal {

bool IsKnownItemName(const DeviceItemNames& names, std::string_view name) {
  if (name.empty()) return false;
  if (std::find(kFixedItemNames.begin(), kFixedItemNames.end(), name) != kFixedItemNames.end()) return true;
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace virdal
