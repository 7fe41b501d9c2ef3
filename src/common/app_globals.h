#pragma once

#include <string>

namespace virdal {

// Program-wide state shared by the screens: the model list position handed to the next screen, the
// current configuration file, and the busy and exit flags of device operations.
struct AppGlobals {
  int SavedListIndex = 0;
  int SavedTopIndex = 0;
  std::string ConfigFilePath;
  std::string ConfigFileTitle;
  bool CommBusy = false;
  bool DownloadRunning = false;
  bool ExitRequested = false;
  std::string LastErrorReply;
  // A programming-mode or I/O check mode write went out (the device may have taken it, answered or
  // not) or a monitor-mode write failed, and no monitor-mode write has succeeded since. ModeWriter
  // keeps it and tells the application's device watch of each write.
  bool MonitorModeOwed = false;
};

}  // namespace virdal
