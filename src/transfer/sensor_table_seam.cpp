#include "transfer/sensor_table_seam.h"

namespace virdal {

SensorTableDownloads PendingSensorTables::Downloads() {
  return {Recorder("RunTcTableDownload"), Recorder("RunRtdTableDownload")};
}

TableDownload PendingSensorTables::Recorder(const char* routine) {
  return [this, routine](int table_number, const std::string& item10) {
    Calls.push_back({routine, table_number, item10});
    return Result;
  };
}

}  // namespace virdal
