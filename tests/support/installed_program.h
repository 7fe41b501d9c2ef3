#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/application.h"
#include "devsim/family_device.h"
#include "devsim/served_model.h"
#include "devsim/sim_device.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/screen_registry.h"
#include "support/open_fixture.h"

namespace virdal::test_support {

// The build folder, where the build installs the model list and the definition files.
inline const std::filesystem::path kInstalledFolder{VIRDAL_BUILD_DIR};

// The model list's row of a definition file.
inline int ModelListRowOf(const ConfigScreen& screen, const std::string& def_file) {
  for (int row = 1; row < kModelRows; ++row)
    if (screen.Models.DefFileName(row) == def_file) return row;
  throw std::invalid_argument(def_file + " is not listed");
}

// The user chooses the model by its definition name in the list of the screen shown; the screen of
// its family.
inline ConfigScreen& ChooseModel(Application& app, const std::string& def_file) {
  auto& shown = dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
  ListBox& list = shown.Get<ListBox>("lst_TypeSelect");
  OpenFixture::Show(list);
  if (!list.UserChoose(ModelListRowOf(shown, def_file))) throw std::runtime_error("the model list is out of reach");
  return dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
}

// The program started from the build folder on the installed model list and definition files,
// with the OK-only boxes answered and logged.
struct InstalledProgram {
  HeadlessPlatform headless;
  Application app;

  InstalledProgram() : InstalledProgram(kInstalledFolder) {}
  // The program started from another folder that holds its files, such as a copy of them, its screens
  // proposing `data_folder` for files (by default the data folder there).
  explicit InstalledProgram(const std::filesystem::path& app_folder, const std::filesystem::path& data_folder = {})
      : app(headless.platform, app_folder, data_folder) {
    headless.messages.AcceptOkBoxes(true);
    StartProgram(app);
  }

  ConfigScreen& Choose(const std::string& def_file) { return ChooseModel(app, def_file); }

  static int RowOf(const ConfigScreen& screen, const std::string& def_file) { return ModelListRowOf(screen, def_file); }
};

// The simulated device of the model, built from the installed files, on the line at its family's
// speed, with the transcript empty.
inline std::unique_ptr<devsim::Personality> AttachModelDevice(devsim::SimDevice& line, const ConfigScreen& screen,
                                                             const std::string& def_file) {
  const std::string tag(IdentityOf(screen.id()).family_tag);
  std::unique_ptr<devsim::Personality> device = devsim::FamilyDevice(tag, {kInstalledFolder, def_file});
  device->AttachTo(line);
  line.SetBaud(*devsim::FamilyBaud(tag));
  line.ClearTranscript();
  return device;
}

// The installed program with the simulated device of the chosen model on the line.
struct InstalledProgramWithDevice : InstalledProgram {
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::Personality> device;

  // Chooses the model and attaches its device; the transcript starts empty.
  ConfigScreen& ChooseWithDevice(const std::string& def_file) {
    ConfigScreen& screen = Choose(def_file);
    device = AttachModelDevice(line, screen, def_file);
    return screen;
  }
};

// The installed program with the chosen model's device as it leaves the factory on the line.
struct ServedProgram : InstalledProgram {
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::ServedDevice> served;

  ConfigScreen& Start(const std::string& def_file) {
    ConfigScreen& screen = Choose(def_file);
    const std::string tag(IdentityOf(screen.id()).family_tag);
    served = std::make_unique<devsim::ServedDevice>(devsim::ServedModel{tag, def_file}, kInstalledFolder);
    served->device().AttachTo(line);
    line.SetBaud(*devsim::FamilyBaud(tag));
    return screen;
  }
  devsim::ItemStore& store() { return served->device().store(); }

  // The user acts, from the event loop, when the device hears the command for the first time.
  void WhenHeard(const std::string& command, std::function<void()> action) {
    line.SetResponder([this, command, action = std::move(action), done = false](const std::string& heard) mutable {
      if (heard == command && !done) {
        done = true;
        headless.runtime.At(headless.runtime.Now(), action);
      }
      return served->device().AnswerOnLine(heard);
    });
  }

  // UPLOAD, the user going on at each of its questions (a screen asks one or two); the log then
  // holds its boxes.
  void Upload(ConfigScreen& screen) {
    constexpr int kQuestions = 2;
    constexpr int kYesNo = 4;
    for (int n = 0; n < kQuestions; ++n)
      headless.messages.AnswerWith(
          [](const ShownBox& box) { return (box.style & 0x7) == kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk; });
    OpenFixture::Click(screen, "cmdUpload");
  }
};

}  // namespace virdal::test_support
