// The unit in which the connected device measures its input, by screen and model.

#include "transfer/input_range_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "devsim/sim_device.h"
#include "support/definition_lines.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace input_range_unit_test {

using test_support::DefinitionFile;
using test_support::UploadFixture;

// Items 10 and 21 with those of the tables their replies are looked up in that the screen takes;
// the reply texts differ from the units so that the unit field is the one read.
std::vector<std::string> UnitModel(ScreenId screen) {
  // The two kinds of table keep the unit in different places: an $I21 row in its third field, an
  // $I10 or $I10DC row in its sixth. A reply is matched against the second field, so "F" leads to
  // deg F and "DC-2" to mA.
  const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
      {"$I21", {"0,C,deg C", "1,F,deg F", "2,K,K"}},
      {"$I10", {"0,DC-1,,,,V", "1,DC-2,,,,mA"}},
      {"$I10DC", {"0,DC-1,,,,V", "1,DC-2,,,,mA"}},
      {"$I00", {"0,DC,$I10DC", "1,Thermocouple,$I10TC", "2,RTD,$I10RTD", "3,Potentiometer,$I10PM"}},
  };
  std::vector<std::string> sections;
  for (const auto& table : tables) {
    const std::string& key = table.first;
    const auto& taken = DefinitionProfileOf(screen).option_sections;
    // A section key missing from the screen's profile is left out together with its rows, so no
    // row ends up under another table's heading.
    if (std::none_of(taken.begin(), taken.end(), [&](const OptionSectionSize& size) { return size.key == key; }))
      continue;
    sections.push_back(key);
    sections.insert(sections.end(), table.second.begin(), table.second.end());
  }
  return DefinitionFile({{.item = "10", .upload = "N", .shown = "N", .device_name = "Input Type"},
                         {.item = "21", .upload = "N", .shown = "N", .device_name = "Temp Unit"}},
                        sections);
}

// One model on one screen with what the device would answer, and the read and unit that must
// follow.
struct Case {
  ScreenId screen;
  const char* def_file;
  // The universal compact screen's stored input type.
  const char* input_type;
  // What the device answers at items 10 and 21; nullptr: it does not answer.
  const char* reply;
  // The item read ("" for none) and how often.
  const char* read;
  // Counts each send of the read, so a silent device gives 6, the number of attempts silenced in
  // the test.
  int attempts;
  const char* unit;
};

// The fifth row answers "deg F", which is a unit and not a reply text of $I21, so the lookup finds
// nothing and the unit is empty. A Potentiometer gives % and an unlisted type such as "Strain
// gauge" gives no unit, both without asking the device.
const Case kCases[] = {
    {ScreenId::g2QyConfig, "G2YT2.def", "", "F", "21", 1, "deg F"},
    {ScreenId::g2QyConfig, "G8YR.def", "", "K", "21", 1, "K"},
    {ScreenId::g2QyConfig, "G2YV.def", "", "DC-2", "10", 1, "mA"},
    {ScreenId::g2QyConfig, "G2YF2.def", "", "DC-1", "10", 1, "V"},
    {ScreenId::g2QyConfig, "G2YT2.def", "", "deg F", "21", 1, ""},
    {ScreenId::g2QyConfig, "G2YT2.def", "", nullptr, "21", 6, ""},
    {ScreenId::g2QyConfig, "K1H.def", "", "F", "", 0, ""},
    {ScreenId::g2UnivConfig, "KUH.def", "", "F", "", 0, ""},
    {ScreenId::g2UnivConfig, "KUH.def", "Potentiometer", "F", "", 0, "%"},
    {ScreenId::g2UnivConfig, "KUH.def", "Thermocouple", "F", "21", 1, "deg F"},
    {ScreenId::g2UnivConfig, "KUH.def", "RTD", "C", "21", 1, "deg C"},
    {ScreenId::g2UnivConfig, "KUH.def", "DC", "DC-2", "10", 1, "mA"},
    {ScreenId::g2UnivConfig, "KUH.def", "Strain gauge", "F", "", 0, ""},
    {ScreenId::g8QyConfig, "G8YT2.def", "", "F", "21", 1, "deg F"},
    {ScreenId::g8QyConfig, "G8YR2.def", "", "K", "21", 1, "K"},
    {ScreenId::g8QyConfig, "G8YM2.def", "", "F", "", 0, "%"},
    {ScreenId::g8QyConfig, "G8YV2.def", "", "F", "", 0, "mV"},
};

TEST(InputRangeUnitTest, EachScreenFindsTheUnitOfItsModel) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(std::string(IdentityOf(test.screen).name) + " " + test.def_file + " \"" + test.input_type + "\" " +
                 (test.reply ? test.reply : "(silent)"));
    UploadFixture f;
    // A negative row means the model is not listed yet; it is added under the case's screen before
    // StartOnModel picks it by file name.
    if (f.RowOfModel(test.def_file) < 0) f.AddFirstSeriesModel(test.def_file, test.screen);
    ConfigScreen& screen = f.StartOnModel(test.screen, UnitModel(test.screen), test.def_file);
    screen.Image.SetValue(1, 0, test.input_type);
    // This is the mV the G8YV2.def case expects with no read. The other cases expect another unit
    // or none, so there the caption must not pass for the answer.
    if (auto* label = screen.Find<Label>("lbl_unit", 2)) label->SetCaption("mV");
    // Both items get the same answer or the same silence, so a read of the wrong item is not
    // hidden by a missing value; the transcript shows which one was asked.
    for (const char* item : {"10", "21"}) {
      if (test.reply)
        f.device->store().SetValue("01", item, test.reply);
      else
        for (int attempt = 0; attempt < 6; ++attempt)
          f.line.InjectFault(std::string("I") + item, attempt, devsim::Silence());
    }

    EXPECT_EQ(GetInputRangeUnit(screen), test.unit);

    const auto& heard = f.line.Transcript();
    // Where no read is expected this looks for a bare "I" and says little; the empty transcript
    // required below is what shows that nothing at all was sent.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("I") + test.read), test.attempts);
    if (test.attempts == 0) {
      EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(screen.Image.Value(1, 0), test.input_type) << "nothing is stored";
  }
}

}  // namespace input_range_unit_test
}  // namespace virdal
