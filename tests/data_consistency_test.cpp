// Checks the model list and definition files that the build installs beside the program: the list
// names only models a screen can load, every file reads without a message on its screen, and the
// rows name only controls the screen has.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "common/text/cp932.h"
#include "common/text/text_reader.h"
#include "common/text/numbers.h"
#include "common/texts/file_filters.h"
#include "files/definition_file.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/screen_registry.h"
#include "transfer/default_values.h"
#include "transfer/transfer_profile.h"

namespace virdal {
namespace {

namespace fs = std::filesystem;

const fs::path kInstalledFolder{VIRDAL_BUILD_DIR};

struct ListedModel {
  int row;
  std::string display_name;
  std::string def_file;
  std::string family_tag;
};

ModelTable InstalledModelTable() {
  ModelTable table;
  TextReaderState reader;
  EXPECT_TRUE(ReadModelList(reader, ModelListPath(kInstalledFolder), table)) << "model list not installed";
  return table;
}

// Rows 1 on, up to the first empty row.
std::vector<ListedModel> ListedModels(const ModelTable& table) {
  std::vector<ListedModel> models;
  for (int row = 1; row < kModelRows && !table.DisplayName(row).empty(); ++row)
    models.push_back({row, table.DisplayName(row), table.DefFileName(row), table.FamilyTag(row)});
  return models;
}

bool IsDecimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ShownMessages(const HeadlessPlatform& headless) {
  std::string text;
  for (const ShownBox& box : headless.messages.Log()) text += "[" + box.title + "] " + box.prompt + "\n";
  return text;
}

// The index columns of a definition row and the control array each one names.
struct IndexColumn {
  DefinitionColumn column;
  const char* control;
};
constexpr IndexColumn kIndexColumns[] = {
    {DefinitionColumn::kItemLabelIndex, "lbl_Item"}, {DefinitionColumn::kTitleIndex, "Label"},
    {DefinitionColumn::kTextIndex, "Text"},          {DefinitionColumn::kComboIndex, "Combo"},
    {DefinitionColumn::kFrameIndex, "Frame"},        {DefinitionColumn::kUnitLabelIndex, "lbl_unit"},
    {DefinitionColumn::kUnitComboIndex, "cbo_unit"},
};

// Every row the file filled has a group the screen's value image holds and a two-digit item; every
// index it names is a decimal number of an existing control of the screen.
void ExpectRowsFitScreen(const ConfigScreen& screen) {
  const DefinitionData& definition = screen.Definition;
  const DefinitionProfile& profile = definition.Profile;
  for (int row = 0; row < definition.Data.rows(); ++row) {
    const std::string& group = definition.Data.Cell(row, ColumnIndex(profile.layout, DefinitionColumn::kGroup));
    const std::string& item = definition.Data.Cell(row, ColumnIndex(profile.layout, DefinitionColumn::kItem));
    if (group.empty() && item.empty()) continue;
    EXPECT_TRUE(IsDecimal(group) && group.size() == 2 && std::stoi(group) < profile.image_groups)
        << "row " << row << " group \"" << group << "\"";
    EXPECT_TRUE(item.size() >= 2 && IsDecimal(item.substr(0, 2)) && (item.size() == 2 || item[2] == '_'))
        << "row " << row << " item \"" << item << "\"";
    for (const IndexColumn& index : kIndexColumns) {
      const int field = ColumnIndex(profile.layout, index.column);
      if (field < 0) continue;
      const std::string& text = definition.Data.Cell(row, field);
      if (text.empty()) continue;
      ASSERT_TRUE(IsDecimal(text)) << "row " << row << " " << index.control << " index \"" << text << "\"";
      EXPECT_TRUE(screen.Has(index.control, std::stoi(text)))
          << "row " << row << " names " << index.control << "(" << text << "), which the screen lacks";
    }
  }
}

// Every default of a row whose item key names option groups of the screen is a button of each.
void ExpectDefaultsNameButtons(const ConfigScreen& screen) {
  const DefinitionData& definition = screen.Definition;
  const DefinitionLayout layout = definition.Profile.layout;
  for (int row = NextRowWithDefault(screen, -1); row != -1; row = NextRowWithDefault(screen, row)) {
    const std::string& key = definition.Data.Cell(row, ColumnIndex(layout, DefinitionColumn::kItem));
    const std::string& text = definition.Data.Cell(row, ColumnIndex(layout, DefinitionColumn::kDefault));
    const std::optional<long long> index = LeadingInteger(text);
    for (const DefaultOptionGroup& entry : TransferProfileOf(screen.id()).default_options) {
      if (entry.key != key) continue;
      EXPECT_TRUE(index && screen.Has(std::string(entry.group), static_cast<int>(*index)))
          << "row " << row << " key " << key << ": default \"" << text << "\" is no button of " << entry.group;
    }
  }
}

TEST(DataConsistencyTest, ModelListNamesEveryModelOnceWithAKnownFamily) {
  const ModelTable table = InstalledModelTable();
  ASSERT_FALSE(table.DisplayName(0).empty()) << "row 0 shows the prompt to choose a model";
  EXPECT_FALSE(ScreenForFamilyTag(table.FamilyTag(0))) << "row 0 stands for no model";

  const std::vector<ListedModel> models = ListedModels(table);
  ASSERT_FALSE(models.empty());
  for (int row = static_cast<int>(models.size()) + 1; row < kModelRows; ++row)
    EXPECT_EQ(table.DisplayName(row) + table.DefFileName(row) + table.FamilyTag(row), "")
        << "row " << row << " follows an empty row";

  std::set<std::string> display_names = {table.DisplayName(0)};
  std::set<std::string> def_files;
  int universal_rows = 0;
  for (const ListedModel& model : models) {
    SCOPED_TRACE("row " + std::to_string(model.row) + " " + model.display_name);
    EXPECT_TRUE(display_names.insert(model.display_name).second) << "display name listed twice";
    EXPECT_TRUE(def_files.insert(model.def_file).second) << "definition file listed twice";
    EXPECT_TRUE(ScreenForFamilyTag(model.family_tag)) << "unknown family tag \"" << model.family_tag << "\"";
    EXPECT_TRUE(model.def_file.ends_with(".def") && IsSafeDefinitionName(model.def_file)) << model.def_file;
    // The universal screen's own configuration files name its fixed file, which its OPEN takes as
    // a file of no listed model; listing it would make that screen refuse its own files.
    EXPECT_NE(model.def_file, DefinitionProfileOf(ScreenId::UnivConfig).fixed_file);
    if (ScreenForFamilyTag(model.family_tag) == ScreenId::UnivConfig) ++universal_rows;
  }
  EXPECT_EQ(universal_rows, 1);
}

TEST(DataConsistencyTest, EveryListedFileIsInstalledUnderItsExactName) {
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
    if (!screen) continue;
    const DefinitionProfile& profile = DefinitionProfileOf(*screen);
    const std::optional<fs::path> path = BuildDefinitionFilePath(kInstalledFolder, profile, model.def_file);
    ASSERT_TRUE(path.has_value()) << model.def_file;
    const std::string name = path->filename().string();
    bool found = false;
    if (fs::is_directory(path->parent_path()))
      for (const fs::directory_entry& entry : fs::directory_iterator(path->parent_path()))
        found = found || entry.path().filename().string() == name;
    EXPECT_TRUE(found) << "row " << model.row << ": no file named exactly " << name << " in " << profile.folder;
  }
}

// A definition source that no row lists is a misspelt or forgotten model. Looked for among the
// sources, since the build folder keeps files installed under an earlier name.
TEST(DataConsistencyTest, EveryDefinitionSourceIsListedUnderItsFamilysFolder) {
  const std::vector<ListedModel> models = ListedModels(InstalledModelTable());
  const fs::path sources = fs::path(VIRDAL_SOURCE_DIR) / "data";
  for (const ScreenIdentity& screen : kScreens) {
    const DefinitionProfile& profile = DefinitionProfileOf(screen.id);
    std::set<std::string> expected;
    if (!profile.fixed_file.empty()) {
      expected.insert(std::string(profile.fixed_file));
    } else {
      for (const ListedModel& model : models)
        if (model.family_tag == screen.family_tag) expected.insert(model.def_file);
    }
    std::set<std::string> present;
    const fs::path folder = sources / profile.folder;
    if (fs::is_directory(folder))
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected) << screen.name << ": files in data/" << profile.folder;
  }
}

