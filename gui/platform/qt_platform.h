#pragma once

#include "gui/platform/qt_file_dialogs.h"
#include "gui/platform/qt_message_boxes.h"
#include "gui/platform/qt_runtime.h"
#include "gui/platform/qt_serial_port.h"
#include "platform/platform.h"

namespace virdal {

// The platform of the real program: Qt's event loop and clock, Qt message boxes and file dialogs,
// and the serial port through Qt SerialPort. Needs a QApplication.
struct QtPlatform {
  QtRuntime runtime;
  QtMessageBoxes messages;
  QtFileDialogs files;
  QtSerialPort port{runtime};
  Platform platform{runtime, messages, files, port};
};

}  // namespace virdal
