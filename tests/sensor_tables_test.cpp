#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "common/application.h"
#include "platform/headless/headless_platform.h"
#include "support/scratch_folder.h"
#include "tablegen/generator.h"
#include "tablegen/reference_reader.h"
#include "tablegen/table_points.h"
#include "tables/sensor_table_list.h"
#include "tables/sensor_table_loader.h"

namespace virdal {
namespace sensor_tables_test {

namespace fs = std::filesystem;
using tablegen::ReferenceData;
using test_support::FileBytes;
using test_support::ScratchFolder;

const fs::path kBuildFolder{VIRDAL_BUILD_DIR};
const fs::path kBuiltTables = kBuildFolder / "system/g2Qy";
const fs::path kReferences = fs::path(VIRDAL_SOURCE_DIR) / "tablegen/reference";

constexpr std::int64_t kLowest24Bit = -(std::int64_t{1} << 23);
constexpr std::int64_t kHighest24Bit = (std::int64_t{1} << 23) - 1;

// The program with the build folder as its application folder, where the build put the tables.
struct BuiltTables {
  HeadlessPlatform headless;
  Application app{headless.platform, kBuildFolder};

  SensorTable Load(const SensorTableEntry& table) {
    SensorTable points{};
    TableHeader header;
    EXPECT_EQ(LoadSensorTableFile(app, table.kind, table.number, points, header), table.size);
    return points;
  }
};

std::int32_t PointAt(const SensorTable& points, const SensorTableEntry& table, int celsius) {
  return points[celsius - table.lowest];
}

ReferenceData ReferenceOf(const SensorTableEntry& table) {
  return tablegen::ReadReferenceFile(tablegen::ReferenceFileOf(table, kReferences));
}

std::vector<const SensorTableEntry*> SourcedTables() {
  std::vector<const SensorTableEntry*> tables;
  for (const SensorTableEntry& table : kSensorTables)
    if (table.sourced) tables.push_back(&table);
  return tables;
}

// The 21 tables as the device knows them: kind, number, file, lowest and highest temperature, and
// whether a published reference function makes the file.
struct KnownTable {
  SensorKind kind;
  int number;
  const char* file_name;
  int lowest;
  int highest;
  bool sourced;
};
constexpr SensorKind kTc = SensorKind::kThermocouple;
constexpr SensorKind kRtd = SensorKind::kRtd;
const KnownTable kKnownTables[] = {
    {kTc, 0, "TC_TypePR_00.tct", -50, 1860, true},    {kTc, 1, "TC_TypeK_01.tct", -273, 1470, true},
    {kTc, 2, "TC_TypeE_02.tct", -273, 1020, true},    {kTc, 3, "TC_TypeJ_03.tct", -260, 1300, true},
    {kTc, 4, "TC_TypeT_04.tct", -272, 500, true},     {kTc, 5, "TC_TypeB_05.tct", 23, 1920, true},
    {kTc, 6, "TC_TypeR_06.tct", -100, 1860, true},    {kTc, 7, "TC_TypeS_07.tct", -100, 1860, true},
    {kTc, 8, "TC_TypeC_08.tct", -50, 2415, true},     {kTc, 9, "TC_TypeN_09.tct", -273, 1400, true},
    {kTc, 10, "TC_TypeU_10.tct", -250, 600, false},   {kTc, 11, "TC_TypeL_11.tct", -250, 1000, false},
    {kTc, 12, "TC_TypeP_12.tct", -50, 1495, true},    {kRtd, 0, "RTD00_JPt100_89.tct", -235, 560, true},
    {kRtd, 1, "RTD01_Pt100_89.tct", -240, 900, true}, {kRtd, 2, "RTD02_Pt100_97.tct", -240, 900, true},
    {kRtd, 3, "RTD03_Pt50_81.tct", -235, 700, false}, {kRtd, 4, "RTD04_Ni508.tct", -100, 330, false},
    {kRtd, 5, "RTD05_Pt1000.tct", -240, 900, true},   {kRtd, 6, "RTD06_Ni100.tct", -100, 250, true},
    {kRtd, 7, "RTD07_Cu10.tct", -210, 310, false},
};

TEST(SensorTableListTest, HoldsTheTwentyOneTablesOfTheDevice) {
  ASSERT_EQ(std::size(kKnownTables), kSensorTables.size());
  for (const KnownTable& known : kKnownTables) {
    SCOPED_TRACE(known.file_name);
    const SensorTableEntry* table = FindSensorTable(known.kind, known.number);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->file_name, known.file_name);
    EXPECT_EQ(table->lowest, known.lowest);
    EXPECT_EQ(table->highest(), known.highest);
    EXPECT_EQ(table->sourced, known.sourced);
  }
}

// Exactly the sourced tables lie in the build folder, each as the generator makes it, 10180 bytes,
// unused entries zero, rising with temperature (type B is flat near 23 deg C, so neighbours may be
// equal), and every point and the span within the 24 bits the device keeps. The others load as
// size 0.
TEST(SensorTableFilesTest, TheBuildLeavesEverySourcedTableFitForTheDevice) {
  BuiltTables built;
  std::set<std::string> present;
  for (const auto& file : fs::directory_iterator(kBuiltTables))
    if (file.path().extension() == ".tct") present.insert(file.path().filename().string());
  std::set<std::string> sourced;
  for (const SensorTableEntry* table : SourcedTables()) sourced.insert(std::string(table->file_name));
  EXPECT_EQ(present, sourced);

  ScratchFolder generated;
  for (const SensorTableEntry& table : kSensorTables) {
    SCOPED_TRACE(table.file_name);
    if (!table.sourced) {
      SensorTable points{};
      TableHeader header;
      EXPECT_EQ(LoadSensorTableFile(built.app, table.kind, table.number, points, header), 0);
      continue;
    }
    const std::string bytes = FileBytes(kBuiltTables / table.file_name);
    EXPECT_EQ(bytes.size(), std::size_t{kSensorTableFileBytes});
    tablegen::GenerateTable(table, kReferences, generated.path());
    EXPECT_EQ(bytes, FileBytes(generated / std::string(table.file_name)));

    const SensorTable points = built.Load(table);
    EXPECT_TRUE(std::all_of(points.begin() + table.size, points.end(), [](std::int32_t p) { return p == 0; }));
    const auto used_end = points.begin() + table.size;
    EXPECT_EQ(std::adjacent_find(points.begin(), used_end, std::greater<>()), used_end);
    const auto [low, high] = std::minmax_element(points.begin(), used_end);
    EXPECT_GE(*low, kLowest24Bit);
    EXPECT_LE(*high, kHighest24Bit);
    EXPECT_LE(std::int64_t{points[table.size - 1]} - points[0], kHighest24Bit);
  }
}

// The allowed difference from a published value: half a step of its last printed digit in table
// units, at least 1 (the table value and the printed value are both rounded).
double ToleranceOf(const std::string& printed, double units) {
  const std::size_t point = printed.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
  return std::max(1.0, units * std::pow(10.0, -decimals) / 2);
}

// Every published value that tests may use, inside the valid range and the table, is met within the
// rounding of its print; 0 deg C is exactly 0 on a thermocouple and exactly R0 on an RTD. Values
// computed from the same coefficients are regression values only.
TEST(SensorTableFilesTest, PointsMeetThePublishedValues) {
  BuiltTables built;
  for (const SensorTableEntry* table : SourcedTables()) {
    SCOPED_TRACE(table->file_name);
    const ReferenceData reference = ReferenceOf(*table);
    const tablegen::WholeDegreeRange valid = tablegen::ValidWholeDegrees(reference);
    const double units = tablegen::UnitsPerReferenceUnit(reference.unit);
    const SensorTable points = built.Load(*table);
    for (const tablegen::CheckValue& check : reference.checks) {
      const int t = check.temperature;
      if (!check.use_in_tests || t < valid.low || t > valid.high || t < table->lowest || t > table->highest()) continue;
      EXPECT_NEAR(PointAt(points, *table, t), std::stod(check.printed) * units, ToleranceOf(check.printed, units))
          << t << " deg C, " << check.printed << " from " << check.origin;
    }
    if (table->lowest > 0) continue;
    if (const auto* curve = std::get_if<tablegen::CallendarVanDusen>(&reference.function)) {
      EXPECT_EQ(PointAt(points, *table, 0), std::llround(curve->r0 * units));
    } else if (const auto* curve = std::get_if<tablegen::NickelCurve>(&reference.function)) {
      EXPECT_EQ(PointAt(points, *table, 0), std::llround(curve->r0 * units));
    } else {
      EXPECT_EQ(PointAt(points, *table, 0), 0);
    }
  }
}

// The scale and the rounding, in the device's units: 0.1 uV and 1 mOhm, halves away from zero.
TEST(SensorTableFilesTest, PointsAreInTenthsOfMicrovoltsAndMilliohms) {
  struct Anchor {
    SensorKind kind;
    int number;
    int celsius;
    std::int32_t value;
    int tolerance;
  };
  const Anchor anchors[] = {
      {SensorKind::kThermocouple, 1, 100, 40960, 5},  // K: 4.096 mV in the NIST table
      {SensorKind::kRtd, 2, 100, 138510, 5},          // Pt100 (1997): 138.51 ohm in the IEC table
      {SensorKind::kRtd, 2, 100, 138506, 0},          // its exact 138.5055 ohm, a tie rounded up
      {SensorKind::kRtd, 5, 900, 4051161, 0},         // Pt1000 at the top of its table, extended
  };
  BuiltTables built;
  for (const Anchor& anchor : anchors) {
    const SensorTableEntry& table = *FindSensorTable(anchor.kind, anchor.number);
    SCOPED_TRACE(std::string(table.file_name) + " at " + std::to_string(anchor.celsius));
    EXPECT_NEAR(PointAt(built.Load(table), table, anchor.celsius), anchor.value, anchor.tolerance);
  }
}

// Beyond the valid whole degrees each step repeats the last step inside.
TEST(SensorTableFilesTest, BeyondTheValidRangeThePointsContinueTheLastStep) {
  BuiltTables built;
  for (const SensorTableEntry* table : SourcedTables()) {
    SCOPED_TRACE(table->file_name);
    const tablegen::WholeDegreeRange valid = tablegen::ValidWholeDegrees(ReferenceOf(*table));
    const SensorTable points = built.Load(*table);
    const auto T = [&](int t) { return PointAt(points, *table, t); };
    for (int t = valid.high + 1; t <= table->highest(); ++t)
      ASSERT_EQ(T(t) - T(t - 1), T(valid.high) - T(valid.high - 1)) << t << " deg C";
    for (int t = table->lowest; t < valid.low; ++t)
      ASSERT_EQ(T(t + 1) - T(t), T(valid.low + 1) - T(valid.low)) << t << " deg C";
  }
}

TEST(SensorTableGeneratorTest, TwoRunsGiveTheSameBytesAndNameTheTablesNotWritten) {
  ScratchFolder first;
  ScratchFolder second;
  std::ostringstream first_report;
  std::ostringstream second_report;
  tablegen::GenerateAllTables(kReferences, first.path(), first_report);
  tablegen::GenerateAllTables(kReferences, second.path(), second_report);
  for (const SensorTableEntry* table : SourcedTables()) {
    const std::string name(table->file_name);
    EXPECT_EQ(FileBytes(first / name), FileBytes(second / name)) << name;
  }
  std::string expected_report;
  for (const SensorTableEntry& table : kSensorTables)
    if (!table.sourced)
      expected_report +=
          std::string(table.file_name) + " not written: " + std::string(tablegen::NotShippedReason(table)) + "\n";
  EXPECT_EQ(first_report.str(), expected_report);
  EXPECT_EQ(second_report.str(), expected_report);
}

// A curve that leaves signed 24 bits, at one point or only in its span, stops the generator
// before it writes the table, naming the file and the point.
TEST(SensorTableGeneratorTest, ACurveBeyondTwentyFourBitsWritesNoFile) {
  struct Case {
    const char* curve;
    const char* message;
  };
  const Case cases[] = {
      {"polynomial -270 1372 0 1", "TC_TypeK_01.tct: point 1112 (839 deg C) is 8390000, outside signed 24 bits"},
      {"polynomial -270 1372 -540 0.9", "TC_TypeK_01.tct: the span T(1743) - T(0) is 15687000, outside signed 24 bits"},
  };
  const SensorTableEntry& type_k = *FindSensorTable(SensorKind::kThermocouple, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    ScratchFolder references;
    ScratchFolder output;
    test_support::WriteFileBytes(tablegen::ReferenceFileOf(type_k, references.path()),
                                 std::string("unit mV\nrange -270 1372\n") + c.curve + "\n");
    try {
      tablegen::GenerateTable(type_k, references.path(), output.path());
      ADD_FAILURE() << "no error";
    } catch (const tablegen::TableGenError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_TRUE(fs::is_empty(output.path()));
  }
}

}  // namespace sensor_tables_test
}  // namespace virdal
