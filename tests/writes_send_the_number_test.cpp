// A write that goes without DOWNLOAD's send list (the cold junction's WRITE IN, the user table's
// fields; the boxes that write at the click of their button are in input_method_numbers_test.cpp)
// and the range pairs of the micro screen send the number the box shows, read as CHECK reads it:
// blanks around it and a unit its row takes never reach the device, and both ends of a pair read
// alike.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/user_tables.h"
#include "support/check_screen_fixture.h"
#include "support/factory_run.h"

namespace virdal {
namespace writes_send_the_number_test {

using test_support::BoxOf;
using test_support::FactoryRun;
using test_support::kCheckCompleteBox;
using test_support::kEntries;
using test_support::Last;

// The cold-junction frame opened, its two boxes filled, WRITE IN: the writes of item 34 (on the
// micro screen the pair of both boxes) and of item 35.
struct ColdJunctionCase {
  const char* model;
  const char* temperature;
  const char* voltage;
  std::vector<std::string> item34;
  std::vector<std::string> item35;
};

const ColdJunctionCase kColdJunctionCases[] = {
    {"QAE.def", " 25 ", " 574 ", {"D25"}, {"D574"}},   {"QAE.def", "+25.0", "574.", {"D+25.0"}, {"D574."}},
    {"G2YT.def", " 25 ", "574 mV", {"D25"}, {"D574"}}, {"G2YU.def", " 25 ", " 574", {"D25"}, {"D574"}},
    {"G8YT2.def", "25", "574 mV", {"D25 574"}, {}},    {"G8YT2.def", " 25 ", " 574 ", {"D25 574"}, {}},
};

TEST(WritesSendTheNumberTest, TheColdJunctionWriteSendsTheNumbersShown) {
  for (const ColdJunctionCase& c : kColdJunctionCases) {
    SCOPED_TRACE(std::string(c.model) + " [" + c.temperature + "] [" + c.voltage + "]");
    FactoryRun run(c.model);
    run.Press("cmdChangeCJM");
    run.Enter(run.Box("34"), c.temperature, kEntries[0]);
    run.Enter(run.Box("35"), c.voltage, kEntries[0]);
    EXPECT_EQ(Last(run.Press("cmdWriteInCJM")), BoxOf(MsgCjmChanged));
    EXPECT_EQ(run.WritesTo("34"), c.item34);
    EXPECT_EQ(run.WritesTo("35"), c.item35);
  }
}

// A box CHECK passes untested (a locked box on the compact screens) that holds no number is refused
// before anything is sent, never written as the text it holds.
TEST(WritesSendTheNumberTest, TheColdJunctionWriteRefusesALockedBoxWithoutANumber) {
  FactoryRun run("G2YT.def");
  run.Press("cmdChangeCJM");
  run.Enter(run.Box("35"), "574", kEntries[0]);
  run.Box("34").SetText("");
  run.Box("34").SetLocked(true);
  const auto held = run.Held();
  EXPECT_EQ(Last(run.Press("cmdWriteInCJM")), test_support::kInvalidDataBox);
  EXPECT_EQ(run.Writes(), std::vector<std::string>{"D0"}) << "only monitor mode, as at the write's end";
  EXPECT_EQ(run.Held(), held);
}

// The data commands of the user table's fields: the step ("DP"), the base ("DS") and the size ("DZ").
std::vector<std::string> FieldWrites(const FactoryRun& run) {
  std::vector<std::string> fields;
  for (const std::string& heard : run.Writes())
    if (heard.size() > 2 && (heard.starts_with("DP") || heard.starts_with("DS") || heard.starts_with("DZ")))
      fields.push_back(heard);
  return fields;
}

// The user table of the input type the list offers last (the micro temperature models' user table),
// two rising points, the fields as typed; WRITE IN.
struct UserTableCase {
  const char* model;
  const char* grid;
  std::vector<std::string> points;
  const char* step;
  const char* base;
  std::vector<std::string> fields;
};

const UserTableCase kUserTableCases[] = {
    {"G8YT2.def", "TCFlexGrid", {"0", "1"}, " 1 ", " 0 ", {"DP1", "DS0", "DZ2"}},
    {"G8YT2.def", "TCFlexGrid", {"0", "1"}, "2", "-10 ", {"DP2", "DS-10", "DZ2"}},
    {"G8YR2.def", "RTDFlexGrid", {"100", "110"}, " 1 ", " 0 ", {"DP1", "DS0", "DZ2"}},
};

TEST(WritesSendTheNumberTest, TheUserTableFieldsGoAsTheirNumbers) {
  for (const UserTableCase& c : kUserTableCases) {
    SCOPED_TRACE(std::string(c.model) + " [" + c.step + "] [" + c.base + "]");
    FactoryRun run(c.model);
    test_support::FillUserTable(run, c.grid, c.points, c.step, c.base);
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{BoxOf(MsgTableWritten)});
    EXPECT_EQ(FieldWrites(run), c.fields);
  }
}

// The universal compact screen's user table takes its step and base unconverted: a text that is no
// number is marked and nothing of the table is sent; a number goes as it reads. The device's input
// type is the user thermocouple table, which UPLOAD lays out.
const std::map<std::string, std::string> kUserThermocouple = {{"10", "User's TC"}};

TEST(WritesSendTheNumberTest, TheUniversalUserTableFieldsAreNumbersToo) {
  const auto write_in = [](FactoryRun& run, const std::string& step) {
    test_support::FillUserThermocoupleTable(run, {"0", "1"});
    run.screen->Get<TextBox>("txtStep").UserType(step);
    return run.Press("cmdWriteInTable");
  };
  for (const char* step : {"1 0", "abc", "1e1"}) {
    SCOPED_TRACE(step);
    FactoryRun run("G2YU.def", kUserThermocouple);
    const devsim::UserTable& held = *devsim::UserTableOf(run.served->device(), "60");
    EXPECT_EQ(write_in(run, step), std::vector<ShownBox>{test_support::kInvalidDataBox});
    EXPECT_TRUE(test_support::Inverted(run.screen->Get<TextBox>("txtStep")));
    EXPECT_EQ(FieldWrites(run), std::vector<std::string>{});
    EXPECT_EQ(held.points, (std::map<int, std::string>{}));
  }
  FactoryRun run("G2YU.def", kUserThermocouple);
  EXPECT_EQ(Last(write_in(run, " 2 ")), BoxOf(MsgTableWritten));
  EXPECT_EQ(FieldWrites(run), (std::vector<std::string>{"DP2", "DS0", "DZ1"}));
}

// The micro linearizer's size goes as the number its box holds.
TEST(WritesSendTheNumberTest, TheMicroLinearizerSizeGoesAsItsNumber) {
  FactoryRun run("G8YV2.def");
  test_support::LinearizationOn(run);
  test_support::TypeTwoPoints(run, "LnrFlexGrid");
  run.screen->Get<TextBox>("txtSize").UserType(" 2 ");
  EXPECT_EQ(Last(run.Press("cmdWriteInTable")), BoxOf(MsgTableWritten));
  EXPECT_EQ(FieldWrites(run), std::vector<std::string>{"DZ2"});
}

// The range pairs of the micro screen: each end typed with blanks around it, the other end as
// UPLOAD showed it; CHECK passes both alike and DOWNLOAD writes the two numbers.
TEST(WritesSendTheNumberTest, BothEndsOfAMicroRangeReadAlike) {
  for (const char* model : {"G8YV2.def", "G8YM2.def", "G8YT2.def", "G8YR2.def"})
    for (const char* item : {"12", "14", "42"})
      for (const char* end : {"_0", "_100"}) {
        SCOPED_TRACE(std::string(model) + " item " + item + end);
        FactoryRun run(model);
        const std::string low = run.Box(std::string(item) + "_0").Text();
        const std::string high = run.Box(std::string(item) + "_100").Text();
        const std::string typed = std::string(end) == "_0" ? low : high;
        run.Enter(run.Box(std::string(item) + end), " " + typed + " ", kEntries[0]);
        EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
        EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
        EXPECT_EQ(run.WritesTo(std::string(item) + "_0"), std::vector<std::string>{"D" + low + " " + high});
      }
}

}  // namespace writes_send_the_number_test
}  // namespace virdal