// What the reader tolerates silently (a last line that is no accepted key, a section longer than
// its table when it ends the file, extra fields) is an authoring error here: each key must be one
// the screen accepts, each section must fit its table and the file must end with "$End".
void ExpectFileFitsScreen(const fs::path& path, const DefinitionProfile& profile) {
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(bytes.ends_with("\r\n")) << path << ": installed with CR LF line ends";

  struct Section {
    int rows = 0;
    int fields = 0;
    bool line_section = false;
  };
  std::optional<Section> section;
  std::string key;
  int data_lines = 0;
  bool inside_i11 = false;
  bool ended = false;
  std::istringstream lines(Cp932ToUtf8(bytes));
  std::string line;
  int line_number = 0;
  while (std::getline(lines, line)) {
    ++line_number;
    if (line.ends_with('\r')) line.pop_back();
    SCOPED_TRACE(path.filename().string() + ":" + std::to_string(line_number));
    ASSERT_FALSE(ended) << "lines after $End";
    if (line.starts_with('$')) {
      key = line;
      data_lines = 0;
      section.reset();
      if (key == "$End") {
        ended = true;
      } else if (key == "$Data") {
        section = Section{profile.data_rows, kDefinitionFields};
      } else if (key == "$SSTab") {
        EXPECT_TRUE(profile.tab_flags_from_file) << "the screen takes no $SSTab";
        section = Section{1, profile.tab_flag_count, true};
      } else if (profile.i11_title_and_body && key == "$I11") {
        inside_i11 = true;
        continue;
      } else if (inside_i11 && key == "$I11Title") {
        section = Section{1, 10, true};
        continue;
      } else if (inside_i11 && key == "$I11Body") {
        section = Section{5, 10};
        continue;
      } else {
        const auto option = std::find_if(profile.option_sections.begin(), profile.option_sections.end(),
                                         [&](const OptionSectionSize& size) { return size.key == key; });
        EXPECT_NE(option, profile.option_sections.end()) << "the screen takes no " << key;
        if (option != profile.option_sections.end()) section = Section{option->rows, option->fields};
      }
      inside_i11 = false;
      continue;
    }
    ASSERT_TRUE(section.has_value()) << "data line outside a section: " << line;
    ++data_lines;
    const int fields = static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
    EXPECT_LE(data_lines, section->rows) << key << " has more lines than its table";
    if (section->line_section) {
      EXPECT_EQ(fields, section->fields) << key << ": " << line;
    } else {
      EXPECT_LE(fields, section->fields) << key << ": " << line;
    }
    if (key == "$SSTab") {
      std::istringstream flags(line);
      for (std::string flag; std::getline(flags, flag, ',');)
        EXPECT_TRUE(flag == "True" || flag == "False") << "tab flag \"" << flag << "\"";
    }
  }
  EXPECT_TRUE(ended) << path << " ends with $End";
}

