#pragma once

#include <functional>
#include <string>

namespace virdal {

class Application;

// One sensor-table download of the compact first generation: the table number (the input type's
// device code) and the device's item 10 text; true when the table was written.
using TableDownload = std::function<bool(int table_number, const std::string& item10)>;

// The thermocouple and RTD table downloads that the EEPROM stage of a DOWNLOAD calls.
struct SensorTableDownloads {
  TableDownload RunTcTableDownload;
  TableDownload RunRtdTableDownload;
};

// The standard table downloads over the program's link, moving the given progress bar (0 to 100).
// The item 10 text plays no part: the table number alone names the table.
SensorTableDownloads StandardSensorTableDownloads(Application& app, std::function<void(double percent)> show_progress);

}  // namespace virdal
