/*
 * Turns a table into a fixed little-endian byte image and puts it on disk through a ".part" file
 * that is renamed over the target.
 */
#include "tablegen/table_file.h"

#include <cstdint>
#include <fstream>

#include "tablegen/reference_data.h"

namespace virdal::tablegen {

std::string EncodeTableFile(const SensorTable& points) {
  std::string bytes;
  bytes.reserve(kSensorTableFileBytes);
  for (const std::int32_t point : points) {
    // Shifting the unsigned form gives the two's complement bytes: -2 becomes FE FF FF FF.
    const auto value = static_cast<std::uint32_t>(point);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  return bytes;
}

void WriteTableFile(const std::filesystem::path& path, const SensorTable& points) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  const std::string bytes = EncodeTableFile(points);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only then.
    out.close();
    if (!out) throw TableGenError(path.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw TableGenError(path.string() + ": cannot be written");
  }
}

}  // namespace virdal::tablegen
