// Model QLB: a type without temperature leaves the unit item "NEEDLESS"; a temperature type chosen
// afterwards stores the unit that is chosen, so that DOWNLOAD lists it.

#include <gtest/gtest.h>

#include <string>

#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "transfer/send_list.h"

namespace virdal {
namespace qlb_temperature_unit_test {

using test_support::InstalledProgramWithDevice;
using test_support::UserChooseEntry;

constexpr int kTypeList = 0;

TEST(QlbTemperatureUnitTest, ATemperatureTypeAfterOneWithoutUnitStoresTheChosenUnit) {
  const struct {
    const char* first;
    const char* then;
    // The unit button the user clicks before the first type; -1 for none.
    int unit_button;
    const char* stored_unit;
    // What DOWNLOAD lists for the unit (its send loop writes no "NEEDLESS").
    const char* sent_code;
  } kCases[] = {
      {"FX: Linearizer", "Tc-2: K(CA)", -1, "deg C", "0"},
      {"PS: Straight", "RB-1: Pt100", -1, "deg C", "0"},
      {"Sq-1:no drop", "Tc-3: E(CRC)", 2, "deg C", "0"},
      {"Tc-2: K(CA)", "Tc-3: E(CRC)", 1, "deg C", "0"},
      {"Tc-2: K(CA)", "FX: Linearizer", -1, "NEEDLESS", "NEEDLESS"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.then);
    InstalledProgramWithDevice program;
    ConfigScreen& screen = program.ChooseWithDevice("QLB.def");
    if (c.unit_button >= 0) test_support::UserClickOption(screen, "optTempUnit", c.unit_button);
    UserChooseEntry(screen, kTypeList, c.first);
    UserChooseEntry(screen, kTypeList, c.then);

    EXPECT_EQ(screen.Image.Value(1, 21), c.stored_unit);
    const SendList list = BuildSendList(screen);
    std::string sent;
    for (int slot = 0; slot < list.slots(); ++slot)
      if (list.Cell(slot, SendColumn::kItemKey) == "21") sent = list.Cell(slot, SendColumn::kValueToSend);
    EXPECT_EQ(sent, c.sent_code);
  }
}

}  // namespace qlb_temperature_unit_test
}  // namespace virdal
