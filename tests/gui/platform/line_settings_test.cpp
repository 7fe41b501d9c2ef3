/*
 * Checks how a settings text becomes baud, parity, data bits and stop bits, which texts are
 * refused, and which device path a COM port number gives.
 */
#include "gui/platform/line_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pseudo_terminal.h"

namespace virdal {
namespace line_settings_test {

TEST(LineSettingsTest, ReadsTheSettingsTextsAndRefusesTheRest) {
  using P = LineSettings::Parity;
  using S = LineSettings::StopBits;
  struct Case {
    std::string text;
    bool valid;
    LineSettings expected;
  };
  // Each refused row but the empty text spoils one field of a good one: an unknown parity letter,
  // 9 or 4 data bits, 3 stop bits, a zero or non-numeric baud, or no stop bits.
  const std::vector<Case> cases = {
      {"1200,n,8,1", true, {1200, P::None, 8, S::One}},
      {"38400,N,8,1", true, {38400, P::None, 8, S::One}},
      {"9600,e,7,1.5", true, {9600, P::Even, 7, S::OneAndHalf}},
      {"300,o,5,2", true, {300, P::Odd, 5, S::Two}},
      {"1200,m,8,1", true, {1200, P::Mark, 8, S::One}},
      {"1200,s,8,1", true, {1200, P::Space, 8, S::One}},
      {"1200,x,8,1", false, {}},
      {"1200,n,9,1", false, {}},
      {"1200,n,4,1", false, {}},
      {"1200,n,8,3", false, {}},
      {"0,n,8,1", false, {}},
      {"12k,n,8,1", false, {}},
      {"1200,n,8", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseLineSettings(c.text);
    // Stops at a wrong verdict, so a refused row's empty expectation is never compared.
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->baud, c.expected.baud) << c.text;
    EXPECT_EQ(parsed->parity, c.expected.parity) << c.text;
    EXPECT_EQ(parsed->data_bits, c.expected.data_bits) << c.text;
    EXPECT_EQ(parsed->stop_bits, c.expected.stop_bits) << c.text;
  }
}

TEST(LineSettingsTest, ComPortsAreSerialDevicesUnlessTheEnvironmentNamesOthers) {
  const test_support::ScopedEnv com2("VIRDAL_COM2", "/dev/ttyUSB0");
  EXPECT_EQ(PortDevice(1), "/dev/ttyS0");
  EXPECT_EQ(PortDevice(2), "/dev/ttyUSB0");
  // Device numbers start at zero, so COM4 gives ttyS3; naming COM2's device leaves the others
  // alone.
  EXPECT_EQ(PortDevice(4), "/dev/ttyS3");
}

}  // namespace line_settings_test
}  // namespace virdal
