/*
 * Checks how user table points and sizes are turned into command text and back, and when the
 * progress bar moves during a transfer. The checks are plain function calls with no device or
 * screen. Most are rows of input and expected result, keyed by series and table kind, because the
 * two series differ in decimals, units and the meaning of a size. An expected nullopt stands for a
 * reply that must be refused.
 */
#include "tables/user_table_protocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/locale_guard.h"
#include "tables/user_table_transfer.h"

namespace virdal {
namespace user_table_protocol_test {

using test_support::UnderEachNumberLocale;

constexpr TableSeries kCompact = TableSeries::kCompact;
constexpr TableSeries kMicro = TableSeries::kMicro;
constexpr TransferTable kTc = TransferTable::kThermocouple;
constexpr TransferTable kRtd = TransferTable::kRtd;
constexpr TransferTable kLinearizer = TransferTable::kLinearizer;

// Runs its cases once for each locale in the list, since the text sent must keep a decimal point
// whatever the locale's separator is.
class UserTableValueTextTest : public UnderEachNumberLocale {};

// The leading number counts and a unit after it is dropped, so "12.5 mV" gives "12.5000"; text
// with no number gives zero. Only the micro linearizer has three decimals.
TEST_P(UserTableValueTextTest, PointsGoOutWithFixedDecimalsAndAPoint) {
  const struct {
    const char* cell;
    TableSeries series;
    TransferTable table;
    const char* sent;
  } kCases[] = {
      {"12.5 mV", kCompact, kTc, "12.5000"}, {"-3", kMicro, kTc, "-3.0000"},           {".5", kCompact, kRtd, "0.5000"},
      {"50", kMicro, kLinearizer, "50.000"}, {"50", kCompact, kLinearizer, "50.0000"}, {"3.25", kMicro, kRtd, "3.2500"},
      {"abc", kCompact, kTc, "0.0000"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PointValueText(c.cell, c.series, c.table), c.sent) << c.cell;
}

INSTANTIATE_TEST_SUITE_P(Locales, UserTableValueTextTest, ::testing::ValuesIn(test_support::kNumberTestLocales),
                         test_support::LocaleTestName);

TEST(UserTableProtocolTest, PointRepliesAsTheGridShowsThem) {
  const struct {
    const char* reply;
    TableSeries series;
    TransferTable table;
    // An empty string is a blank point and is accepted; nullopt is a refused reply.
    std::optional<std::string> shown;
  } kCases[] = {
      {"123.4567OHM", kCompact, kRtd, "123.4567"},
      {"1.2345mV", kCompact, kTc, "1.2345"},
      {"50.000%", kCompact, kLinearizer, "50.000"},
      {"50.000%", kMicro, kLinearizer, "50.000"},
      {"          ", kCompact, kTc, ""},
      {"          ", kMicro, kRtd, ""},
      {"1.5", kMicro, kTc, "1.500"},
      {"-0.0004", kMicro, kTc, "0.000"},
      {"5", kCompact, kTc, std::nullopt},
      {"OH", kCompact, kRtd, std::nullopt},
      {"abc", kMicro, kTc, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(PointFromReply(c.reply, c.series, c.table), c.shown) << c.reply;
}

// A compact reply is the last point's index, so "99" means 100 points and "-1" an empty table. A
// micro reply is the count itself; above the grid it is refused for a sensor table but cut to 101
// for the linearizer.
TEST(UserTableProtocolTest, SizeRepliesAsNumbersOfPoints) {
  const struct {
    const char* reply;
    TableSeries series;
    TransferTable table;
    int grid;
    std::optional<int> points;
  } kCases[] = {
      {"99", kCompact, kTc, 1001, 100},
      {"1000", kCompact, kRtd, 1001, 1001},
      {"1001", kCompact, kTc, 1001, std::nullopt},
      {"101", kCompact, kLinearizer, 101, std::nullopt},
      {"300", kMicro, kTc, 300, 300},
      {"301", kMicro, kRtd, 300, std::nullopt},
      {"150", kMicro, kLinearizer, 101, 101},
      {"-1", kCompact, kTc, 1001, 0},
      {"-1", kCompact, kLinearizer, 101, 0},
      {"-2", kCompact, kTc, 1001, std::nullopt},
      {"-1", kMicro, kTc, 300, std::nullopt},
      {"2.5", kMicro, kTc, 300, std::nullopt},
      {"          ", kMicro, kTc, 300, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(PointsFromSizeReply(c.reply, c.series, c.table, c.grid), c.points) << c.reply;
}

TEST(UserTableProtocolTest, SizeOnTheWire) {
  EXPECT_EQ(SizeToWrite("1000", 1000, kCompact, kTc), "999");
  EXPECT_EQ(SizeToWrite("11", 11, kCompact, kLinearizer), "10");
  EXPECT_EQ(SizeToWrite("300", 300, kMicro, kTc), "300");
  // The micro series sends the size text as it stands, not rebuilt from the count.
  EXPECT_EQ(SizeToWrite("11.0", 11, kMicro, kLinearizer), "11.0");
}

// The bar after each point of a column, only where it moves.
std::vector<std::pair<int, int>> BarSteps(const ProgressRule& rule, int size) {
  std::vector<std::pair<int, int>> steps;
  // The test is for presence, so a bar value of 0 would be recorded too.
  for (int k = 0; k < size; ++k)
    if (const std::optional<int> value = ProgressAfterPoint(rule, size, k)) steps.emplace_back(k, *value);
  return steps;
}

TEST(UserTableProtocolTest, TheBarMovesAtEveryStepOfTheColumn) {
  EXPECT_EQ(BarSteps({10, 10, 10, 0}, 3), (std::vector<std::pair<int, int>>{{0, 100}}));
  // The last index is 99, so this column ends with the bar at 90.
  EXPECT_EQ(BarSteps({10, 10, 10, 0}, 100),
            (std::vector<std::pair<int, int>>{
                {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}, {80, 80}, {90, 90}}));
  EXPECT_EQ(BarSteps({5, 5, 10, 50}, 11),
            (std::vector<std::pair<int, int>>{{2, 60}, {4, 70}, {6, 80}, {8, 90}, {10, 100}}));
}

}  // namespace user_table_protocol_test
}  // namespace virdal
