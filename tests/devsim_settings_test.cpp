// Values a simulated device is started with (virdal-devsim --set).

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "devsim/family_device.h"
#include "devsim/item_settings.h"
#include "devsim/user_tables.h"

namespace devsim {
namespace devsim_settings_test {

TEST(DeviceSettingsTest, ASettingGivesAnItemItsValueAndABadOneIsRefused) {
  const auto device = FamilyDevice("First");
  // A setting reads group/item=value, and the value may contain a blank.
  ApplyItemSettings(*device, {"00/99=ROM 2", "01/01=1"});
  EXPECT_EQ(device->store().Value("00", "99"), "ROM 2");
  EXPECT_EQ(device->store().Value("01", "01"), "1");

  // The first two lack the slash or the equals sign, and the third has its slash only in the
  // value. "07/77=1" has the right form, so it is the item that is refused.
  for (const char* bad : {"01-01=1", "0101", "01=1/2", "07/77=1"})
    EXPECT_THROW(ApplyItemSettings(*device, {bad}), std::runtime_error) << bad;
}

TEST(DeviceSettingsTest, ATableSettingFillsTheTableWithRisingPointsAndABadOneIsRefused) {
  const auto device = FamilyDevice("Zett");
  // A table setting reads table=count. Table 60 rises by 0.05 a point, so point 299 is 299 x 0.05
  // = 14.95; table 61 starts at 100 and rises by 0.35.
  ApplyTableSettings(*device, {"60=300", "61=2"});
  const UserTable& tc = *UserTableOf(*device, "60");
  EXPECT_EQ(tc.size, 300);
  EXPECT_EQ(tc.points.at(0), "0.0000");
  EXPECT_EQ(tc.points.at(299), "14.9500");
  EXPECT_EQ(tc.step, "1");
  EXPECT_EQ(tc.base, "0");
  EXPECT_EQ(UserTableOf(*device, "61")->points, (std::map<int, std::string>{{0, "100.0000"}, {1, "100.3500"}}));
  // The micro device answers the count and the point.
  EXPECT_EQ(AnswerUserTable(*UserTableOf(*device, "60"), "Z"), "D300");

  // The count must be a whole number above zero with nothing behind it, and the key must name a
  // table.
  for (const char* bad : {"60", "60=", "60=0", "60=3x", "10=3"})
    EXPECT_THROW(ApplyTableSettings(*device, {bad}), std::runtime_error) << bad;
}

}  // namespace devsim_settings_test
}  // namespace devsim
