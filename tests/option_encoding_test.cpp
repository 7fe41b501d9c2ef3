// Option texts turned into device codes by each screen's and model's rule, and the range-list
// column of an input type.

#include "transfer/option_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/item_fixture.h"

namespace virdal {
namespace option_encoding_test {

using test_support::DefinitionFile;
using test_support::ItemFixture;
using test_support::Joined;

// One value put in the image before encoding. A case can list several, because some rules read a
// second item: the code of item 11 can depend on the input type stored in item 10.
struct Stored {
  int group;
  int item;
  std::string value;
};

// One row of the encoding table. The sections are the definition file's lines, and the key is a
// text such as "23" or "23_0", whose first two characters must be digits. An empty expected text
// means that no code is found for the value.
struct EncodingCase {
  const char* what;
  ScreenId screen;
  std::string model;
  std::vector<std::string> sections;
  std::vector<Stored> values;
  std::string key;
  std::string expected;
};

// The key's item in group 1 is the one the key numbers.
int ItemOfKey(const std::string& key) { return std::stoi(key.substr(0, 2)); }

// Builds a fresh fixture, so no value stored by one case can reach the next. The values go
// straight into the image's items and not through the controls. The item number comes from the
// key, so "23" and "23_0" both read item 23 and differ just in the key passed on.
std::string Encoded(const EncodingCase& c) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel(c.model, DefinitionFile({}, c.sections), c.screen);
  for (const Stored& stored : c.values) screen.Image.SetValue(stored.group, stored.item, stored.value);
  return EncodeOptionValue(screen, 1, ItemOfKey(c.key), c.key);
}

// The two sections give the same texts different codes, so the result shows which one was read:
// ONE+UNIFORM is 1 in $I23QR and 6 in $I23. ACCELERATED is in the QR section alone, which makes it
// the unknown text for the other models.
const std::vector<std::string> kFilterSections = {"$I23QR", "0,UNIFORM", "1,ONE+UNIFORM", "2,ACCELERATED",
                                                  "$I23",   "5,UNIFORM", "6,ONE+UNIFORM"};
const std::vector<std::string> kTemperatureUnits = {"$I21", "0,deg C,deg C", "1,deg F,deg F", "2,K,K"};
// Three input types: one linked to range list 1, one to list 2, one to none.
const std::vector<std::string> kRangeLists = Joined({
    {"$I10", "1,DC-1: mV,,,,N,Y,VOLTAGE,mV", "2,DC-2: mA,,,,N,Y,CURRENT,mA", "4,DC-3: 0-10V,,,,N,Y,,V"},
    {"$I11", "$I11Title", ",CURRENT,VOLTAGE,,,,,,,", "$I11Body", "0,0-1mA,0-10mV", "1,0-5mA,0-20mV", "4,4-20mA,0-1V"},
    {"$I11QDE", "7,0-10mV,mV,10"},
});
// The text matched is the third column, so DOWN gives 1 and UP gives 0; the letters in between
// take no part in the expected codes.
const std::vector<std::string> kCounterModes = {"$I09QDK2", "0,A,UP", "1,B,DOWN"};
// The third column of $I00 names the section that lists the input types of that kind. Pt100 is 3
// in $I10TC and 7 in $I10RTD, so its code depends on the kind stored in item 0. ODD names $I00
// itself, which does hold an RTD row, yet the expected result is empty.
const std::vector<std::string> kInputKinds = {"$I00", "0,TC,$I10TC", "1,RTD,$I10RTD", "2,ODD,$I00",
                                              "$I10TC", "3,Pt100", "$I10RTD", "5,JPt100", "7,Pt100"};

TEST(EncodeOptionValueTest, EachScreenAndModelEncodesByItsRule) {
  using Id = ScreenId;
  // Worked example: "DC-1: mV" links to VOLTAGE, the title of range list 2 in $I11, and "0-20mV"
  // stands in that list in the row with code 1. QH reads list 1 in spite of the same link, so
  // there "0-5mA" gives 1. The last row shows that outer blanks are dropped while the inner one
  // stays.
  const EncodingCase kCases[] = {
      {"QR models: the QR section", Id::QyConfig, "QR2.def", kFilterSections, {{1, 23, " ONE+UNIFORM "}}, "23", "1"},
      {"other models: the plain section", Id::QyConfig, "QN.def", kFilterSections, {{1, 23, "ONE+UNIFORM"}}, "23", "6"},
      {"a text in no row", Id::QyConfig, "QN.def", kFilterSections, {{1, 23, "ACCELERATED"}}, "23", ""},
      {"an empty text", Id::QyConfig, "QN.def", kFilterSections, {{1, 23, "  "}}, "23", ""},
      {"a key without a rule", Id::QyConfig, "QN.def", kFilterSections, {{1, 22, "UNIFORM"}}, "22", ""},
      {"a key with a qualifier", Id::QyConfig, "QN.def", kFilterSections, {{1, 23, "UNIFORM"}}, "23_0", ""},
      {"unused temperature unit", Id::QyConfig, "QK.def", kTemperatureUnits, {{1, 21, "NEEDLESS"}}, "21", "NEEDLESS"},
      {"temperature unit", Id::QyConfig, "QK.def", kTemperatureUnits, {{1, 21, "deg F"}}, "21", "1"},
      {"QR backup mode takes no NEEDLESS", Id::QyConfig, "QR.def", {"$I21QR", "0,DIRECT"}, {{1, 21, "NEEDLESS"}},
       "21", ""},
      {"range list 2 of the input type", Id::QyConfig, "QN.def", kRangeLists,
       {{1, 10, "DC-1: mV"}, {1, 11, "0-20mV"}}, "11", "1"},
      {"range list 1 of the input type", Id::QyConfig, "QN.def", kRangeLists,
       {{1, 10, "DC-2: mA"}, {1, 11, "4-20mA"}}, "11", "4"},
      {"an input type without range list", Id::QyConfig, "QN.def", kRangeLists,
       {{1, 10, "DC-3: 0-10V"}, {1, 11, "0-1mA"}}, "11", ""},
      {"range-list models read list 1", Id::QyConfig, "QH.def", kRangeLists, {{1, 10, "DC-1: mV"}, {1, 11, "0-5mA"}},
       "11", "1"},
      {"QDE reads its output section", Id::QyConfig, "QDE.def", kRangeLists, {{1, 11, "0-10mV"}}, "11", "7"},
      {"QDZ3 input by the counter modes", Id::QyConfig_V3, "QDZ3.def", kCounterModes, {{1, 10, "DOWN"}}, "10", "1"},
      {"QDZ3 sends no item 09", Id::QyConfig_V3, "QDZ3.def", kCounterModes, {{1, 9, "DOWN"}}, "09", ""},
      {"QDK2 item 09 by the counter modes", Id::QyConfig_V3, "QDK2.def", kCounterModes, {{1, 9, "UP"}}, "09", "0"},
      {"input kind RTD", Id::g2UnivConfig, "G2YU.def", kInputKinds, {{1, 0, "RTD"}, {1, 10, "Pt100"}}, "10", "7"},
      {"input kind TC", Id::g2UnivConfig, "G2YU.def", kInputKinds, {{1, 0, "TC"}, {1, 10, "Pt100"}}, "10", "3"},
      {"an input kind naming another section", Id::g2UnivConfig, "G2YU.def", kInputKinds,
       {{1, 0, "ODD"}, {1, 10, "RTD"}}, "10", ""},
      {"the input kind itself", Id::g2UnivConfig, "G2YU.def", kInputKinds, {{1, 0, "RTD"}}, "00", "1"},
      {"micro item 25 is its text", Id::g8QyConfig, "G8YT2.def", {}, {{1, 25, " 1 0 "}}, "25", "1 0"},
  };
  for (const EncodingCase& c : kCases) EXPECT_EQ(Encoded(c), c.expected) << c.what;
}

// Columns count from 0 at the empty title in front of CURRENT, so CURRENT is 1 and VOLTAGE is 2.
// FAR stands at 6, beyond the five titles searched, and gives 5 just as the unknown link NOWHERE
// does. An empty link gives 0, and so does RB-1: Pt100, which has no row in $I10.
TEST(OutputTableColumnTest, TheInputTypesLinkFindsOneOfTheFirstFiveTitles) {
  const struct {
    std::string input_type;
    int column;
  } kCases[] = {
      {"DC-3: 0-10V", 0}, {"DC-2: mA", 1}, {"DC-1: mV", 2}, {"RB-1: Pt100", 0}, {"FAR", 5}, {"NONE", 5},
  };
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel(
      "QN.def", DefinitionFile({}, Joined({{"$I10", "1,DC-1: mV,,,,N,Y,VOLTAGE", "2,DC-2: mA,,,,N,Y,CURRENT",
                                            "4,DC-3: 0-10V,,,,N,Y,", "5,FAR,,,,N,Y,FAR", "6,NONE,,,,N,Y,NOWHERE"},
                                           {"$I11", "$I11Title", ",CURRENT,VOLTAGE,,,,FAR,,,", "$I11Body"}})));
  // The screen is shared and just item 10 changes, so the column must be worked out again from the
  // stored input type on each call.
  for (const auto& c : kCases) {
    screen.Image.SetValue(1, 10, c.input_type);
    EXPECT_EQ(OutputTableColumn(screen), c.column) << c.input_type;
  }
}

}  // namespace option_encoding_test
}  // namespace virdal
