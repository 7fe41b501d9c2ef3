// A definition whose item rows hold words where numbers are read, or end before the columns that say
// how their value is sent, is refused with the format message; every shipped definition reads as before.

#include "files/definition_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "support/copied_program.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"

namespace virdal {
namespace definition_check_test {

using test_support::DefFormatErrorBox;
using test_support::FileBytes;
using test_support::FilesFixture;
using test_support::InstalledProgram;
using test_support::kInstalledFolder;
using test_support::WriteFileBytes;
using Column = DefinitionColumn;

// Whether the log is the one definition format message, naming the file at the path.
bool ShowsFormatMessage(const std::vector<ShownBox>& log, const std::filesystem::path& path) {
  return log == std::vector<ShownBox>{DefFormatErrorBox(path)};
}

// One model of each screen and a row of its with a value box that DOWNLOAD sends.
struct ModelRow {
  ScreenId screen;
  const char* model;
  const char* group;
  const char* item;
};

constexpr ModelRow kItemRows[] = {
    {ScreenId::QyConfig, "QHY.def", "01", "14"},           {ScreenId::UnivConfig, "QAE.def", "01", "14"},
    {ScreenId::QyConfig_V2, "QDZG.def", "01", "08"},       {ScreenId::QyConfig_V3, "QDE2.def", "01", "14"},
    {ScreenId::g2QyConfig, "G2YT.def", "01", "14"},        {ScreenId::g2UnivConfig, "G2YU.def", "01", "14"},
    {ScreenId::g2QyConfig_V2, "G2YPA2.def", "01", "09_0"}, {ScreenId::g2QyConfig_V3, "G2YPA.def", "01", "12"},
    {ScreenId::g2QyConfig_V4, "G2YPA4.def", "01", "14"},   {ScreenId::g2QyConfig_V5, "G2YPA5.def", "01", "14"},
    {ScreenId::g8QyConfig, "G8YT2.def", "01", "14_0"},
};

// The columns of a "$Data" row that the program reads as numbers.
constexpr Column kNumericColumns[] = {
    Column::kGroup,          Column::kItem,
    Column::kItemLabelIndex, Column::kTitleIndex,
    Column::kTextIndex,      Column::kComboIndex,
    Column::kFrameIndex,     Column::kUnitLabelIndex,
    Column::kUnitComboIndex, Column::kLastOptionButton,
    Column::kSendSlot,
};

using RowEdit = std::function<void(std::vector<std::string>&)>;

std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

// The installed definition (code-page text, CR LF) with the "$Data" line of the row changed. The
// code page's second bytes never are commas, so the line splits at its commas as bytes.
std::string WithRowEdited(const std::string& bytes, const ModelRow& at, const RowEdit& edit) {
  std::vector<std::string> lines = SplitAt(bytes, "\r\n");
  bool in_data = false;
  for (std::string& line : lines) {
    if (line.starts_with("$")) in_data = line == "$Data";
    std::vector<std::string> fields = SplitAt(line, ",");
    if (!in_data || fields.size() < 2 || fields[0] != at.group || fields[1] != at.item) continue;
    edit(fields);
    line = Join(fields, ",");
    return Join(lines, "\r\n");
  }
  throw std::invalid_argument(std::string(at.model) + " has no row " + at.group + "," + at.item);
}

std::filesystem::path DefinitionPath(const std::filesystem::path& app_folder, const ModelRow& at) {
  const DefinitionProfile& profile = DefinitionProfileOf(at.screen);
  return app_folder / profile.folder / FilesFixture::FileReadFor(at.screen, at.model);
}

RowEdit WordIn(int field, std::string word) {
  return [field, word](std::vector<std::string>& fields) { fields.at(static_cast<std::size_t>(field)) = word; };
}

// The line ends after the row's text box, the columns that say whether and how it is sent cut off.
void CutAfterTextBox(std::vector<std::string>& fields) {
  fields.resize(static_cast<std::size_t>(static_cast<int>(Column::kTextIndex) + 1));
}

// The shipped definition of the model, edited, read as its screen reads it.
struct EditedRead {
  FilesFixture files;
  DefinitionData data;
  std::filesystem::path path;

