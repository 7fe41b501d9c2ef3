// The waits the benchmark adds to the line's floor, read from a device's exchange log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/floor/prescribed_waits.h"

namespace virdal::bench {
namespace {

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

}  // namespace
}  // namespace virdal::bench
