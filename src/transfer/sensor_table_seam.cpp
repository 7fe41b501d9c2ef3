/*
 * Packs the TC and RTD table downloads into two callables with one signature, so that a caller
 * needs to supply only the table number.
 */
#include "transfer/sensor_table_seam.h"

#include <utility>

#include "tables/sensor_table_download.h"

namespace virdal {

SensorTableDownloads StandardSensorTableDownloads(Application& app, std::function<void(double percent)> show_progress) {
  const TableDownloadContext context{app, std::move(show_progress)};
  // Each lambda keeps its own copy of the context, so the two can be called after this function
  // has returned.
  return {
      [context](int table_number, const std::string&) { return RunTcTableDownload(context, table_number); },
      [context](int table_number, const std::string&) { return RunRtdTableDownload(context, table_number); },
  };
}

}  // namespace virdal