  EditedRead(const ModelRow& at, const RowEdit& edit)
      : data(DefinitionProfileOf(at.screen)), path(DefinitionPath(files.folder.path(), at)) {
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path, WithRowEdited(FileBytes(DefinitionPath(kInstalledFolder, at)), at, edit));
    ReadDefinitionFile(files.app, at.model, data);
  }
};

// The row of the group and item in the shipped definition.
int ShippedRow(const ModelRow& at) {
  const EditedRead shipped(at, [](std::vector<std::string>&) {});
  return FindItemRow(shipped.data.Data, at.group, at.item);
}

TEST(DefinitionCheckTest, AWordInEachNumericColumnOfAnItemRowIsRefusedWhereItStands) {
  for (const ModelRow& at : kItemRows) {
    const int row = ShippedRow(at);
    ASSERT_GE(row, 0) << at.model;
    for (const Column column : kNumericColumns) {
      const int field = ColumnIndex(DefinitionProfileOf(at.screen).layout, column);
      if (field < 0) continue;
      const std::string where = std::string(at.model) + " field " + std::to_string(field);
      const EditedRead read(at, WordIn(field, "abc"));
      EXPECT_TRUE(ShowsFormatMessage(read.files.Boxes(), read.path)) << where;
      const std::optional<DefinitionFault> fault = FindDefinitionFault(read.data);
      ASSERT_TRUE(fault.has_value()) << where;
      EXPECT_EQ(fault->section, "$Data") << where;
      EXPECT_EQ(fault->row, row) << where;
      EXPECT_EQ(fault->field, field) << where;
      // As after any format error, the tables keep what was read.
      EXPECT_EQ(read.data.Data.Cell(row, field), "abc") << where;
    }
  }
}

TEST(DefinitionCheckTest, AnItemRowCutShortAfterItsBoxIsRefused) {
  for (const ModelRow& at : kItemRows) {
    const EditedRead read(at, CutAfterTextBox);
    EXPECT_TRUE(ShowsFormatMessage(read.files.Boxes(), read.path)) << at.model;
    const std::optional<DefinitionFault> fault = FindDefinitionFault(read.data);
    ASSERT_TRUE(fault.has_value()) << at.model;
    EXPECT_EQ(fault->row, ShippedRow(at)) << at.model;
    EXPECT_EQ(fault->field, static_cast<int>(Column::kTextIndex) + 1) << at.model;
  }
}

// The program started on a copy of its files in which one definition row is edited, the edited
// model chosen (after another model, when one is named).
struct EditedProgram : test_support::CopiedSystemFolder {
  std::optional<InstalledProgram> program;

