// The simulated line's timing and the exchange log the benchmark computes its floor from.

#include <gtest/gtest.h>

#include <sstream>

#include "devsim/exchange_log.h"
#include "devsim/line_pacing.h"

namespace devsim {
namespace line_pacing_test {

TEST(LinePacingTest, CharactersCrossTheLineOneAfterAnotherAtTenBitsEach) {
  LinePacing line(9600);
  const auto due = line.ReplySchedule(100, 4);
  ASSERT_EQ(due.size(), 4u);
  EXPECT_NEAR(due.back() - 100, 4.17, 0.005) << "a 4-byte reply's last byte";
  EXPECT_NEAR(due.front() - 100, 1.04, 0.005);

  // "G00" CR written in one burst at time 0: the command is heard when its CR has crossed.
  LinePacing slow(1200);
  double heard = 0;
  for (int i = 0; i < 4; ++i) heard = slow.Receive(0);
  EXPECT_NEAR(heard, 33.33, 0.005);
  // A character arriving after the line went quiet crosses in one character time from its arrival.
  EXPECT_NEAR(slow.Receive(100), 108.33, 0.005);
}

TEST(ExchangeLogTest, TheFloorIsTheCharactersOnTheLinePlusTheTurnaround) {
  ExchangeLog log{1200, 10, {{0, 33.3, 76.7, "G00", "COK"}}};
  EXPECT_NEAR(LineFloorMs(log), 76.67, 0.005);

  log.exchanges.push_back({100, 120, 120, "I99", std::nullopt});
  EXPECT_NEAR(LineFloorMs(log), 76.67 + 33.33, 0.01) << "a silent device adds only the command";
}

TEST(ExchangeLogTest, ALogReadsBackWhatWasWrittenWhateverTheBytes) {
  const std::vector<Exchange> exchanges = {{1.5, 2.25, 3.125, "G00", "COK"},
                                           {4, 5, 5, "I\t99\\", std::nullopt},
                                           {6, 7, 8, "D", ""},
                                           {9, 10, 11, "D\x01", "TAG\x7F end"}};
  std::stringstream text;
  WriteLogHeader(text, 38400, 2.5);
  for (const Exchange& exchange : exchanges) WriteLogLine(text, exchange);

  const auto log = ReadExchangeLog(text);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->baud, 38400);
  EXPECT_EQ(log->turnaround_ms, 2.5);
  EXPECT_EQ(log->exchanges, exchanges);

  for (const char* broken : {"", "G00\tCOK\n", "# virdal-devsim baud 1200 turnaround_ms 0\n1\t2\t3\tmaybe\tG00\n",
                             "# virdal-devsim baud 1200 turnaround_ms 0\n1\t2\t3\tanswered\tG\\q\tCOK\n"}) {
    std::istringstream in(broken);
    EXPECT_FALSE(ReadExchangeLog(in)) << broken;
  }
}

}  // namespace line_pacing_test
}  // namespace devsim
