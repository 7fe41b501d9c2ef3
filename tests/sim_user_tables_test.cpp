/*
 * Checks the answers of the user tables that AddUserTables gives a PromptPersonality, for two
 * table series. Each case runs on its own device: group 01 is selected, then the table's item,
 * then its data commands in turn. Later commands read back what earlier ones wrote, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devsim/prompt_personality.h"
#include "devsim/user_tables.h"

namespace devsim {
namespace sim_user_tables_test {

using Answers = std::vector<std::optional<std::string>>;

// The item's name, then the answers to its data commands; silence for a command the item lacks.
TEST(SimUserTablesTest, EachSeriesAnswersItsTablesSubCommands) {
  const struct {
    const char* name;
    TableSeries series;
    const char* item;
    // In DT1D-1.5000 the point index 1 stands before the second D and the value after it; a later
    // DT1 reads that value back, while DT2, never written, answers only the unit.
    std::vector<std::string> commands;
    // One entry longer than the commands, since the item select is answered first.
    Answers answers;
  } kCases[] = {
      {"compact TC: size as the last index, points in mV",
       TableSeries::kCompact,
       "60",
       {"DZ2", "DZ", "DT1D-1.5000", "DT1", "DT2", "DP5", "DP", "DR"},
       {"DTC Table", "D2", "D2", "D-1.5000mV", "D-1.5000mV", "DmV", "D5", "D5", std::nullopt}},
      {"compact RTD: range code and ohms",
       TableSeries::kCompact,
       "61",
       {"DG3", "DG", "DT0D100.0000", "DT0"},
       {"DRTD Table", "D3", "D3", "D100.0000OHM", "D100.0000OHM"}},
      {"micro TC: size as the count, bare points, handshake",
       TableSeries::kMicro,
       "60",
       {"DR", "DC", "DZ3", "DZ", "DT0D1.5000", "DT0", "DW", "DG"},
       {"DTC Table", "DOK", "DOK", "D3", "D3", "D1.5000", "D1.5000", "DOK", std::nullopt}},
      {"linearizer: X and Y in percent",
       TableSeries::kMicro,
       "62",
       {"DX0D50.000", "DY0", "DX0", "DP", "DT0"},
       {"DLinearize Table", "D50.000%", "D%", "D50.000%", std::nullopt, std::nullopt}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PromptPersonality device;
    AddUserTables(device, c.series);
    device.Answer("G01");
    Answers answers = {device.Answer(std::string("I") + c.item)};
    for (const auto& command : c.commands) answers.push_back(device.Answer(command));
    EXPECT_EQ(answers, c.answers);
  }
}

}  // namespace sim_user_tables_test
}  // namespace devsim
