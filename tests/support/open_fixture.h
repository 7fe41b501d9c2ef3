#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_profile.h"
#include "items/item_profile.h"
#include "platform/controls.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/screen_registry.h"
#include "support/definition_lines.h"
#include "support/shell_fixture.h"

namespace virdal::test_support {

// The models the fixture adds to the shell fixture's list: a second model of every family with a
// model list row, and the models whose linearizer tab follows its own rules.
inline std::vector<FixtureModel> SecondModels() {
  return {{"QHY1", "QHY1.def", "First"},       {"QLB", "QLB.def", "First"},
          {"QZ", "QZ.def", "First"},           {"QEKD2", "QEKD2.def", "Second"},
          {"Q3H2", "Q3H2.def", "Third"},       {"K1H2", "K1H2.def", "Kiro"},
          {"KUH2", "KUH2.def", "KiroUniv"},    {"G2YPA2", "G2YPA2.def", "KiroSecond"},
          {"G2YPA", "G2YPA.def", "KiroThird"}, {"K4H2", "K4H2.def", "KiroForth"},
          {"K5H2", "K5H2.def", "KiroFifth"},   {"G8YT2", "G8YT2.def", "Zett"}};
}

// The value box in which the item screens show item (1, 18), an item no screen treats specially:
// the first and second models of the screens with an item screen, and the universal input's one
// file, have definitions of that one item line. Every screen has this box.
inline constexpr int kFixtureValueBox = 12;
inline std::vector<std::string> ValueBoxDefinition() {
  return DefinitionFile(
      {{.item = "18", .title_label = "22", .title = "値", .text_box = std::to_string(kFixtureValueBox)}});
}

// The value box of item (1, 18) on a screen whose item screen is built; nullptr on the others.
inline TextBox* FixtureValueBox(const Form& screen, ScreenId id) {
  return HasItemProfile(id) ? &screen.Get<TextBox>("Text", kFixtureValueBox) : nullptr;
}

// The shell fixture's program with the second models in its list and a data folder, driven through
// the File tab: the model list, OPEN and SAVE, with the dialogs and the questions scripted by the
// test and the OK-only boxes answered and logged.
struct OpenFixture : ShellFixture {
  OpenFixture() {
    headless.messages.AcceptOkBoxes(true);
    models = FixtureModels();
    for (const auto& model : SecondModels()) models.push_back(model);
    WriteModelList();
    for (const auto& model : SecondModels()) WriteDefinition(model.def_file, {"$Data", "$End"});
    for (const ScreenIdentity& screen : kScreens)
      if (HasItemProfile(screen.id) && DefinitionProfileOf(screen.id).fixed_file.empty())
        for (const std::string& model : {FirstModelOf(screen.id), SecondModelOf(screen.id)})
          WriteDefinition(model, ValueBoxDefinition());
    const DefinitionProfile& universal = DefinitionProfileOf(ScreenId::UnivConfig);
    WriteCp932File(folder.path() / universal.folder / universal.fixed_file, ValueBoxDefinition());
    std::filesystem::create_directories(DataFolder());
  }

  // Adds a model of the screen's family (the start screen's unless told) to the list; before the
  // program starts.
  void AddFirstSeriesModel(const std::string& def_file, ScreenId screen = ScreenId::QyConfig) {
    models.push_back({def_file.substr(0, def_file.find('.')), def_file, std::string(IdentityOf(screen).family_tag)});
    WriteModelList();
  }

  void WriteModelList() {
    std::vector<std::string> list = {"model list", "$Type"};
    for (const auto& model : models) list.push_back(model.display_name + "," + model.def_file + "," + model.family_tag);
    list.push_back("$End");
    WriteCp932File(folder / "system/MdlVEDIFx.jpn", list);
  }

  // Writes the definition file of a model into the folder of its family's screen.
  void WriteDefinition(const std::string& def_file, const std::vector<std::string>& lines) {
    const ScreenId screen = ScreenOfModel(def_file);
    WriteCp932File(folder.path() / DefinitionProfileOf(screen).folder / def_file, lines);
  }

