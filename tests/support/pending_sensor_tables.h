#pragma once

#include <string>
#include <vector>

#include "transfer/sensor_table_seam.h"

namespace virdal::test_support {

// Stands in for the sensor-table downloads where a test looks at the EEPROM stage alone: it records
// every call and reports the table as not written (or as `Result` says).
class PendingSensorTables {
 public:
  struct Call {
    std::string routine;
    int table_number;
    std::string item10;
    bool operator==(const Call&) const = default;
  };

  // The two downloads, recording into this object; it must outlive them.
  SensorTableDownloads Downloads() { return {Recorder("RunTcTableDownload"), Recorder("RunRtdTableDownload")}; }

  std::vector<Call> Calls;
  bool Result = false;

 private:
  TableDownload Recorder(const char* routine) {
    return [this, routine](int table_number, const std::string& item10) {
      Calls.push_back({routine, table_number, item10});
      return Result;
    };
  }
};

}  // namespace virdal::test_support
