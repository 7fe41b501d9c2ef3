/*
 * Checks the per-screen facts that steer the reading of a definition file: folder, table sizes,
 * column layout and permitted option sections. kProfiles states the expected facts for each
 * screen, and the tests build definition files from them, pass them through ReadAs to
 * ReadDefinitionFile, and look at the filled tables and the boxes shown. The generated cells name
 * their own row and field, so a value in the wrong place shows up as a mismatch. The remaining
 * tests compare the profile lookups directly, without a file.
 */
#include "files/screen_profile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_file.h"
#include "support/files_fixture.h"

namespace virdal {
namespace screen_profile_test {

using test_support::DefFormatErrorBox;
using test_support::Concat;
using test_support::FilesFixture;
using test_support::NumberedLines;

// `rows` and `fields` are the size of the table for the `accepted` key, while `rejected` is a key
// this screen must refuse. `option_sections` counts all the option sections of the screen.
struct ProfileCase {
  ScreenId screen;
  const char* folder;
  int data_rows;
  DefinitionLayout layout;
  int tab_flags;
  const char* accepted;  // an option key, with its table size
  int rows;
  int fields;
  const char* rejected;
  std::size_t option_sections;
};

// A key can be right for one screen and wrong for another: "$I10" is accepted for QyConfig and
// refused for QyConfig_V2. The last column adds up to the total checked in
// EveryScreenHasItsOptionSectionsOnce, so a changed count must be changed there too.
const ProfileCase kProfiles[] = {
    {ScreenId::QyConfig, "system/Qy_1", 32, DefinitionLayout::A, 7, "$I10", 17, 9, "$I24", 8},
    {ScreenId::UnivConfig, "system/Univ", 37, DefinitionLayout::A, 8, "$I10", 25, 9, "$SSTab", 12},
    {ScreenId::QyConfig_V2, "system/Qy_2", 32, DefinitionLayout::B, 6, "$I23", 8, 2, "$I10", 5},
    {ScreenId::QyConfig_V3, "system/Qy_3", 32, DefinitionLayout::A, 7, "$I09QDK2", 2, 3, "$I23", 13},
    {ScreenId::g2QyConfig, "system/g2Qy", 32, DefinitionLayout::A, 7, "$I10", 22, 10, "$I00", 6},
    {ScreenId::g2UnivConfig, "system/g2Univ", 32, DefinitionLayout::A, 8, "$I10TC", 14, 10, "$I10", 14},
    {ScreenId::g2QyConfig_V2, "system/g2Qy_2", 32, DefinitionLayout::A, 6, "$I33", 7, 4, "$I11", 7},
    {ScreenId::g2QyConfig_V3, "system/g2Qy_3", 32, DefinitionLayout::B, 6, "$I40", 9, 3, "$I11", 8},
    {ScreenId::g2QyConfig_V4, "system/g2Qy_4", 33, DefinitionLayout::A, 6, "$I29", 2, 4, "$I11QDE", 7},
    {ScreenId::g2QyConfig_V5, "system/g2Qy_5", 33, DefinitionLayout::A, 6, "$I08", 7, 3, "$I29", 6},
    {ScreenId::g8QyConfig, "system/g8Qy", 34, DefinitionLayout::A, 8, "$I41", 3, 7, "$I10DC", 11},
};

// The text of a cell that names its row and field: "r2f5", or as a number, 205, where the table
// reads numbers.
std::string CellName(int row, int field, bool numbers) {
  // The numeric form stays unambiguous only while fields are below 100; the widest section made
  // here has 30.
  return numbers ? std::to_string(row * 100 + field) : "r" + std::to_string(row) + "f" + std::to_string(field);
}

// Lines of the given number of fields, each field naming its row and field.
std::vector<std::string> FullSection(int rows, int fields, bool numbers = false) {
  std::vector<std::string> lines;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int field = 0; field < fields; ++field) line += (field ? "," : "") + CellName(row, field, numbers);
    lines.push_back(line);
  }
  return lines;
}

// The screen reads the lines from its own folder (its fixed file where it has one). The boxes shown,
// "<file>" in the place of the file's path.
std::vector<ShownBox> ReadAs(const ProfileCase& c, const std::vector<std::string>& lines, DefinitionData& data) {
  // A new fixture for each call means no file of an earlier case lies in the folder. `data`
  // belongs to the caller and keeps its contents between calls.
  FilesFixture files;
  // The name asked for is "Model.def", but a screen with a fixed file reads that one, so the lines
  // must be written under the name FileReadFor gives.
  const std::filesystem::path file = std::filesystem::path(c.folder) / FilesFixture::FileReadFor(c.screen, "Model.def");
  files.WriteLines(file, lines);
  ReadDefinitionFile(files.app, "Model.def", data);
  std::vector<ShownBox> boxes = files.Boxes();
  const std::string path = (files.folder.path() / file).string();
  // The scratch folder's path is replaced so that the expected box can be written as a constant; a
  // prompt without the path is left alone.
  for (ShownBox& box : boxes)
    if (const std::size_t at = box.prompt.find(path); at != std::string::npos) box.prompt.replace(at, path.size(), "<file>");
  return boxes;
}

