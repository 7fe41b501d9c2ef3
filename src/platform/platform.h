#pragma once

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/runtime.h"
#include "platform/serial_port.h"

namespace virdal {

// What a front end supplies to the program: the event loop, the modal boxes, the file chooser and
// the one serial port. The headless test platform and the Qt front end each provide one.
struct Platform {
  Runtime& runtime;
  MessageBoxHost& messages;
  FileDialogHost& files;
  SerialPort& port;
};

}  // namespace virdal
