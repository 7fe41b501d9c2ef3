#pragma once

#include <functional>
#include <string>
#include <vector>

namespace virdal {

// One sensor-table download of the compact first generation: the table number (the input type's
// device code) and the device's item 10 text; true when the table was written.
using TableDownload = std::function<bool(int table_number, const std::string& item10)>;

// The thermocouple and RTD table downloads that the EEPROM stage of a DOWNLOAD calls.
struct SensorTableDownloads {
  TableDownload RunTcTableDownload;
  TableDownload RunRtdTableDownload;
};

// Stands in for the sensor-table downloads until the table subsystem provides them: it records
// every call and reports the table as not written (or as `Result` says), so that no DOWNLOAD
// claims a table that nobody wrote.
class PendingSensorTables {
 public:
  struct Call {
    std::string routine;
    int table_number;
    std::string item10;
    bool operator==(const Call&) const = default;
  };

  // The two downloads, recording into this object; it must outlive them.
  SensorTableDownloads Downloads();

  std::vector<Call> Calls;
  bool Result = false;

 private:
  TableDownload Recorder(const char* routine);
};

}  // namespace virdal
