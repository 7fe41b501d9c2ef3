#pragma once

#include <functional>
#include <string>

#include "common/eeprom/date_stamp.h"
#include "transfer/eeprom_model_data.h"
#include "transfer/sensor_table_seam.h"

namespace virdal {

class Application;

// What the EEPROM stage of the compact first-generation DOWNLOAD works with.
struct EepromStageContext {
  Application& app;
  CompactModelSource screen;
  // True when the chosen output type differs from the device's, or the device's is not known.
  bool output_type_mismatch = false;
  // Puts the stage's progress (0 to 100) into the screen's progress bar; must be set.
  std::function<void(double percent)> show_progress;
  DateSource today = TodayFromSystemClock;
  // Unset downloads count as tables not written.
  SensorTableDownloads tables;
};

// The EEPROM stage of the compact first-generation DOWNLOAD, run in programming mode before the
// items are written: it rewrites the device's model data for the types chosen on the screen (date,
// input type, output type where the model keeps it, the model text), then makes the input
// calibration set of a changed ADC input type active, or downloads the sensor table of a
// thermocouple or RTD model when the device does not hold it, and, when the output type changes,
// makes its output calibration set active. It ends in monitor mode and gives true.
//
// Before its first write it reads the model text once and checks that every code, text and the new
// model text fit their fields, and that a thermocouple or RTD model's standard table loads and fits
// the device when the table must be written (another input type than the device's, or a table number
// at 0x201 that is not the type's), that an input type without a standard table needs none written,
// and that a changed output type names one of the device's output calibration sets; what does not is
// reported with nothing written, a table file that is missing or damaged by its name and folder, the
// others as the write error they would end in. On a failure
// it returns the device to monitor mode, shows the failure's message and sets the progress to 0;
// when EEPROM access itself cannot be entered it leaves the device as it is (the caller's ending
// of the download returns it to monitor mode). Nothing written before a failure is undone.
bool DownloadViaEeprom(const EepromStageContext& context, int adc_type_before, const std::string& item10_before);

}  // namespace virdal
