#include "tables/sensor_table_download.h"

#include <memory>
#include <string>
#include <string_view>

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/hex_fields.h"
#include "tables/eeprom_table_header.h"
#include "tables/sensor_table_loader.h"

namespace virdal {

namespace {

constexpr std::int16_t kWritten = 0;
constexpr std::int16_t kNothingWritten = -1;
constexpr int kPointBytes = 3;
constexpr int kBlockBytes = 8;

// Where the RTD download differs from the thermocouple download.
struct DownloadVariant {
  bool flag_before_header;
  bool bar_back_to_zero;
};

constexpr DownloadVariant VariantOf(SensorKind kind) {
  return kind == SensorKind::kRtd ? DownloadVariant{.flag_before_header = true, .bar_back_to_zero = false}
                                  : DownloadVariant{.flag_before_header = false, .bar_back_to_zero = true};
}

bool FitsPointField(std::int64_t value) { return NumberFitsField(std::to_string(value), kPointBytes); }

// The device keeps 3 bytes of every point and of the value span: anything wider would arrive cut.
bool FitsDevice(const SensorTable& points, int size) {
  for (int i = 0; i < size; ++i)
    if (!FitsPointField(points[i])) return false;
  return FitsPointField(std::int64_t{points[size - 1]} - points[0]);
}

// Everything but pitch and lowest, which the loader set.
void CompleteHeader(TableHeader& header, int size, const SensorTable& points) {
  header.highest = static_cast<std::int16_t>(header.lowest + (size - 1) * header.pitch);
  header.start_address = static_cast<std::int16_t>(EepromTableHeader::kTableAreaEnd - kPointBytes * size);
  header.value_span = points[size - 1] - points[0];
  SetHeaderRange(header);
}

// The points in use as EEPROM bytes: six hex digits each, least significant byte first.
std::string DataText(const SensorTable& points, int size) {
  std::string data;
  for (int i = 0; i < size; ++i)
    data += SwapHexByteOrder(ToHexField(std::to_string(points[i]), kPointBytes), kPointBytes);
  return data;
}

// A table of a single block would divide by zero: its one block is its end.
double BlockProgress(int block, int blocks) {
  if (blocks == 1) return 100;
  return static_cast<double>(block) / (blocks - 1) * 100;
}

bool WriteField(EepromAccess& eeprom, EepromNumberField field, std::int32_t value) {
  return eeprom.WriteEepromValue(field.address, field.width, std::to_string(value)) == EepromAccess::kWriteOk;
}

// Bytes given as hex digits, two per byte.
bool WriteBytes(EepromAccess& eeprom, int address, std::string_view digits) {
  return eeprom.WriteEepromBlock(address, digits, static_cast<int>(digits.size() / 2)) == EepromAccess::kWriteOk;
}

// A head that brings the address to a multiple of 8, then 8-byte blocks, which never cross a page.
bool WritePoints(EepromAccess& eeprom, const TableDownloadContext& context, std::string_view data, int start) {
  const int bytes = static_cast<int>(data.size() / 2);
  const int head = bytes % kBlockBytes;
  if (head > 0 && !WriteBytes(eeprom, start, data.substr(0, 2 * head))) return false;
  context.show_progress(0);
  const int blocks = (bytes - head) / kBlockBytes;
  for (int block = 0; block < blocks; ++block) {
    const int offset = head + kBlockBytes * block;
    if (!WriteBytes(eeprom, start + offset, data.substr(2 * offset, 2 * kBlockBytes))) return false;
    context.show_progress(BlockProgress(block, blocks));
  }
  return true;
}

// The header, then the table number that marks the table complete.
bool WriteHeader(EepromAccess& eeprom, const TableHeader& header, int number, DownloadVariant variant) {
  using H = EepromTableHeader;
  if (variant.flag_before_header && !WriteField(eeprom, H::kFlag, H::kFlagValue)) return false;
  for (const auto& [field, value] : HeaderFieldValues(header))
    if (!WriteField(eeprom, field, value)) return false;
  if (!variant.flag_before_header && !WriteField(eeprom, H::kFlag, H::kFlagValue)) return false;
  return WriteField(eeprom, H::kTableNumber, number);
}

}  // namespace

std::int16_t LoadTableForDevice(const Application& app, SensorKind kind, int number, SensorTable& points,
                                TableHeader& header) {
  const std::int16_t size = LoadSensorTableFile(app, kind, number, points, header);
  if (size < 1 || size > kMaxDownloadSize || !FitsDevice(points, size)) return 0;
  return size;
}

bool SensorTableFitsDevice(const Application& app, SensorKind kind, int number) {
  TableHeader scratch;
  const auto points = std::make_unique<SensorTable>();
  return LoadTableForDevice(app, kind, number, *points, scratch) > 0;
}

std::int16_t DownloadSensorTable(const TableDownloadContext& context, SensorKind kind, int number) {
  TableHeader& header = context.app.table_header();
  const auto points = std::make_unique<SensorTable>();
  const std::int16_t size = LoadTableForDevice(context.app, kind, number, *points, header);
  if (size == 0) return kNothingWritten;
  EepromAccess eeprom(context.app.link());
  if (eeprom.EnterEepromAccess(EepromAccess::kAccessGroup, EepromAccess::kAccessItem).empty()) return kNothingWritten;
  CompleteHeader(header, size, *points);
  const DownloadVariant variant = VariantOf(kind);
  if (!WriteField(eeprom, EepromTableHeader::kTableNumber, EepromTableHeader::kTableBeingWritten) ||
      !WritePoints(eeprom, context, DataText(*points, size), header.start_address) ||
      !WriteHeader(eeprom, header, number, variant))
    return size;
  if (variant.bar_back_to_zero) context.show_progress(0);
  return kWritten;
}

std::int16_t DownloadTcTable(const TableDownloadContext& context, int number) {
  return DownloadSensorTable(context, SensorKind::kThermocouple, number);
}

std::int16_t DownloadRtdTable(const TableDownloadContext& context, int number) {
  return DownloadSensorTable(context, SensorKind::kRtd, number);
}

bool RunTcTableDownload(const TableDownloadContext& context, int number) {
  return DownloadTcTable(context, number) == kWritten;
}

bool RunRtdTableDownload(const TableDownloadContext& context, int number) {
  return DownloadRtdTable(context, number) == kWritten;
}

}  // namespace virdal
