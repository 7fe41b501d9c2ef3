#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/file_filters.h"
#include "files/definition_file.h"
#include "files/model_list.h"
#include "support/copied_program.h"
#include "support/files_fixture.h"
#include "support/item_screen_snapshot.h"
#include "support/shipped_models.h"

namespace virdal {
namespace utf8_program_files_test {

using test_support::CopiedProgram;
using test_support::CopiedSystemFolder;
using test_support::FileBytes;
using test_support::WriteFileBytes;

// How a text editor may have saved one of the program's files.
struct Saving {
  const char* name;
  std::string mark;
};
const Saving kUtf8Savings[] = {{"UTF-8 with a mark", "\xEF\xBB\xBF"}, {"UTF-8 without a mark", ""}};

// Rewrites the CP932 file as UTF-8, with the mark given.
void SaveAsUtf8(const std::filesystem::path& path, const std::string& mark) {
  WriteFileBytes(path, mark + Cp932ToUtf8(FileBytes(path)));
}

// Every cell of every table read from a definition, named by table, row and field.
std::vector<std::string> TablesOf(const DefinitionData& data) {
  std::vector<std::string> cells;
  const auto add = [&cells](const std::string& name, const TextTable& table) {
    for (int row = table.first_row(); row < table.end_row(); ++row)
      for (int field = 0; field < table.fields(); ++field)
        cells.push_back(name + "(" + std::to_string(row) + "," + std::to_string(field) + ") " + table.Cell(row, field));
  };
  add("$Data", data.Data);
  add("$SSTab", data.TabFlags);
  add("$I11Title", data.I11Title);
  add("$I11Body", data.I11Body);
  for (const auto& [key, table] : data.Options) add(key, table);
  return cells;
}

// The definition of the model read as its screen reads it from the folder; no box may be shown.
std::vector<std::string> ReadAsTheScreen(const std::filesystem::path& app_folder, const std::string& def_file) {
  HeadlessPlatform headless;
  headless.messages.AcceptOkBoxes(true);
  Application app(headless.platform, app_folder);
  DefinitionData data(DefinitionProfileOf(CopiedSystemFolder::ScreenOfModel(def_file)));
  EXPECT_TRUE(ReadDefinitionFile(app, def_file, data)) << def_file;
  EXPECT_TRUE(headless.messages.Log().empty()) << def_file << ": " << headless.messages.Log().front().prompt;
  return TablesOf(data);
}

// Every shipped definition saved as UTF-8 reads into the very tables of the CP932 file.
TEST(Utf8ProgramFilesTest, EveryShippedDefinitionSavedAsUtf8ReadsIntoTheSameTables) {
  for (const Saving& saving : kUtf8Savings) {
    SCOPED_TRACE(saving.name);
    CopiedSystemFolder copy;
    for (const std::string& def_file : test_support::ShippedModelFiles()) {
      const std::vector<std::string> as_shipped = ReadAsTheScreen(test_support::kInstalledFolder, def_file);
      SaveAsUtf8(copy.DefinitionPath(def_file), saving.mark);
      EXPECT_EQ(ReadAsTheScreen(copy.folder.path(), def_file), as_shipped) << def_file;
    }
  }
}

TEST(Utf8ProgramFilesTest, TheModelListSavedAsUtf8ReadsIntoTheSameTable) {
  TextReaderState reader;
  ModelTable shipped;
  ASSERT_TRUE(ReadModelList(reader, ModelListPath(test_support::kInstalledFolder), shipped));
  for (const Saving& saving : kUtf8Savings) {
    SCOPED_TRACE(saving.name);
    test_support::FilesFixture files;
    std::filesystem::create_directories(files.folder / "system");
    std::filesystem::copy_file(ModelListPath(test_support::kInstalledFolder), ModelListPath(files.folder.path()));
    SaveAsUtf8(ModelListPath(files.folder.path()), saving.mark);
    ModelTable read;
    LoadModelList(files.app, read);
    EXPECT_TRUE(files.Boxes().empty());
    for (int row = 0; row < kModelRows; ++row)
      for (int field = 0; field < 3; ++field)
        EXPECT_EQ(read.Rows.Cell(row, field), shipped.Rows.Cell(row, field)) << row << "," << field;
  }
}

// What the item build shows, with every caption and every list's entries, where a text decoded in
// the wrong code page would show.
std::vector<std::string> ScreenShown(const Form& screen) {
  std::vector<std::string> shown = test_support::ItemScreenSnapshot(screen);
  for (const Control* control : screen.Controls()) {
    const std::string name = control->Name() + "(" + std::to_string(control->Index()) + ")";
    if (const auto* label = dynamic_cast<const Label*>(control)) shown.push_back(name + " " + label->Caption());
    if (const auto* list = dynamic_cast<const ListControl*>(control))
      for (int row = 0; row < list->ListCount(); ++row) shown.push_back(name + " " + list->List(row));
  }
  return shown;
}

// The screen a model's definition builds: as shipped, and with the definition and the model list
// saved as UTF-8.
std::vector<std::string> ScreenBuiltFor(const std::string& def_file, const Saving* saving) {
  CopiedProgram program;
  if (saving) {
    SaveAsUtf8(program.DefinitionPath(def_file), saving->mark);
    SaveAsUtf8(ModelListPath(program.folder.path()), saving->mark);
  }
  program.Start();
  ConfigScreen& screen = program.Choose(def_file);
  EXPECT_TRUE(program.headless.messages.Log().empty()) << def_file;
  return ScreenShown(screen);
}

TEST(Utf8ProgramFilesTest, AModelOfEachScreenBuildsTheSameScreenFromItsUtf8Definition) {
  for (const std::string& def_file : test_support::OneModelOfEachScreen()) {
    SCOPED_TRACE(def_file);
    const std::vector<std::string> as_shipped = ScreenBuiltFor(def_file, nullptr);
    for (const Saving& saving : kUtf8Savings) EXPECT_EQ(ScreenBuiltFor(def_file, &saving), as_shipped) << saving.name;
  }
}

}  // namespace utf8_program_files_test
}  // namespace virdal
