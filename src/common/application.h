#pragma once

#include <filesystem>

#include "common/app_globals.h"
#include "common/device_state_watch.h"
#include "common/eeprom/table_header.h"
#include "common/link/serial_link.h"
#include "common/protocol/device_item_names.h"
#include "common/text/text_reader.h"
#include "common/texts/messages.h"
#include "platform/file_dialog.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace virdal {

// The folder "data" beside the program, where the screens propose to keep configuration files.
inline std::filesystem::path ProgramDataFolder(const std::filesystem::path& app_folder) { return app_folder / "data"; }

// The one application object: owns every piece of program-wide state, so that each test starts
// from a fresh program and nothing lives in a hidden static.
class Application {
 public:
  // `data_folder`: the folder the screens propose for configuration files; by default the program's.
  Application(Platform& platform, std::filesystem::path app_folder, std::filesystem::path data_folder = {})
      : platform_(platform),
        forms_(platform.runtime),
        link_(platform.runtime, platform.port, globals_),
        shared_dialog_(platform.files),
        app_folder_(std::move(app_folder)),
        data_folder_(data_folder.empty() ? ProgramDataFolder(app_folder_) : std::move(data_folder)) {
    link_.TellPortNotOpened = [this] { MsgPortOpenFailed(messages(), port().OpenFailure()); };
  }

  Platform& platform() { return platform_; }
  Runtime& runtime() { return platform_.runtime; }
  MessageBoxHost& messages() { return platform_.messages; }
  SerialPort& port() { return platform_.port; }
  FormManager& forms() { return forms_; }
  AppGlobals& globals() { return globals_; }
  // The item names the prompt dialect accepts besides its fixed ones.
  DeviceItemNames& device_item_names() { return device_item_names_; }
  // The one serial link; every screen talks to the device through it.
  SerialLink& link() { return link_; }
  // The one state of the text-file reader, shared by every file read.
  TextReaderState& text_reader() { return text_reader_; }
  // The file dialog that the screens share; its properties carry over between uses.
  CommonDialog& shared_dialog() { return shared_dialog_; }
  // The folder of the running program; system/ and data/ lie beside it.
  const std::filesystem::path& app_folder() const { return app_folder_; }
  // The folder the screens propose for configuration files when they load.
  const std::filesystem::path& data_folder() const { return data_folder_; }
  // The one record of the EEPROM table header's values, filled while a sensor table or the user
  // linearizer is written into a compact first-generation device.
  TableHeader& table_header() { return table_header_; }

  // Who hears of the device's state (DeviceStateWatch); nobody unless a front end watches it.
  void WatchDeviceState(DeviceStateWatch* watch) { device_watch_ = watch; }
  // Tells the watch that the device of `screen` may hold something else now.
  void DeviceStateChanged(ScreenId screen) {
    if (device_watch_) device_watch_->DeviceStateChanged(screen);
  }

  // Set once an exit has passed every save prompt and is unloading the screens.
  bool ExitInProgress = false;

 private:
  Platform& platform_;
  FormManager forms_;
  AppGlobals globals_;
  SerialLink link_;
  DeviceItemNames device_item_names_{};
  TextReaderState text_reader_;
  CommonDialog shared_dialog_;
  std::filesystem::path app_folder_;
  std::filesystem::path data_folder_;
  TableHeader table_header_;
  DeviceStateWatch* device_watch_ = nullptr;
};

}  // namespace virdal
