// A standard sensor table file, written into the EEPROM of a simulated compact device by the table
// download; the first byte picks the table, the rest is its file. A table the download reports as
// written lies at the EEPROM's end as its file gives it: the low three bytes of each entry in use.
#include <cstdint>
#include <string>

#include "common/screen_id.h"
#include "files/definition_profile.h"
#include "fuzz_target.h"
#include "scripted_replies.h"
#include "support/eeprom_fixture.h"
#include "support/scratch_folder.h"
#include "tables/sensor_table_download.h"
#include "tables/sensor_table_list.h"

namespace virdal::fuzz {

namespace {

constexpr std::size_t kPointBytes = 3;

std::string PointsInUse(const SensorTableEntry& table, const std::string& file) {
  std::string points;
  for (std::size_t entry = 0; entry < static_cast<std::size_t>(table.size); ++entry)
    points += file.substr(4 * entry, kPointBytes);
  return points;
}

}  // namespace

void FuzzSensorTable(FuzzInput input) {
  InputCursor cursor(input);
  const SensorTableEntry& table = kSensorTables[cursor.Byte() % kSensorTables.size()];
  const std::string file = cursor.Rest();
  test_support::ScratchFolder folder;
  WriteInputFile(folder.path() / DefinitionProfileOf(ScreenId::g2QyConfig).folder / table.file_name, file);

  test_support::EepromProgramFixture device(folder.path());
  const std::int16_t result = DownloadSensorTable({device.app, [](double) {}}, table.kind, table.number);
  ExpectCleanCommands(device.headless.port);
  if (result != 0) return;
  const std::string points = PointsInUse(table, file);
  const int at = devsim::Eeprom::kSize - static_cast<int>(points.size());
  Expect(device.eeprom.Peek(at, static_cast<int>(points.size())) == points,
         "the EEPROM does not hold the table's points");
}

}  // namespace virdal::fuzz