  EditedProgram(const ModelRow& at, const RowEdit& edit, const char* chosen_before = nullptr) {
    const std::filesystem::path path = DefinitionPath(at.model);
    WriteFileBytes(path, WithRowEdited(FileBytes(path), at, edit));
    program.emplace(folder.path());
    if (chosen_before) program->Choose(chosen_before);
    program->Choose(at.model);
  }
  const std::vector<ShownBox>& Boxes() const { return program->headless.messages.Log(); }
};

TEST(DefinitionCheckTest, ChoosingAModelWhoseRowHoldsAWordOrIsCutShortShowsTheFormatMessage) {
  for (const ModelRow& at : kItemRows) {
    const DefinitionLayout layout = DefinitionProfileOf(at.screen).layout;
    const struct {
      const char* name;
      RowEdit edit;
    } kEdits[] = {
        {"a word in the text-box column", WordIn(ColumnIndex(layout, Column::kTextIndex), "Input")},
        {"a number followed by a word in the send-slot column", WordIn(ColumnIndex(layout, Column::kSendSlot), "6a")},
        {"the row cut short after its box", CutAfterTextBox},
    };
    for (const auto& edit : kEdits) {
      const EditedProgram run(at, edit.edit);
      EXPECT_TRUE(ShowsFormatMessage(run.Boxes(), run.DefinitionPath(at.model))) << at.model << ": " << edit.name;
    }
  }
}

// A second model of a screen is read into the tables the first one filled: its row cut short is
// refused although the first model's row in that place went on to its end.
TEST(DefinitionCheckTest, ARowCutShortInTheSecondModelOfAScreenIsRefused) {
  const ModelRow at{ScreenId::QyConfig, "QHY1.def", "01", "14"};
  const EditedProgram run(at, CutAfterTextBox, "QHY.def");
  EXPECT_TRUE(ShowsFormatMessage(run.Boxes(), run.DefinitionPath(at.model)));
}

// A "$Data" line of 26 fields with the fields given set and the others empty.
std::string DataLine(const std::map<int, std::string>& set) {
  std::vector<std::string> fields(kDefinitionFields);
  for (const auto& [field, text] : set) fields.at(static_cast<std::size_t>(field)) = text;
  return Join(fields, ",");
}

TEST(DefinitionCheckTest, WhatCountsAsANumberAndAsARowCutShort) {
  const struct {
    const char* name;
    ScreenId screen;
    std::vector<std::string> lines;
    bool refused;
  } kCases[] = {
      {"empty index fields and an item with a qualifier",
       ScreenId::g8QyConfig,
       {"$Data", DataLine({{0, "01"}, {1, "14_0"}, {9, "4"}, {23, "6"}})},
       false},
      {"a number followed by a word",
       ScreenId::g8QyConfig,
       {"$Data", DataLine({{0, "01"}, {1, "14"}, {9, "12abc"}})},
       true},
      {"a decimal index", ScreenId::g8QyConfig, {"$Data", DataLine({{0, "01"}, {1, "14"}, {10, "1.5"}})}, true},
      {"a negative send slot", ScreenId::g8QyConfig, {"$Data", DataLine({{0, "01"}, {1, "14"}, {23, "-1"}})}, true},
      {"an item number followed by a word", ScreenId::g8QyConfig, {"$Data", DataLine({{0, "01"}, {1, "14x"}})}, true},
      {"an item number with an empty qualifier",
       ScreenId::g8QyConfig,
       {"$Data", DataLine({{0, "01"}, {1, "14_"}})},
       true},
      {"a short row without a value control", ScreenId::QyConfig, {"$Data", "01,10,,,Y,Y,1,入力種類", "01,11"}, false},
      {"a short row naming a combo", ScreenId::QyConfig, {"$Data", "01,10,,,Y,Y,1,入力種類,,,3,$I10"}, true},
      {"a row that reaches the send slot where no item names are published",
       ScreenId::QyConfig,
       {"$Data", "01,14,4,14,Y,Y,6,入力,Input,5,,,,0,,$I10,,,,N,Y,,IZ:,3"},
       false},
      {"a row that stops before the item name where they are published",
       ScreenId::QyConfig_V2,
       {"$Data", "01,08,3,08,Y,Y,2,出力,Output,3,,,,1,0,Hz,,,,,N,Y,,,6"},
       true},
  };
  for (const auto& c : kCases) {
    FilesFixture files;
    files.WriteDefinition(c.screen, FilesFixture::FileReadFor(c.screen, "Model.def"), c.lines);
    DefinitionData data(DefinitionProfileOf(c.screen));
    ReadDefinitionFile(files.app, "Model.def", data);
    const std::filesystem::path path =
        files.folder.path() / DefinitionProfileOf(c.screen).folder / FilesFixture::FileReadFor(c.screen, "Model.def");
    EXPECT_EQ(ShowsFormatMessage(files.Boxes(), path), c.refused) << c.name;
    EXPECT_EQ(FindDefinitionFault(data).has_value(), c.refused) << c.name;
  }
}

TEST(DefinitionCheckTest, EveryShippedDefinitionReadsWithoutAFault) {
  HeadlessPlatform headless;
  headless.messages.AcceptOkBoxes(true);
  Application app{headless.platform, kInstalledFolder};
  int files = 0;
  for (int s = 0; s < kScreenCount; ++s) {
    const DefinitionProfile& profile = DefinitionProfileOf(static_cast<ScreenId>(s));
    for (const auto& entry : std::filesystem::directory_iterator(kInstalledFolder / profile.folder)) {
      if (entry.path().extension() != ".def") continue;
      const std::string name = entry.path().filename().string();
      DefinitionData data(profile);
      ReadDefinitionFile(app, name, data);
      EXPECT_EQ(headless.messages.Log(), std::vector<ShownBox>{}) << name;
      const std::optional<DefinitionFault> fault = FindDefinitionFault(data);
      EXPECT_FALSE(fault.has_value()) << name << ": " << fault->section << " row " << fault->row << " field "
                                      << fault->field;
      ++files;
    }
  }
  EXPECT_EQ(files, 63);
}

}  // namespace definition_check_test
}  // namespace virdal