  // The row of the model with that definition name.
  int RowOfModel(const std::string& def_file) const {
    for (int row = 0; row < static_cast<int>(models.size()); ++row)
      if (models[row].def_file == def_file) return row;
    return -1;
  }
  ScreenId ScreenOfModel(const std::string& def_file) const {
    for (const auto& model : models)
      if (model.def_file == def_file) return *ScreenForFamilyTag(model.family_tag);
    return ScreenId::QyConfig;
  }
  // The first model of the screen's family, as the shell fixture lists it.
  static std::string FirstModelOf(ScreenId screen) {
    return FixtureModels()[RowOf(std::string(IdentityOf(screen).family_tag))].def_file;
  }
  // The second model of the screen's family.
  static std::string SecondModelOf(ScreenId screen) {
    for (const auto& model : SecondModels())
      if (model.family_tag == IdentityOf(screen).family_tag && model.def_file != "QLB.def" &&
          model.def_file != "QZ.def")
        return model.def_file;
    return "";
  }

  std::filesystem::path DataFolder() const { return folder.path() / "data"; }
  std::string DataPath(const std::string& name) const { return (DataFolder() / name).string(); }

  // Starts the program and chooses the model in the start screen's list; the screen of its family.
  ConfigScreen& StartOn(const std::string& def_file) {
    Start();
    return ChooseModel(StartScreen(), def_file);
  }
  // Chooses the model in the list of the screen; the screen of its family.
  ConfigScreen& ChooseModel(ConfigScreen& screen, const std::string& def_file) {
    ListBox& list = screen.Get<ListBox>("lst_TypeSelect");
    Show(list);
    list.UserChoose(RowOfModel(def_file));
    return Screen(ScreenOfModel(def_file));
  }

  // Makes the tab page that holds the control the current one, so that a user reaches it.
  static void Show(const Control& control) {
    for (const Control* at = &control; at; at = at->Container())
      if (at->Container() && at->Container()->Kind() == ControlKind::TabControl)
        static_cast<TabControl*>(at->Container())->SetTab(at->TabPage());
  }

  // The user clicks a button of the File tab.
  static void Click(ConfigScreen& screen, const std::string& button) {
    auto& control = screen.Get<CommandButton>(button);
    Show(control);
    control.UserClick();
  }
  void ClickOpen(ConfigScreen& screen, const std::string& chosen_path) {
    headless.files.Choose(chosen_path);
    Click(screen, "cmdOpen");
  }
  void ClickSave(ConfigScreen& screen, const std::string& chosen_path) {
    headless.files.Choose(chosen_path);
    Click(screen, "cmdSave");
  }

  // The screen the user sees.
  ConfigScreen* ShownScreen() {
    for (const auto& screen : kScreens)
      if (ConfigScreen* existing = ExistingScreen(app, screen.id); existing && existing->Visible()) return existing;
    return nullptr;
  }

  std::vector<FixtureModel> models;
};

// The lines of a configuration file as SAVE writes them, with the given "$Data" records and the
// lines of the table section after them.
inline std::vector<std::string> ConfigLines(const std::string& def_file, const std::vector<std::string>& data,
                                            const std::string& author, const std::vector<std::string>& memo_lines,
                                            const std::vector<std::string>& table_section = {}) {
  std::vector<std::string> lines = {"$DefFile", "\"" + def_file + "\"", "$Data"};
  lines.insert(lines.end(), data.begin(), data.end());
  lines.insert(lines.end(), table_section.begin(), table_section.end());
  lines.push_back("$Memo");
  lines.push_back("\"0\",\"" + author + "\"");
  for (std::size_t line = 0; line < memo_lines.size(); ++line)
    lines.push_back((line == 0 ? "\"1\",\"" : "") + memo_lines[line] + (line + 1 == memo_lines.size() ? "\"" : ""));
  lines.push_back("$End");
  return lines;
}

// The box of the save prompt, to compare with the log.
inline ShownBox SavePromptBox() {
  ScriptedMessageBoxes boxes;
  boxes.Answer(MsgAnswer::kCancel);
  AskSaveChangesBox(boxes);
  return boxes.Log().front();
}

}  // namespace virdal::test_support
