// A linearizer cell of a configuration file that holds no number (a word, a number with more after
// it than a unit) is shown whole, never cut to the number in front of it: CHECK marks it as it marks
// any word, and what SAVE writes opens to the same cell again. Each screen whose grid shows the
// numeric part of a stored value, on a shipped model with its table uploaded from the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "fuzz/shipped_session.h"
#include "fuzz/shipped_world.h"
#include "linearizer/linearizer_grid.h"
#include "support/config_file_fixture.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace linearizer_cell_word_test {

// The table a test puts into a file: 100 points, X from 0 to 99 % in steps of 1 %, Y alike; Y of the
// second point (group 02 item 03, the grid's row 2, column 2) holds the text under test.
constexpr int kPoints = 100;
constexpr int kRow = 2;
constexpr int kCol = 2;
const std::string kRecordHead = "\"2\",\"3\",\"";

const devsim::ServedModel& ServedModelOf(const std::string& def_file) {
  const auto& models = fuzz::ShippedModels();
  return *std::find_if(models.begin(), models.end(), [&](const auto& model) { return model.def_file == def_file; });
}

std::string Record(int group, int item, const std::string& text) {
  return "\"" + std::to_string(group) + "\",\"" + std::to_string(item) + "\",\"" + text + "\"\r\n";
}

// The saved file with the table's records of groups 02 and 03 replaced by the test's table.
std::string WithTable(const std::string& bytes, const std::string& text) {
  std::string table;
  for (int point = 0; point < kPoints; ++point) {
    const std::string value = std::to_string(point);
    const int group = 2 + point / 50;
    const int x = 2 * (point % 50);
    table += Record(group, x, value) + (point == kRow - 1 ? kRecordHead + text + "\"\r\n" : Record(group, x + 1, value));
  }
  std::string kept;
  bool in_data = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at) + 2;
    const std::string line = bytes.substr(at, end - at);
    at = end;
    if (line.starts_with("$")) {
      if (in_data) kept += table;
      in_data = line == "$Data\r\n";
    }
    if (!(in_data && (line.starts_with("\"2\",") || line.starts_with("\"3\",")))) kept += line;
  }
  return kept;
}

// The shipped model's screen with linearization on and its table uploaded from the device.
struct TableUser : fuzz::Session {
  test_support::ScratchFolder folder;

  explicit TableUser(const std::string& def_file) : Session(ServedModelOf(def_file), kLinearizationOn) {}

  const Grid& grid() const { return LinearizerGrid(*screen); }
  std::string Cell() const { return grid().TextMatrix(kRow, kCol); }
  // The cells CHECK painted inverted.
  std::vector<std::pair<int, int>> MarkedCells() const {
    std::vector<std::pair<int, int>> marked;
    for (int row = 1; row < grid().Rows(); ++row)
      for (int col = 1; col <= 2; ++col)
        if (CellIsInverted(grid(), {row, col})) marked.emplace_back(row, col);
    return marked;
  }
};

TEST(LinearizerCellWordTest, ACellThatIsNoNumberIsShownWholeMarkedByCheckAndSavedAsItWasRead) {
  const std::string kTexts[] = {"8" + std::string(91, ' ') + "1.00", "5;40", "12%3"};
  const struct {
    const char* model;
    const char* input_type;  // the device's, where the factory's uses no table
  } kModels[] = {{"QHY1.def", nullptr}, {"QAE.def", "mV-1: 0-5V"}, {"G2YF.def", nullptr}, {"G2YPA2.def", nullptr},
                 {"G2YPA.def", nullptr}};
  for (const auto& model : kModels) {
    for (const std::string& text : kTexts) {
      SCOPED_TRACE(std::string(model.model) + " \"" + text + "\"");
      TableUser user(model.model);
      if (model.input_type) user.served->device().store().SetValue("01", "10", model.input_type);
      ASSERT_TRUE(user.Press("cmdUpload"));
      ASSERT_TRUE(user.LastBoxIs(MsgUploadComplete));
      const std::filesystem::path uploaded = user.folder / "uploaded.cfg";
      ASSERT_TRUE(user.Save(uploaded));
      test_support::WriteFileBytes(user.folder / "edited.cfg", WithTable(test_support::FileBytes(uploaded), text));

      ASSERT_TRUE(user.Open(user.folder / "edited.cfg"));
      EXPECT_EQ(user.Cell(), text);
      user.Press("cmdCheck");
      EXPECT_TRUE(user.LastBoxIs(MsgInvalidData));
      EXPECT_EQ(user.MarkedCells(), (std::vector<std::pair<int, int>>{{kRow, kCol}}));

      ASSERT_TRUE(user.Save(user.folder / "saved.cfg"));
      EXPECT_NE(test_support::FileBytes(user.folder / "saved.cfg").find(kRecordHead + text + "\"\r\n"),
                std::string::npos);
      ASSERT_TRUE(user.Open(user.folder / "saved.cfg"));
      EXPECT_EQ(user.Cell(), text);
    }
  }
}

}  // namespace linearizer_cell_word_test
}  // namespace virdal
