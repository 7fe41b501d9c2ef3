// A word where a number belongs: on every model of the shipped model list, after UPLOAD from its
// device as it leaves the factory, "abc" in each number box the user can type in and DOWNLOAD
// sends, typed into the box or read from a *.cfg file into it; and the number the box shows typed
// with a blank inside ("5 00"), which the checks read with the blank skipped and the device up to
// it. CHECK paints the box inverted and names invalid data; DOWNLOAD refuses it the same way and
// the device keeps what it held. The values UPLOAD showed pass CHECK.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/protocol/reply_filters.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "items/item_colors.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace word_in_number_box_test {

using test_support::OpenFixture;

constexpr const char* kWord = "abc";

// A number box: its definition row's group and item, and the box.
struct NumberBox {
  std::string group;
  std::string item;
  TextBox* box = nullptr;
  std::string Name() const { return group + "," + item; }
};

// What the device holds: its items and its EEPROM.
using DeviceState = std::pair<std::map<std::pair<std::string, std::string>, std::string>, std::string>;

// The program after UPLOAD from the model's device as it leaves the factory.
struct UploadedProgram : test_support::ServedProgram {
  ConfigScreen* screen = nullptr;

  explicit UploadedProgram(const std::string& model) {
    screen = &Start(model);
    const std::vector<ShownBox> upload = Press("cmdUpload");
    EXPECT_TRUE(!upload.empty() && upload.back() == test_support::BoxOf(MsgUploadComplete));
  }

  // The boxes shown after the button, the user answering each question so that the step goes on.
  std::vector<ShownBox> Press(const char* button) {
    constexpr int kQuestions = 4;
    for (int n = 0; n < kQuestions; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    headless.messages.ClearLog();
    OpenFixture::Click(*screen, button);
    return headless.messages.Log();
  }

  const std::string& Cell(int row, DefinitionColumn column) const {
    return screen->Definition.Data.Cell(row, ColumnIndex(screen->Definition.Profile.layout, column));
  }

  // The row's value goes to the device as typed in its box, on its own or as a part of its item (a
  // range's second end), and is meant as a number: no list's, no tag's.
  bool SentNumberRow(int row) const {
    const std::string& condition = Cell(row, DefinitionColumn::kDownloadCondition);
    const std::string& item = Cell(row, DefinitionColumn::kItem);
    return Cell(row, DefinitionColumn::kGroup) == "01" && !condition.empty() && condition != "N" &&
           Cell(row, DefinitionColumn::kOptionKey).empty() && item != "02" && item != "90_tag";
  }

  // The boxes of sent rows the user can type in that show a number, each box once.
  std::vector<NumberBox> NumberBoxes() const {
    std::vector<NumberBox> boxes;
    const int column = ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kTextIndex);
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row) {
      const int index = ControlIndexAt(screen->Definition.Data, row, column);
      auto* box = index < 0 || !SentNumberRow(row) ? nullptr : screen->Find<TextBox>("Text", index);
      if (!box || box->Locked() || !box->Enabled() || !test_support::Reachable(*box) || !IsNumeric(box->Text()))
        continue;
      if (std::ranges::any_of(boxes, [box](const NumberBox& seen) { return seen.box == box; })) continue;
      boxes.push_back({Cell(row, DefinitionColumn::kGroup), Cell(row, DefinitionColumn::kItem), box});
    }
    return boxes;
  }

  DeviceState State() { return {store().Values(), served->eeprom().Peek(0, devsim::Eeprom::kSize)}; }

  void Save(const std::filesystem::path& file) {
    headless.files.Choose(file.string());
    Press("cmdSave");
  }
  void Open(const std::filesystem::path& file) {
    headless.files.Choose(file.string());
    Press("cmdOpen");
  }
};

std::string Shown(const std::vector<ShownBox>& log) {
  std::string text;
  for (const ShownBox& box : log) text += " [" + box.title + "] " + box.prompt;
  return text;
}

