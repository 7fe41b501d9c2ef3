/*
 * Turns a standard table's file into points. The fixed list supplies the file name, lowest
 * temperature and size, and the file supplies only the values. Its bytes go through a buffer of
 * their own and are decoded after the read has succeeded, which is why a failed read leaves the
 * caller's points alone.
 */
#include "tables/sensor_table_loader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/application.h"
#include "common/screen_id.h"
#include "common/text/text_file.h"
#include "files/definition_profile.h"

namespace virdal {
namespace {

using TableBytes = std::array<unsigned char, kSensorTableFileBytes>;

// The first 10180 bytes of the file; false when it cannot be read (a named pipe or a device such
// as /dev/zero is no table file) or is shorter.
bool ReadTableBytes(const std::filesystem::path& path, TableBytes& bytes) {
  std::error_code error;
  const std::optional<std::string> content = ReadFileBytes(path, error);
  // The length test keeps the copy below from reading past the end of a short file.
  if (!content || content->size() < bytes.size()) return false;
  std::copy_n(content->begin(), bytes.size(), bytes.begin());
  return true;
}

void DecodeEntries(const TableBytes& bytes, SensorTable& points) {
  for (int i = 0; i < kSensorTableEntries; ++i) {
    const unsigned char* entry = &bytes[4 * i];
    // Each byte is widened to unsigned 32 bits before its shift, so the result doesn't depend on
    // the host's byte order and the top byte can't overflow a signed int. The bytes FE FF FF FF
    // give 0xFFFFFFFE, which the cast below turns into -2.
    const std::uint32_t value = std::uint32_t{entry[0]} | std::uint32_t{entry[1]} << 8 | std::uint32_t{entry[2]} << 16 |
                                std::uint32_t{entry[3]} << 24;
    points[i] = static_cast<std::int32_t>(value);
  }
}

}  // namespace

std::filesystem::path SensorTableFolder(const Application& app) {
  return app.app_folder() / DefinitionProfileOf(ScreenId::g2QyConfig).folder;
}

std::int16_t LoadSensorTableFile(const Application& app, SensorKind kind, int number, SensorTable& points,
                                 TableHeader& header) {
  const SensorTableEntry* table = FindSensorTable(kind, number);
  if (!table) return 0;
  // Set before the file is opened, so a file that can't be read still changes `header`; only a
  // number without a table leaves it as it was.
  header.pitch = kSensorTablePitch;
  header.lowest = table->lowest;
  const std::filesystem::path path = SensorTableFolder(app) / table->file_name;
  TableBytes bytes;
  if (!ReadTableBytes(path, bytes)) return 0;
  DecodeEntries(bytes, points);
  return table->size;
}

std::int16_t LoadTcTableFile(const Application& app, int number, SensorTable& points, TableHeader& header) {
  return LoadSensorTableFile(app, SensorKind::kThermocouple, number, points, header);
}

std::int16_t LoadRtdTableFile(const Application& app, int number, SensorTable& points, TableHeader& header) {
  return LoadSensorTableFile(app, SensorKind::kRtd, number, points, header);
}

}  // namespace virdal
