#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/screen_id.h"
#include "common/texts/messages.h"
#include "files/config_file_context.h"
#include "files/config_file_reader.h"
#include "files/config_file_writer.h"
#include "files/definition_data.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "files/table_controls.h"
#include "support/files_fixture.h"

namespace virdal {

inline void PrintTo(const AuthorMemoTexts& texts, std::ostream* out) {
  *out << "{author \"" << texts.Author << "\", memo \"" << texts.Memo << "\"}";
}

}  // namespace virdal

#include "support/scratch_folder.h"

namespace virdal::test_support {

// A screen's table-tab fields, item controls and grids without the screen: texts by name and index,
// and the three grids as tables of the size the screens give them (header row and column included).
class FakeTableControls : public TableControls {
 public:
  FakeTableControls() {
    grids.emplace("LnrFlexGrid", TextTable(102, 3));
    grids.emplace("TCFlexGrid", TextTable(1002, 2));
    grids.emplace("RTDFlexGrid", TextTable(1002, 2));
  }

  std::string Text(std::string_view name, int index = Control::kNoIndex) const override {
    const auto found = texts.find({std::string(name), index});
    return found == texts.end() ? "" : found->second;
  }
  void SetText(std::string_view name, const std::string& text) override {
    texts[{std::string(name), Control::kNoIndex}] = text;
  }
  std::string Cell(std::string_view grid, int row, int col) const override {
    const auto found = grids.find(grid);
    return found == grids.end() ? "" : found->second.Cell(row, col);
  }
  void SetCell(std::string_view grid, int row, int col, const std::string& text) override {
    if (const auto found = grids.find(grid); found != grids.end()) found->second.SetCell(row, col, text);
  }

  std::map<std::pair<std::string, int>, std::string> texts;
  std::map<std::string, TextTable, std::less<>> grids;
};

// The models of the fixture's model list: row 0 for no model, then models of several screens.
inline const std::vector<std::vector<std::string>>& ConfigFixtureModels() {
  static const std::vector<std::vector<std::string>> models = {
      {"機種を選択", "", "None"},
      {"QHY", "QHY.def", "First"},
      {"KUH", "KUH.def", "KiroUniv"},
      {"G8YT2", "G8YT2.def", "Zett"},
      {"G8YR2", "G8YR2.def", "Zett"},
      {"G8YM2", "G8YM2.def", "Zett"},
      {"G2YPA2", "G2YPA2.def", "KiroSecond"},
      {"Q3H", "Q3H.def", "Third"},
  };
  return models;
}

// One screen's configuration (value image, author and memo, definition name, table controls) held
// without the screen, on a program whose application folder is a scratch folder. The screen steps
// that the file routines run are recorded in `calls`; the save dialog answers with `save_choice`
// (none: cancelled).
struct ConfigFileFixture : FilesFixture {
  explicit ConfigFileFixture(ScreenId screen)
      : definition(DefinitionProfileOf(screen)), image(definition.Profile.image_groups) {
    const auto& rows = ConfigFixtureModels();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
      for (int column = 0; column < 3; ++column) models.Rows.SetCell(row, column, rows[row][column]);
  }

  ConfigFileContext Context() {
    auto save_dialog = [this] {
      calls.push_back("ShowSaveConfigDialog");
      if (save_choice) app.globals().ConfigFilePath = *save_choice;
      return save_choice.has_value();
    };
    return {image,
            author_memo,
            def_file_name,
            data_modified,
            models,
            definition,
            unit_names,
            controls,
            active_table,
            table_size_text,
            [this] { calls.push_back("ModelListClick"); },
            save_dialog,
            [this] { calls.push_back("ShowFilePathInFields"); },
            {}};
  }

  std::filesystem::path Path(const std::string& name) const { return folder / name; }

  // Saves through the dialog answered with the path; true when the file was written.
  bool Save(const std::filesystem::path& path, const ChunkWriter& write = WriteAllBytes) {
    save_choice = path.string();
    return WriteConfigFile(app, Context(), write);
  }

  // Reads the file into the fixture's configuration as OPEN does.
  void Open(const std::filesystem::path& path) {
    app.globals().ConfigFilePath = path.string();
    ReadConfigFile(app, Context());
  }

  // Writes the lines in CP932 with CR LF, then reads the file.
  void OpenLines(const std::vector<std::string>& lines) {
    WriteLines("in.cfg", lines);
    Open(Path("in.cfg"));
  }

  ModelTable models;
  DefinitionData definition;
  ConfigImage image;
  AuthorMemoTexts author_memo;
  std::string def_file_name;
  bool data_modified = true;
  std::vector<std::string> unit_names;
  FakeTableControls controls;
  ActiveTableKind active_table = ActiveTableKind::kNone;
  std::string table_size_text;
  std::vector<std::string> calls;
  std::optional<std::string> save_choice;
};

// The boxes of the two format messages of configuration files.
inline ShownBox CfgFormatBox() { return BoxOf(MsgCfgFormatError); }
inline ShownBox CfgGroupItemBox() { return BoxOf(MsgCfgGroupItemFormatError); }

// Every non-empty value of the image as (group, item, value), by group and item.
inline std::vector<std::tuple<int, int, std::string>> ImageValues(const ConfigImage& image) {
  std::vector<std::tuple<int, int, std::string>> values;
  for (int group = 0; group < image.groups(); ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item)
      if (!image.Value(group, item).empty()) values.emplace_back(group, item, image.Value(group, item));
  return values;
}

}  // namespace virdal::test_support