// CHECK refuses and paints a box of the item inverted: the word's, as invalid data, or a box the
// item left empty, as a blank; DOWNLOAD refuses alike and the device keeps what it held.
void ExpectRefusedAndNotSent(UploadedProgram& program, const std::vector<NumberBox>& item, const std::string& how) {
  SCOPED_TRACE(item.front().Name() + " holding \"" + item.front().box->Text() + "\" " + how);
  const bool blank = std::ranges::any_of(item, [](const NumberBox& part) { return part.box->Text().empty(); });
  const ShownBox& refusal = blank ? test_support::kBlankTextBoxBox : test_support::kInvalidDataBox;
  const std::vector<ShownBox> check = program.Press("cmdCheck");
  ASSERT_FALSE(check.empty());
  EXPECT_EQ(check.back(), refusal) << Shown(check);
  EXPECT_TRUE(std::ranges::any_of(
      item, [](const NumberBox& part) { return part.box->BackColor() == ItemColors::kInvalidBack; }));
  const DeviceState before = program.State();
  const std::vector<ShownBox> download = program.Press("cmdDownload");
  ASSERT_FALSE(download.empty());
  EXPECT_EQ(download.back(), refusal) << Shown(download);
  EXPECT_TRUE(program.State() == before) << "the device changed";
}

// The start of the box's item's record in a *.cfg file, a part's item being the whole item's:
// "\"1\",\"12\",\"" for item 12_100.
std::string RecordOf(const NumberBox& number) {
  const auto quoted = [](const std::string& key) { return "\"" + std::to_string(std::stoi(key)) + "\","; };
  return quoted(number.group) + quoted(number.item) + "\"";
}

// A saved file with the word for the value of the box's item.
std::string WithWordFor(const std::string& file, const NumberBox& number) {
  const std::string head = RecordOf(number);
  std::string changed = file;
  const std::size_t line = changed.find("\r\n" + head);
  if (line == std::string::npos) return "";
  const std::size_t value = line + 2 + head.size();
  changed.replace(value, changed.find('"', value) - value, kWord);
  return changed;
}

class WordInNumberBoxTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WordInNumberBoxTest, UploadedValuesPassCheck) {
  UploadedProgram program(GetParam());
  const std::vector<ShownBox> check = program.Press("cmdCheck");
  ASSERT_FALSE(check.empty());
  EXPECT_EQ(check.back(), test_support::kCheckCompleteBox) << Shown(check);
}

// Types into each number box in turn the text made from the number it shows, and expects it
// refused; the box gets its number back before the next.
void ExpectEachTypedTextRefused(const std::string& model, std::string (*typed)(const std::string& shown)) {
  UploadedProgram program(model);
  const std::vector<NumberBox> boxes = program.NumberBoxes();
  ASSERT_FALSE(boxes.empty());
  for (const NumberBox& number : boxes) {
    const std::string shown = number.box->Text();
    test_support::ChooseTabOf(*number.box);
    number.box->UserType(typed(shown));
    ExpectRefusedAndNotSent(program, {number}, "typed");
    number.box->UserType(shown);
  }
}

TEST_P(WordInNumberBoxTest, TypedWordIsMarkedAndNotSent) {
  ExpectEachTypedTextRefused(GetParam(), [](const std::string&) { return std::string(kWord); });
}

// The blank after the number's first character: "5 00.5" for "500.5", "- 5" for "-5", "0 5" for "5".
TEST_P(WordInNumberBoxTest, TypedNumberWithABlankInsideIsMarkedAndNotSent) {
  ExpectEachTypedTextRefused(GetParam(), [](const std::string& shown) {
    const std::string number = TrimBlanks(shown);
    return number.size() > 1 ? number.substr(0, 1) + " " + number.substr(1) : "0 " + number;
  });
}

TEST_P(WordInNumberBoxTest, WordReadFromAFileIsMarkedAndNotSent) {
  UploadedProgram program(GetParam());
  test_support::ScratchFolder folder;
  program.Save(folder / "uploaded.cfg");
  const std::string saved = test_support::FileBytes(folder / "uploaded.cfg");
  ASSERT_FALSE(saved.empty());
  const std::vector<NumberBox> boxes = program.NumberBoxes();
  ASSERT_FALSE(boxes.empty());
  std::set<std::string> records;
  for (const NumberBox& number : boxes) {
    if (!records.insert(RecordOf(number)).second) continue;
    const std::string changed = WithWordFor(saved, number);
    ASSERT_FALSE(changed.empty()) << number.Name() << " is not saved";
    test_support::WriteFileBytes(folder / "word.cfg", changed);
    program.Open(folder / "word.cfg");
    std::vector<NumberBox> item;
    std::ranges::copy_if(boxes, std::back_inserter(item),
                         [&](const NumberBox& part) { return RecordOf(part) == RecordOf(number); });
    ExpectRefusedAndNotSent(program, item, "read from a file");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedModel, WordInNumberBoxTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace word_in_number_box_test
}  // namespace virdal
