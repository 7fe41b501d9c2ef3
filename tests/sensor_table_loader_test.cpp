#include "tables/sensor_table_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "support/eeprom_fixture.h"
#include "support/files_fixture.h"
#include "support/named_pipe.h"

namespace virdal {
namespace sensor_table_loader_test {

using test_support::LittleEndian;

constexpr SensorKind kTc = SensorKind::kThermocouple;
constexpr SensorKind kRtd = SensorKind::kRtd;

// Entries that differ per table (by seed) and cover negative values and every byte position.
std::int32_t EntryValue(int seed, int i) { return static_cast<std::int32_t>((i + 1) * 2654435761u + seed * 40503u); }

std::string TableBytes(int seed, int byte_count) {
  std::string bytes;
  for (int i = 0; 4 * i < byte_count; ++i) bytes += LittleEndian(EntryValue(seed, i), 4);
  bytes.resize(byte_count);
  return bytes;
}

struct LoaderFixture : test_support::FilesFixture {
  static constexpr std::int32_t kUntouched = 0x5A5A5A5A;
  SensorTable points;
  TableHeader header{.pitch = 77, .lowest = 77};

  LoaderFixture() { points.fill(kUntouched); }

  void WriteTable(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path tables = folder.path() / "system/g2Qy";
    std::filesystem::create_directories(tables);
    test_support::WriteFileBytes(tables / name, bytes);
  }

  std::int16_t Load(SensorKind kind, int number) {
    return kind == kTc ? LoadTcTableFile(app, number, points, header) : LoadRtdTableFile(app, number, points, header);
  }

  bool PointsUntouched() const {
    return std::all_of(points.begin(), points.end(), [](std::int32_t p) { return p == kUntouched; });
  }
};

struct LoadCase {
  const char* what;
  SensorKind kind;
  int number;
  std::optional<int> file_bytes;  // the table's file, when there is one
  std::int16_t size;
};

// A number without a table stops before the header and the file; a file that cannot give all 2545
// entries gives size 0 and leaves the caller's points alone.
TEST(SensorTableLoaderTest, LoadsOnlyWholeFilesOfKnownTables) {
  const LoadCase cases[] = {
      {"thermocouple 13", kTc, 13, std::nullopt, 0},
      {"RTD 8", kRtd, 8, std::nullopt, 0},
      {"thermocouple -1", kTc, -1, std::nullopt, 0},
      {"missing file", kTc, 1, std::nullopt, 0},
      {"one byte short", kTc, 1, 10179, 0},
      {"empty file", kRtd, 6, 0, 0},
      {"exact length", kTc, 1, 10180, 1744},
      {"one byte more", kTc, 1, 10181, 1744},
      {"RTD", kRtd, 6, 10180, 351},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoaderFixture fixture;
    const SensorTableEntry* table = FindSensorTable(c.kind, c.number);
    if (table && c.file_bytes) fixture.WriteTable(std::string(table->file_name), TableBytes(1, *c.file_bytes));
    EXPECT_EQ(fixture.Load(c.kind, c.number), c.size);
    if (!table) {
      EXPECT_EQ(fixture.header.pitch, 77);
      EXPECT_EQ(fixture.header.lowest, 77);
    } else {
      EXPECT_EQ(fixture.header.pitch, 1);
      EXPECT_EQ(fixture.header.lowest, table->lowest);
    }
    if (c.size == 0) {
      EXPECT_TRUE(fixture.PointsUntouched());
      continue;
    }
    for (int i = 0; i < kSensorTableEntries; ++i) ASSERT_EQ(fixture.points[i], EntryValue(1, i)) << "entry " << i;
  }
}

// A named pipe would hold the DOWNLOAD for good, and /dev/zero would give a table of zeros to write
// into the device: neither is a table file.
TEST(SensorTableLoaderTest, ANamedPipeOrADeviceIsNoTableFile) {
  for (const auto make : {test_support::MakeNamedPipe, test_support::LinkToEndlessDevice}) {
    LoaderFixture fixture;
    const std::filesystem::path path = fixture.folder.path() / "system/g2Qy/RTD06_Ni100.tct";
    std::filesystem::create_directories(path.parent_path());
    make(path);
    const test_support::LatePipeWriter writer(path, TableBytes(1, kSensorTableFileBytes));
    EXPECT_EQ(fixture.Load(kRtd, 6), 0);
    EXPECT_TRUE(fixture.PointsUntouched());
  }
}

// Tables that share lowest temperature and size still come from their own files.
TEST(SensorTableLoaderTest, TablesAlikeInRangeReadTheirOwnFiles) {
  struct Table {
    SensorKind kind;
    int number;
    int lowest;
    std::int16_t size;
  };
  const Table alike[] = {
      {kTc, 6, -100, 1961}, {kTc, 7, -100, 1961}, {kRtd, 1, -240, 1141}, {kRtd, 2, -240, 1141}, {kRtd, 5, -240, 1141},
  };
  LoaderFixture fixture;
  for (int seed = 0; seed < static_cast<int>(std::size(alike)); ++seed) {
    const Table& t = alike[seed];
    fixture.WriteTable(std::string(FindSensorTable(t.kind, t.number)->file_name), TableBytes(seed, 10180));
  }
  for (int seed = 0; seed < static_cast<int>(std::size(alike)); ++seed) {
    const Table& t = alike[seed];
    SCOPED_TRACE(FindSensorTable(t.kind, t.number)->file_name);
    EXPECT_EQ(fixture.Load(t.kind, t.number), t.size);
    EXPECT_EQ(fixture.header.lowest, t.lowest);
    EXPECT_EQ(fixture.points[0], EntryValue(seed, 0));
    EXPECT_EQ(fixture.points[kSensorTableEntries - 1], EntryValue(seed, kSensorTableEntries - 1));
  }
}

}  // namespace sensor_table_loader_test
}  // namespace virdal
