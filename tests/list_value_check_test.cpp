// A list box shows a value that none of its entries holds when a file brings a text the model's
// list lacks. CHECK marks that box and refuses the data, and DOWNLOAD, which checks first, writes
// nothing to the device. The definition's defaults and what a factory device uploads hold an
// entry in every list.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "platform/controls.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"
#include "transfer/list_values.h"

namespace virdal {
namespace list_value_check_test {

using test_support::BoxOf;
using test_support::OpenFixture;

// A model of each screen with list boxes, the item of a list DOWNLOAD sends, and how CHECK refuses
// the list when it holds a value no entry matches: as invalid data, the list painted inverted; on
// the pulse screens, whose CHECK first asks for every list box to be filled, as the blank box the
// list then shows.
struct ListItem {
  const char* model;
  const char* item;
  bool shown_blank = false;
};
const ListItem kListItems[] = {
    {"QK.def", "10"},   {"QAE.def", "11"},   {"QEKD.def", "28"},       {"QDK2.def", "08"},
    {"G2YV.def", "11"}, {"G2YU.def", "10"},  {"G2YPA2.def", "02"},     {"G2YPA.def", "41"},
    {"G8YT2.def", "10"}, {"G2YPA4.def", "07", true}, {"G2YPA5.def", "08", true},
};

// The file's record of the item in group 1 with another value.
std::string WithValue(const std::string& file, const std::string& item, const std::string& value) {
  const std::string key = "\"1\",\"" + std::to_string(std::stoi(item)) + "\",\"";
  const std::size_t start = file.find("\r\n" + key);
  if (start == std::string::npos) return file;
  const std::size_t value_start = start + 2 + key.size();
  return file.substr(0, value_start) + value + file.substr(file.find('"', value_start));
}

void PrintTo(const ListItem& item, std::ostream* out) { *out << item.model << " item " << item.item; }

class UnmatchedListValueTest : public ::testing::TestWithParam<ListItem> {};

TEST_P(UnmatchedListValueTest, CheckMarksTheListAndDownloadWritesNothing) {
  const ListItem& param = GetParam();
  test_support::ServedProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen& screen = program.Start(param.model);
  program.Upload(screen);
  program.headless.files.Choose((folder / "saved.cfg").string());
  OpenFixture::Click(screen, "cmdSave");
  const std::string saved = test_support::FileBytes(folder / "saved.cfg");
  const std::string changed = WithValue(saved, param.item, "XYZ");
  ASSERT_NE(changed, saved) << "the file holds item " << param.item;
  test_support::WriteFileBytes(folder / "changed.cfg", changed);
  program.headless.files.Choose((folder / "changed.cfg").string());
  OpenFixture::Click(screen, "cmdOpen");
  const ItemRow row(screen, FindItemRow(screen.Definition.Data, "01", param.item));
  ComboBox& list = screen.Get<ComboBox>("Combo", row.ControlIndex(DefinitionColumn::kComboIndex));
  ASSERT_EQ(screen.Image.Value(1, std::stoi(param.item)), "XYZ");

  program.headless.messages.ClearLog();
  OpenFixture::Click(screen, "cmdCheck");
  const ShownBox refusal = param.shown_blank ? test_support::kBlankTextBoxBox : test_support::kInvalidDataBox;
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{refusal});
  if (param.shown_blank)
    EXPECT_EQ(list.Text(), "");
  else
    EXPECT_EQ(list.BackColor(), ItemColors::kInvalidBack);

  const auto held = program.store().Values();
  program.headless.messages.ClearLog();
  for (int n = 0; n < 10; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  OpenFixture::Click(screen, "cmdDownload");
  ASSERT_FALSE(program.headless.messages.Log().empty());
  EXPECT_EQ(program.headless.messages.Log().back(), refusal);
  EXPECT_EQ(program.store().Values(), held);

  // An entry chosen, the next CHECK takes the mark away.
  OpenFixture::Show(list);
  list.UserChoose(0);
  OpenFixture::Click(screen, "cmdCheck");
  EXPECT_NE(list.BackColor(), ItemColors::kInvalidBack);
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachScreen, UnmatchedListValueTest, ::testing::ValuesIn(kListItems),
                         [](const auto& info) {
                           const std::string name = info.param.model;
                           return name.substr(0, name.find('.'));
                         });

class ShippedListValueTest : public ::testing::TestWithParam<std::string> {};

// Every list box holds one of its entries, or is blank without a value, with what a factory device
// uploads and with the definition's defaults after NEW.
TEST_P(ShippedListValueTest, DefaultsAndFactoryValuesPass) {
  test_support::ServedProgram program;
  ConfigScreen& screen = program.Start(GetParam());
  program.Upload(screen);
  ASSERT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  EXPECT_TRUE(CheckListValues(screen)) << "after UPLOAD";
  program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  OpenFixture::Click(screen, "cmdNew");
  EXPECT_TRUE(CheckListValues(screen)) << "after NEW";
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, ShippedListValueTest,
                         ::testing::ValuesIn(test_support::ShippedModelFiles()), test_support::ModelTestName);

}  // namespace list_value_check_test
}  // namespace virdal