TEST(ScreenProfileTest, EachScreenFillsItsTablesToTheirSizeFromItsFolder) {
  for (const ProfileCase& c : kProfiles) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    DefinitionData data(DefinitionProfileOf(c.screen));
    // Each option line has one field more than the table holds, and the file must still read
    // without a box. For QyConfig that is 17 lines of 10 fields for a table of 9.
    const auto boxes = ReadAs(
        c,
        Concat({{"$Data"}, FullSection(c.data_rows, 30, true), {c.accepted}, FullSection(c.rows, c.fields + 1),
                {"$End"}}),
        data);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(data.Data.Cell(c.data_rows - 1, 25), CellName(c.data_rows - 1, 25, true));
    const TextTable& option = data.Option(c.accepted);
    // Taken from end_row() and not from rows(), so the check holds whatever number the table's
    // first row has; the generated names count from 0. For QyConfig the last cell reads "r16f8".
    const int last_row = option.end_row() - 1;
    EXPECT_EQ(option.rows(), c.rows);
    EXPECT_EQ(option.fields(), c.fields);
    EXPECT_EQ(option.Cell(last_row, c.fields - 1),
              "r" + std::to_string(c.rows - 1) + "f" + std::to_string(c.fields - 1));
    EXPECT_EQ(data.TabFlags.fields(), c.tab_flags);
    EXPECT_EQ(ColumnIndex(data.Profile.layout, DefinitionColumn::kDeviceItemName),
              c.layout == DefinitionLayout::A ? 24 : 25);
  }
}

TEST(ScreenProfileTest, EachScreenRefusesKeysOfOtherScreensAndLongSections) {
  for (const ProfileCase& c : kProfiles) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    DefinitionData data(DefinitionProfileOf(c.screen));
    EXPECT_EQ(ReadAs(c, {"$Data", "01,10", c.rejected, "x", "$End"}, data),
              std::vector<ShownBox>{DefFormatErrorBox("<file>")});
    // The row read before the refused key stays in the table: a refusal does not undo what was
    // already read.
    EXPECT_EQ(data.Data.Cell(0, 1), "10");
    // One line more than the table has rows: QyConfig_V3 gets 3 lines for its 2 rows. The same
    // `data` is used again after the refused read, and exactly one box must appear.
    EXPECT_EQ(ReadAs(c, Concat({{c.accepted}, NumberedLines("x", c.rows + 1), {"$End"}}), data),
              std::vector<ShownBox>{DefFormatErrorBox("<file>")});
  }
}

TEST(ScreenProfileTest, EveryScreenHasItsOptionSectionsOnce) {
  std::size_t total = 0;
  for (const ProfileCase& c : kProfiles) {
    const auto sections = DefinitionProfileOf(c.screen).option_sections;
    // The set drops repeated keys, so equal sizes prove that no key is listed twice for the
    // screen.
    std::set<std::string_view> keys;
    for (const OptionSectionSize& section : sections) keys.insert(section.key);
    EXPECT_EQ(keys.size(), sections.size()) << IdentityOf(c.screen).name;
    EXPECT_EQ(sections.size(), c.option_sections) << IdentityOf(c.screen).name;
    total += sections.size();
  }
  EXPECT_EQ(total, 97u);
}

TEST(ScreenProfileTest, ProfileOfGathersTheSameScreensFacts) {
  for (const ScreenIdentity& screen : kScreens) {
    const ScreenProfile profile = ProfileOf(screen.id);
    EXPECT_EQ(profile.identity.id, screen.id);
    EXPECT_EQ(profile.protocol.screen, screen.id);
    EXPECT_EQ(profile.definition.screen, screen.id);
  }
}

TEST(ScreenProfileTest, LayoutBMovesTheColumnsFromTheUnitOneRight) {
  using C = DefinitionColumn;
  // Layout B has an extra column at 14, the unit combo index, which layout A lacks and reports as
  // -1. Columns up to 13 keep their place and those from the unit on move by one, so the unit goes
  // from 14 to 15.
  const struct {
    DefinitionColumn column;
    int a;
    int b;
  } kCases[] = {{C::kGroup, 0, 0},      {C::kUnitLabelIndex, 13, 13}, {C::kUnitComboIndex, -1, 14},
                {C::kUnit, 14, 15},     {C::kDefault, 18, 19},        {C::kDownloadCondition, 20, 21},
                {C::kSendSlot, 23, 24}, {C::kDeviceItemName, 24, 25}};
  for (const auto& c : kCases) {
    EXPECT_EQ(ColumnIndex(DefinitionLayout::A, c.column), c.a) << static_cast<int>(c.column);
    EXPECT_EQ(ColumnIndex(DefinitionLayout::B, c.column), c.b) << static_cast<int>(c.column);
  }
}

}  // namespace screen_profile_test
}  // namespace virdal
