#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/texts/file_filters.h"
#include "devsim/family_device.h"
#include "devsim/sim_device.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"

namespace virdal::test_support {

// The installed model list and definition files copied into a scratch application folder (with its
// empty data folder), so that a test may rewrite, remove or lock them.
struct CopiedSystemFolder {
  ScratchFolder folder;

  CopiedSystemFolder() {
    std::filesystem::copy(kInstalledFolder / "system", folder / "system", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "data");
  }

  // The shipped model list's row of a definition file; its family's screen.
  static ScreenId ScreenOfModel(const std::string& def_file) {
    TextReaderState reader;
    ModelTable table;
    ReadModelList(reader, ModelListPath(kInstalledFolder), table);
    for (int row = 1; row < kModelRows; ++row)
      if (table.DefFileName(row) == def_file) return *ScreenForFamilyTag(table.FamilyTag(row));
    throw std::invalid_argument(def_file + " is not listed");
  }

  // Where the screen of the model reads its definition (its fixed file where it has one).
  std::filesystem::path DefinitionPath(const std::string& def_file) const {
    const DefinitionProfile& profile = DefinitionProfileOf(ScreenOfModel(def_file));
    return folder.path() / profile.folder / (profile.fixed_file.empty() ? def_file : std::string(profile.fixed_file));
  }
};

// The program started on the copied folder, OK-only boxes answered and logged, with the simulated
// device of a model on the line (built from the installed, intact files).
struct CopiedProgram : CopiedSystemFolder {
  HeadlessPlatform headless;
  Application app{headless.platform, folder.path()};
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::Personality> device;

  void Start() {
    headless.messages.AcceptOkBoxes(true);
    StartProgram(app);
  }

  // The user chooses the model in the list of the screen shown; the screen of its family, with the
  // model's device attached and the transcript empty.
  ConfigScreen& Choose(const std::string& def_file) {
    ConfigScreen& screen = ChooseModel(app, def_file);
    device = AttachModelDevice(line, screen, def_file);
    return screen;
  }
};

// The first model of each screen's family in the shipped list, and the further models named.
inline std::vector<std::string> OneModelOfEachScreen() {
  TextReaderState reader;
  ModelTable table;
  ReadModelList(reader, ModelListPath(kInstalledFolder), table);
  std::vector<std::string> models;
  std::vector<std::string> tags;
  for (int row = 1; row < kModelRows; ++row) {
    const std::string& tag = table.FamilyTag(row);
    if (tag.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end()) continue;
    tags.push_back(tag);
    models.push_back(table.DefFileName(row));
  }
  return models;
}

}  // namespace virdal::test_support
