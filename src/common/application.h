#pragma once

#include <filesystem>

#include "common/app_globals.h"
#include "platform/file_dialog.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace virdal {

// The one application object: owns every piece of program-wide state, so that each test starts
// from a fresh program and nothing lives in a hidden static.
class Application {
 public:
  Application(Platform& platform, std::filesystem::path app_folder)
      : platform_(platform), forms_(platform.runtime), shared_dialog_(platform.files), app_folder_(std::move(app_folder)) {}

  Platform& platform() { return platform_; }
  Runtime& runtime() { return platform_.runtime; }
  MessageBoxHost& messages() { return platform_.messages; }
  SerialPort& port() { return platform_.port; }
  FormManager& forms() { return forms_; }
  AppGlobals& globals() { return globals_; }
  // The file dialog that the screens share; its properties carry over between uses.
  CommonDialog& shared_dialog() { return shared_dialog_; }
  // The folder of the running program; system/ and data/ lie beside it.
  const std::filesystem::path& app_folder() const { return app_folder_; }

 private:
  Platform& platform_;
  FormManager forms_;
  AppGlobals globals_;
  CommonDialog shared_dialog_;
  std::filesystem::path app_folder_;
};

}  // namespace virdal
