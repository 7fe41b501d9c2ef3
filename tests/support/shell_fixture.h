#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/text/cp932.h"
#include "files/definition_profile.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/screen_registry.h"
#include "support/scratch_folder.h"

namespace virdal::test_support {

// One model row of the fixture's model list.
struct FixtureModel {
  std::string display_name;
  std::string def_file;
  std::string family_tag;
};

// The fixture's models: row 0 for no model, one model of every family, and a misspelt tag.
inline std::vector<FixtureModel> FixtureModels() {
  return {{"機種を選択", "", "None"},      {"QHY ﾃｽﾄ", "QHY.def", "First"},  {"QAE", "QAE.def", "QAE"},
          {"QEKD", "QEKD.def", "Second"}, {"Q3H", "Q3H.def", "Third"},     {"K1H", "K1H.def", "Kiro"},
          {"KUH", "KUH.def", "KiroUniv"}, {"K2H", "K2H.def", "KiroSecond"}, {"K3H", "K3H.def", "KiroThird"},
          {"K4H", "K4H.def", "KiroForth"}, {"K5H", "K5H.def", "KiroFifth"}, {"G8YM2", "G8YM2.def", "Zett"},
          {"typo", "typo.def", "first"}};
}

// Writes a text file as the program's files are stored: CP932 with CR LF line ends.
inline void WriteCp932File(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  for (const auto& line : lines) out << Utf8ToCp932(line) << "\r\n";
}

// A program on the headless platform, started from a scratch application folder holding the
// fixture's model list and one minimal definition file per model.
struct ShellFixture {
  ScratchFolder folder;
  HeadlessPlatform headless;
  Application app{headless.platform, folder.path()};

  ShellFixture() {
    std::vector<std::string> list = {"model list", "$Type"};
    for (const auto& model : FixtureModels())
      list.push_back(model.display_name + "," + model.def_file + "," + model.family_tag);
    list.push_back("$End");
    WriteCp932File(folder / "system/MdlVEDIFx.jpn", list);
    for (const auto& model : FixtureModels()) {
      const auto screen = ScreenForFamilyTag(model.family_tag);
      if (!screen) continue;
      const DefinitionProfile& profile = DefinitionProfileOf(*screen);
      const std::string name = profile.fixed_file.empty() ? model.def_file : std::string(profile.fixed_file);
      WriteCp932File(folder.path() / profile.folder / name, {"$Data", "$End"});
    }
    headless.port.SetSettings("9600,n,8,1");
  }

  void Start() { StartProgram(app); }
  ConfigScreen& Screen(ScreenId id) { return ScreenInstance(app, id); }
  ConfigScreen& StartScreen() { return Screen(ScreenId::QyConfig); }
  // The row of the fixture's model list that belongs to a family tag.
  static int RowOf(const std::string& tag) {
    const auto models = FixtureModels();
    for (int row = 0; row < static_cast<int>(models.size()); ++row)
      if (models[row].family_tag == tag) return row;
    return -1;
  }
};

}  // namespace virdal::test_support
