/*
 * Sends a standard sensor table from its file to the device EEPROM. The loader fills a point
 * buffer and sets pitch and lowest in the application's shared header record; the rest of the
 * header is worked out from the points once EEPROM access is granted, and the table area writer
 * then sends both. Loading and checking come before the first command to the device. Thermocouple
 * and RTD downloads take the same path and differ only in the two settings of DownloadVariant.
 */
#include "tables/sensor_table_download.h"

#include <memory>
#include <string>

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/eeprom_table_header.h"
#include "common/eeprom/table_area_writer.h"
#include "tables/sensor_table_loader.h"

namespace virdal {

namespace {

constexpr std::int16_t kWritten = 0;
constexpr std::int16_t kNothingWritten = -1;

// Where the RTD download differs from the thermocouple download.
struct DownloadVariant {
  bool flag_before_header;
  bool bar_back_to_zero;
};

constexpr DownloadVariant VariantOf(SensorKind kind) {
  return kind == SensorKind::kRtd ? DownloadVariant{.flag_before_header = true, .bar_back_to_zero = false}
                                  : DownloadVariant{.flag_before_header = false, .bar_back_to_zero = true};
}

// The device keeps 3 bytes of every point and of the value span: anything wider would arrive cut.
bool FitsDevice(const SensorTable& points, int size) {
  for (int i = 0; i < size; ++i)
    if (!FitsTableEntry(points[i])) return false;
  // The span needs its own test, because two points that fit can lie too far apart: -5000000 and
  // 5000000 both fit signed 24 bits, but their difference of 10000000 is above 8388607.
  return FitsTableEntry(std::int64_t{points[size - 1]} - points[0]);
}

// Everything but pitch and lowest, which the loader set.
void CompleteHeader(TableHeader& header, int size, const SensorTable& points) {
  // Type K starts at -273 with 1744 points and a pitch of 1, so its highest is -273 + 1743 = 1470.
  header.highest = static_cast<std::int16_t>(header.lowest + (size - 1) * header.pitch);
  // The table ends at a fixed address, so a larger table starts lower.
  header.start_address = static_cast<std::int16_t>(EepromTableHeader::kTableAreaEnd - kTableEntryBytes * size);
  header.value_span = points[size - 1] - points[0];
  SetHeaderRange(header);
}

}  // namespace

std::int16_t LoadTableForDevice(const Application& app, SensorKind kind, int number, SensorTable& points,
                                TableHeader& header) {
  const std::int16_t size = LoadSensorTableFile(app, kind, number, points, header);
  // The size tests must come first: FitsDevice reads points[size - 1], which needs a size of at
  // least 1. By this point the loader may already have changed `header`, even when the result is
  // 0.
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
  // Done only after access is granted, so a refused access leaves the shared record with this
  // table's pitch and lowest but its other fields untouched.
  CompleteHeader(header, size, *points);
  const DownloadVariant variant = VariantOf(kind);
  // The size returned on failure is at least 1, so it can't be mistaken for kWritten or
  // kNothingWritten.
  if (!WriteTableArea(eeprom, context.show_progress, std::span(points->data(), size), header, number,
                      variant.flag_before_header))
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
