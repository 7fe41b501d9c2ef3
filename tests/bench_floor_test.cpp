// The waits the benchmark adds to the line's floor, read from a device's exchange log.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/floor/prescribed_waits.h"

namespace virdal::bench {
namespace bench_floor_test {

// A log of these commands, each answered at once.
devsim::ExchangeLog LogOf(const std::vector<std::string>& commands) {
  devsim::ExchangeLog log{1200, 0, {}};
  for (const std::string& command : commands) log.exchanges.push_back({0, 0, 0, command, "x"});
  return log;
}

TEST(BenchFloorTest, TheFrequencyDownloadWaitsAroundProgrammingModeUnitCodesAndSlots) {
  const auto log = LogOf({"G00", "I99", "D",                    // communication test
                          "G01", "I01", "D1",                   // programming mode: 500
                          "G01", "I04", "D", "G01", "I11", "D3", "G01", "I04", "D2.5",  // kHz: 500 + 1000
                          "G01", "I05", "D", "G01", "I05", "D50",                    // %: 1000
                          "G01", "I06", "D",                    // empty: not written
                          "G01", "I01", "D0"});                 // monitor mode; 500 after the items
  EXPECT_EQ(PrescribedWaitsMs(PrescribedWaits::kFrequencyDownload, log), 3500);
  EXPECT_EQ(PrescribedWaitsMs(PrescribedWaits::kNone, log), 0);
}

TEST(BenchFloorTest, TheFrequencyUploadWaitsAfterEveryRowAndOnceMore) {
  const auto log = LogOf({"G00", "I99", "D", "G01", "I01", "D0", "G00", "I99", "D", "G01", "I26", "D"});
  EXPECT_EQ(PrescribedWaitsMs(PrescribedWaits::kFrequencyUpload, log), 1500);

  EXPECT_EQ(ItemOperationsOf(LogOf({"G01", "I11", "D3", "I12", "D"})),
            (std::vector<ItemOperation>{{"01", "11", "3"}, {"01", "12", ""}}));
}

// One command to an item of a prompt device: group, item and data, each answered.
void AddItemCommand(devsim::ExchangeLog& log, const std::string& item, const std::string& data, const std::string& reply) {
  const std::string name = item == "01" ? "maintenance sw" : "TC Table";
  for (const auto& [command, answer] : {std::pair<std::string, std::string>{"G01", "Enter item"}, {"I" + item, name}, {data, reply}})
    log.exchanges.push_back({0, 0, 0, command, answer});
}

TEST(BenchFloorTest, TheFloorCountsEveryExchangeOfAUserTableAndNoWait) {
  // A micro UPLOAD's read of a 3-point table at 10000 baud (1 ms a character), 10 ms turnaround.
  devsim::ExchangeLog log{10000, 10, {}};
  AddItemCommand(log, "01", "D1", "D1");
  for (const char* handshake : {"DR", "DC"}) AddItemCommand(log, "60", handshake, "DOK");
  AddItemCommand(log, "01", "D0", "D0");
  for (const char* field : {"DP", "DS", "DZ"}) AddItemCommand(log, "60", field, field == std::string("DZ") ? "D3" : "D1");
  for (const char* point : {"DT0", "DT1", "DT2"}) AddItemCommand(log, "60", point, "D0.050");

  // 30 exchanges of 369 characters, each answered after 10 ms.
  EXPECT_EQ(TransferFloorMs(PrescribedWaits::kNone, log), 369 + 30 * 10);
}

}  // namespace bench_floor_test
}  // namespace virdal::bench