TEST(DataConsistencyTest, EveryDefinitionFileUsesOnlyItsScreensKeysAndSizes) {
  const std::vector<ListedModel> models = ListedModels(InstalledModelTable());
  for (const ListedModel& model : models) {
    const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
    if (!screen) continue;
    const DefinitionProfile& profile = DefinitionProfileOf(*screen);
    const std::optional<fs::path> path = BuildDefinitionFilePath(kInstalledFolder, profile, model.def_file);
    ASSERT_TRUE(path.has_value()) << model.def_file;
    ExpectFileFitsScreen(*path, profile);
  }
}

TEST(DataConsistencyTest, EveryListedModelLoadsOnItsScreenWithoutAMessage) {
  const std::vector<ListedModel> models = ListedModels(InstalledModelTable());
  for (const ListedModel& model : models) {
    SCOPED_TRACE("row " + std::to_string(model.row) + " " + model.display_name + " (" + model.def_file + ")");
    const std::optional<ScreenId> id = ScreenForFamilyTag(model.family_tag);
    ASSERT_TRUE(id.has_value());

    HeadlessPlatform headless;
    headless.messages.AcceptOkBoxes(true);
    Application app{headless.platform, kInstalledFolder};
    try {
      StartProgram(app);
      ASSERT_TRUE(ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(model.row));
    } catch (const std::exception& error) {
      ADD_FAILURE() << "choosing the model failed: " << error.what();
      continue;
    }

    ConfigScreen& screen = ScreenInstance(app, *id);
    EXPECT_TRUE(screen.Visible());
    EXPECT_EQ(app.forms().ActiveForm(), &screen);
    EXPECT_TRUE(headless.messages.Log().empty()) << ShownMessages(headless);
    const DefinitionProfile& profile = screen.Definition.Profile;
    if (profile.fixed_file.empty()) {
      EXPECT_EQ(screen.DefFileName, model.def_file);
    }
    if (profile.tab_flags_from_file) {
      for (int tab = 0; tab < profile.tab_flag_count; ++tab) {
        const std::string& flag = screen.Definition.TabFlags.Cell(0, tab);
        EXPECT_TRUE(flag == "True" || flag == "False") << "tab " << tab << " flag \"" << flag << "\"";
      }
    }
    ExpectRowsFitScreen(screen);
    ExpectDefaultsNameButtons(screen);
  }
}

}  // namespace
}  // namespace virdal
