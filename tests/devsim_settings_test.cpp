// Values a simulated device is started with (virdal-devsim --set).

#include <gtest/gtest.h>

#include <stdexcept>

#include "devsim/family_device.h"
#include "devsim/item_settings.h"

namespace devsim {
namespace {

TEST(DeviceSettingsTest, ASettingGivesAnItemItsValueAndABadOneIsRefused) {
  const auto device = FamilyDevice("First");
  ApplyItemSettings(*device, {"00/99=ROM 2", "01/01=1"});
  EXPECT_EQ(device->store().Value("00", "99"), "ROM 2");
  EXPECT_EQ(device->store().Value("01", "01"), "1");

  for (const char* bad : {"01-01=1", "0101", "01=1/2", "07/77=1"})
    EXPECT_THROW(ApplyItemSettings(*device, {bad}), std::runtime_error) << bad;
}

}  // namespace
}  // namespace devsim
