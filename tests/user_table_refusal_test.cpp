// A user table that DOWNLOAD would refuse is named by CHECK, on the shipped screens that keep user
// tables: the field or points the user must fill are marked, and DOWNLOAD stops at CHECK before any
// write, with the same marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/shipped_models.h"
#include "tables/user_table_tab.h"

namespace virdal {
namespace user_table_refusal_test {

using test_support::BoxOf;
using test_support::OpenFixture;

// The shipped program with the model's factory device after UPLOAD, and the user.
struct TableUser {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;

  // The device's input kind, where it has one, set before UPLOAD.
  explicit TableUser(const std::string& model, const std::string& input_kind = "") {
    screen = &program.Start(model);
    if (!input_kind.empty()) program.store().SetValue("01", "00", input_kind);
    program.Upload(s());
  }
  ConfigScreen& s() { return *screen; }

  // The user chooses the input type in its list.
  void ChooseInputType(const std::string& type) {
    const std::optional<std::string> shown = ShownInputType(s());
    ASSERT_TRUE(shown.has_value());
    ComboBox* list = nullptr;
    for (int index : s().Indices("Combo"))
      if (auto* combo = s().Find<ComboBox>("Combo", index); combo && combo->Text() == *shown) list = combo;
    ASSERT_NE(list, nullptr);
    test_support::ChooseTabOf(*list);
    int row = -1;
    for (int entry = 0; entry < list->ListCount(); ++entry)
      if (list->List(entry) == type) row = entry;
    ASSERT_GE(row, 0) << type;
    ASSERT_TRUE(list->UserChoose(row));
  }
  void Type(const std::string& box, const std::string& text) {
    auto& control = s().Get<TextBox>(box);
    test_support::ChooseTabOf(control);
    ASSERT_TRUE(control.UserType(text)) << box;
  }
  // A rising table of the points, typed into the grid the tab shows.
  void TypePoints(const std::string& grid_name, const std::vector<std::string>& points) {
    auto& grid = s().Get<Grid>(grid_name);
    for (int row = 1; row <= static_cast<int>(points.size()); ++row) grid.SetTextMatrix(row, 1, points[row - 1]);
  }
  std::vector<ShownBox> Press(const std::string& button) {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    for (int n = 0; n < 4; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    auto& control = s().Get<CommandButton>(button);
    test_support::ChooseTabOf(control);
    control.UserClick();
    return program.headless.messages.Log();
  }
  // The commands the device heard that write.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const std::string& command : program.line.Transcript())
      if (command.size() > 1 && command[0] == 'D' && command != "D0" && command != "D1") writes.push_back(command);
    return writes;
  }
};

bool Inverted(const Control& control) { return control.BackColor() == ItemColors::kInvalidBack; }

// G2YU with its user RTD table and the range list left blank: CHECK marks the range list, and
// DOWNLOAD stops at CHECK with the same mark, before anything is written.
TEST(UserTableRefusalTest, TheUniversalCompactRangeListLeftBlankIsMarked) {
  for (const char* button : {"cmdCheck", "cmdDownload"}) {
    SCOPED_TRACE(button);
    TableUser user("G2YU.def", "RTD");
    user.ChooseInputType(std::string(kUserRtdInputType));
    auto& range = user.s().Get<ComboBox>("cmbRange");
    ASSERT_TRUE(test_support::Reachable(range) || range.Visible());
    range.SetText("");
    user.Type("txtSize", "2");
    user.Type("txtStep", "10");
    user.Type("txtBase", "0");
    user.TypePoints("RTDFlexGrid", {"100.0000", "103.9000"});
    const auto boxes = user.Press(button);
    EXPECT_EQ(boxes.back(), BoxOf(MsgInvalidData));
    EXPECT_TRUE(Inverted(range));
    for (const char* field : {"txtSize", "txtStep", "txtBase"}) EXPECT_FALSE(Inverted(user.s().Get<TextBox>(field))) << field;
    EXPECT_TRUE(user.Writes().empty());
    // The range chosen, CHECK passes.
    range.SetText(std::string(RtdRangeTexts()[1]));
    EXPECT_EQ(user.Press("cmdCheck").back(), BoxOf(MsgCheckComplete));
    EXPECT_FALSE(Inverted(range));
  }
}

// G8YR2 with the user's RTD chosen and no table typed: CHECK marks the points to fill, and DOWNLOAD
// stops at CHECK before anything is written.
TEST(UserTableRefusalTest, TheMicroUserTableLeftEmptyIsMarked) {
  for (const char* button : {"cmdCheck", "cmdDownload"}) {
    SCOPED_TRACE(button);
    TableUser user("G8YR2.def");
    user.ChooseInputType(std::string(kUserRtdInputType));
    const auto boxes = user.Press(button);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), BoxOf(MsgInvalidData));
    const auto& grid = user.s().Get<Grid>("RTDFlexGrid");
    int marked = 0;
    for (int row = 1; row < grid.Rows(); ++row) marked += grid.CellBackColor(row, 1) == ItemColors::kInvalidBack;
    for (const char* field : {"txtSize", "txtStep", "txtBase"})
      marked += user.s().Get<TextBox>(field).Text().empty() && Inverted(user.s().Get<TextBox>(field));
    EXPECT_GT(marked, 0) << "nothing marked for the user to fill";
    EXPECT_TRUE(user.Writes().empty());
  }
}

// WRITE IN of the table tab refuses a blank field (blanks only count) before any table command is
// sent, and marks it.
TEST(UserTableRefusalTest, WriteInMarksTheBlankFieldItRefuses) {
  struct Case {
    const char* model;
    const char* input_kind;
    const char* grid;
    std::vector<std::string> points;
    const char* blank;
  };
  const Case cases[] = {
      {"G2YU.def", "RTD", "RTDFlexGrid", {"100.0000", "103.9000"}, "cmbRange"},
      {"G2YU.def", "RTD", "RTDFlexGrid", {"100.0000", "103.9000"}, "txtStep"},
      {"G8YR2.def", "", "RTDFlexGrid", {"100.000", "103.900"}, "txtBase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.blank);
    TableUser user(c.model, c.input_kind);
    user.ChooseInputType(std::string(kUserRtdInputType));
    if (auto* range = user.s().Find<ComboBox>("cmbRange"); range && c.model == std::string("G2YU.def"))
      range->SetText(std::string(RtdRangeTexts()[1]));
    user.Type("txtSize", "2");
    user.Type("txtStep", "10");
    user.Type("txtBase", "0");
    user.TypePoints(c.grid, c.points);
    Control& blank = user.s().Get<Control>(c.blank);
    if (auto* list = dynamic_cast<ComboBox*>(&blank)) list->SetText("");
    if (auto* box = dynamic_cast<TextBox*>(&blank)) box->SetText("  ");
    EXPECT_EQ(user.Press("cmdWriteInTable"), std::vector<ShownBox>{BoxOf(MsgTableBlankItem)});
    EXPECT_TRUE(Inverted(blank));
    EXPECT_TRUE(user.Writes().empty()) << "only the micro series' mode writes go out";
  }
}

}  // namespace user_table_refusal_test
}  // namespace virdal
