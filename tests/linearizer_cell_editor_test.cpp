#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_table_check.h"
#include "support/editor_fixture.h"

namespace virdal {
namespace linearizer_cell_editor_test {

using test_support::EditorFixture;
using test_support::kInvertedCell;
using test_support::kNormalCell;
using test_support::kOpenCell;

const ShownBox kModifyPreviousCell{"１つ前に選択したセルのﾃﾞｰﾀを変更しますか。", 4, "ﾘﾆｱﾗｲｻﾞ"};

// The compact first generation keeps its table in the value image, by the 100-point rule.
struct FrameEditor : EditorFixture {
  FrameEditor() : EditorFixture(ScreenId::g2QyConfig) {}
};

TEST(CellEditorTest, TheFirstClickOpensTheCellWithoutAQuestion) {
  FrameEditor f;
  f.grid().SetTextMatrix(5, 2, "12.5");
  EXPECT_FALSE(f.frame().Visible()) << "the editor starts closed";

  ASSERT_TRUE(f.grid().UserClickCell(5, 2));

  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(f.Colours(5, 2), kOpenCell);
  EXPECT_TRUE(f.frame().Visible());
  EXPECT_EQ(f.box().Text(), "12.5");
  EXPECT_EQ(f.screen.ActiveControl(), &f.box());
  EXPECT_EQ(f.Text("txtLnrRow"), "5");
  EXPECT_EQ(f.Text("txtLnrCol"), "2");
  EXPECT_FALSE(f.screen.DataModified);
}

// Leaving an open cell for another: a changed text is offered for the cell left (Yes stores it,
// No drops it); the cell left gets back its colours, or the normal ones once its text is stored.
TEST(CellEditorTest, ClickingAnotherCellOffersTheChangeOfTheCellLeft) {
  const struct {
    const char* name;
    const char* typed;
    std::optional<int> answer;
    const char* left_text;
    test_support::CellColours left_colours;
    const char* item_00;
  } cases[] = {
      {"nothing typed", "7", std::nullopt, "7", kInvertedCell, "7"},
      {"Yes stores the change", "8", MsgAnswer::kYes, "8", kNormalCell, "8"},
      {"No drops it", "8", MsgAnswer::kNo, "7", kInvertedCell, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEditor f;
    f.MarkCell(1, 1, "7");
    f.screen.Image.SetValue(2, 0, "7");
    f.grid().SetTextMatrix(3, 2, "30");
    f.grid().UserClickCell(1, 1);
    f.box().UserType(c.typed);
    if (c.answer) f.headless.messages.Answer(*c.answer);

    f.grid().UserClickCell(3, 2);

    EXPECT_EQ(f.headless.messages.Log(), c.answer ? std::vector{kModifyPreviousCell} : std::vector<ShownBox>{});
    EXPECT_EQ(f.grid().TextMatrix(1, 1), c.left_text);
    EXPECT_EQ(f.Colours(1, 1), c.left_colours);
    EXPECT_EQ(f.screen.Image.Value(2, 0), c.item_00);
    EXPECT_EQ(f.screen.DataModified, c.answer == MsgAnswer::kYes);
    EXPECT_EQ(f.Colours(3, 2), kOpenCell);
    EXPECT_EQ(f.box().Text(), "30");
    EXPECT_EQ(f.Text("txtLnrRow"), "3");
  }
}

TEST(CellEditorTest, ClickingTheOpenCellAgainAfterAChangeAsksToo) {
  for (const int answer : {MsgAnswer::kYes, MsgAnswer::kNo}) {
    SCOPED_TRACE(answer);
    FrameEditor f;
    f.grid().SetTextMatrix(2, 1, "old");
    f.grid().UserClickCell(2, 1);
    f.box().UserType("new");
    f.headless.messages.Answer(answer);

    f.grid().UserClickCell(2, 1);

    EXPECT_EQ(f.headless.messages.Log().size(), 1u);
    const std::string shown = answer == MsgAnswer::kYes ? "new" : "old";
    EXPECT_EQ(f.grid().TextMatrix(2, 1), shown);
    EXPECT_EQ(f.box().Text(), shown);
    EXPECT_EQ(f.Colours(2, 1), kOpenCell);
  }
}

TEST(CellEditorTest, AfterTheCheckButtonTheCellLeftKeepsTheChecksColours) {
  FrameEditor f;
  f.grid().UserClickCell(1, 1);
  ASSERT_FALSE(CheckLinearizerTable(f.screen));
  f.screen.TableEdit.Linearizer.CheckRepainted = true;  // as the CHECK button leaves it
  f.grid().UserClickCell(2, 2);
  EXPECT_EQ(f.Colours(1, 1), kInvertedCell) << "the check found the empty X(1) bad";
  EXPECT_FALSE(f.Edit().CheckRepainted);
  f.grid().UserClickCell(1, 2);
  EXPECT_EQ(f.Colours(2, 2), kInvertedCell) << "the colours it had when it was opened";
}

TEST(CellEditorTest, CancelGivesBackTheColoursTheCellWasOpenedWith) {
  FrameEditor f;
  f.MarkCell(4, 1, "999");
  f.grid().UserClickCell(4, 1);
  f.box().UserType("5");
  ASSERT_TRUE(f.screen.Get<CommandButton>("cmdLnrChangeCancel").UserClick());
  EXPECT_EQ(f.Colours(4, 1), kInvertedCell);
  EXPECT_EQ(f.grid().TextMatrix(4, 1), "999");
  EXPECT_EQ(f.box().Text(), "");
  EXPECT_FALSE(f.frame().Visible());
  EXPECT_EQ(f.Text("txtLnrRow"), "");
  EXPECT_FALSE(f.screen.DataModified);
}

// Escape in the box is CANCEL; after CANCEL and MODIFY, by the keys or a click, the grid takes the
// keys again, so that the user goes on through the table from the keyboard.
TEST(CellEditorTest, EscapeCancelsAndClosingTheEditorGivesTheGridTheKeys) {
  const struct {
    const char* name;
    std::function<void(FrameEditor&)> close;
    const char* kept;
  } cases[] = {
      {"Escape", [](FrameEditor& f) { f.box().UserKeyDown(KeyCode::kEscape); }, "999"},
      {"CANCEL", [](FrameEditor& f) { f.screen.Get<CommandButton>("cmdLnrChangeCancel").UserClick(); }, "999"},
      {"MODIFY", [](FrameEditor& f) { f.screen.Get<CommandButton>("cmdLnrChangeOK").UserClick(); }, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEditor f;
    f.grid().SetTextMatrix(4, 1, "999");
    f.grid().UserClickCell(4, 1);
    f.box().UserType("5");
    c.close(f);
    EXPECT_FALSE(f.frame().Visible());
    EXPECT_EQ(f.grid().TextMatrix(4, 1), c.kept);
    EXPECT_EQ(f.screen.ActiveControl(), &f.grid());
  }
}

// MODIFY stores exactly what was typed, in the cell opened, whatever cell the keyboard made current
// since, and in that cell's item of the value image.
TEST(CellEditorTest, ModifyStoresTheTextAsTypedInTheOpenCellAndItsItem) {
  const struct {
    int row;
    int col;
    const char* typed;
    int group;
    int item;
  } cases[] = {
      {1, 1, "abc", 2, 0},
      {50, 2, "", 2, 99},
      {51, 1, " 1.5 ", 3, 0},
      {100, 2, "12.50%", 3, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    FrameEditor f;
    f.grid().SetTextMatrix(c.row, c.col, "before");
    f.screen.Image.SetValue(c.group, c.item, "before");
    f.grid().UserClickCell(c.row, c.col);
    f.box().UserType(c.typed);
    f.grid().SetRow(7);  // the keyboard moves the grid's current cell
    ASSERT_TRUE(f.screen.Get<CommandButton>("cmdLnrChangeOK").UserClick());
    EXPECT_EQ(f.grid().TextMatrix(c.row, c.col), c.typed);
    EXPECT_EQ(f.grid().TextMatrix(7, c.col), "");
    EXPECT_EQ(f.screen.Image.Value(c.group, c.item), c.typed);
    EXPECT_EQ(f.Colours(c.row, c.col), kNormalCell);
    EXPECT_FALSE(f.frame().Visible());
    EXPECT_EQ(f.box().Text(), c.typed) << "the box keeps the text";
    EXPECT_EQ(f.Text("txtLnrCol"), "");
    EXPECT_TRUE(f.screen.DataModified);
  }
}

TEST(CellEditorTest, TheSixteenPointTableGoesToItsItemsOfGroup01) {
  EditorFixture f(ScreenId::QyConfig);
  for (const auto& [row, col, item] : {std::tuple{1, 1, 60}, std::tuple{16, 2, 91}}) {
    f.grid().UserClickCell(row, col);
    f.box().UserType("1.25");
    f.screen.Get<CommandButton>("cmdLnrChangeOK").UserClick();
    EXPECT_EQ(f.screen.Image.Value(1, item), "1.25") << row;
  }
}

// A switch of the shared table area to another grid closes an editor left open.
TEST(CellEditorTest, TheSharedTableAreaCancelsTheEditorWhenItSwitchesGrids) {
  EditorFixture f(ScreenId::g2UnivConfig);
  f.MarkCell(2, 1, "5");
  f.grid().UserClickCell(2, 1);
  f.box().UserType("6");
  SetActiveTable(f.screen, ActiveTableKind::kLinearizer);
  EXPECT_TRUE(f.frame().Visible()) << "no switch";
  SetActiveTable(f.screen, ActiveTableKind::kUserTc);
  EXPECT_FALSE(f.frame().Visible());
  EXPECT_EQ(f.box().Text(), "");
  EXPECT_EQ(f.Colours(2, 1), kInvertedCell);
  EXPECT_EQ(f.grid().TextMatrix(2, 1), "5");
  EXPECT_EQ(f.screen.ActiveTable, ActiveTableKind::kUserTc);
}

// The user thermocouple table lives in its grid only: MODIFY writes no value-image item.
TEST(CellEditorTest, TheUserThermocoupleGridKeepsItsOwnCellAndNoItem) {
  EditorFixture f(ScreenId::g2UnivConfig);
  f.screen.RunStep(ScreenStep::LayoutTcGrid);
  ASSERT_EQ(f.screen.ActiveTable, ActiveTableKind::kUserTc);
  auto& tc = f.screen.Get<Grid>("TCFlexGrid");
  const ConfigImage image = f.screen.Image;
  ASSERT_TRUE(tc.UserClickCell(3, 1));
  f.box().UserType("250");
  ASSERT_TRUE(f.screen.Get<CommandButton>("cmdLnrChangeOK").UserClick());
  EXPECT_EQ(tc.TextMatrix(3, 1), "250");
  EXPECT_EQ(f.grid().TextMatrix(3, 1), "");
  EXPECT_EQ(f.screen.TableEdit.UserTc.EditRow, 3);
  EXPECT_EQ(f.screen.TableEdit.Linearizer.EditRow, 0);
  for (int group = 0; group < 4; ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item)
      EXPECT_EQ(f.screen.Image.Value(group, item), image.Value(group, item));
  EXPECT_TRUE(f.screen.DataModified);
}

// A transfer sets the current cell to read or write the table: during one, the user's click,
// MODIFY and CANCEL do nothing. Monitoring and the adjustment loops never touch the grid.
TEST(CellEditorTest, TheUserEditsNothingWhileATransferRuns) {
  using Kind = SerialLink::OperationKind;
  for (const Kind kind : {Kind::kTransfer, Kind::kLive}) {
    const bool transfer = kind == Kind::kTransfer;
    SCOPED_TRACE(transfer ? "READ OUT" : "monitoring");
    FrameEditor f;
    f.grid().SetTextMatrix(2, 2, "20");
    f.grid().UserClickCell(1, 1);
    f.box().UserType("10");
    SerialLink::OperationScope operation(f.app.link(), kind);
    f.app.globals().CommBusy = true;
    f.grid().SetRow(40);  // where the transfer is at
    f.grid().SetCol(1);

    ASSERT_TRUE(f.screen.Get<CommandButton>("cmdLnrChangeOK").UserClick());
    EXPECT_EQ(f.grid().TextMatrix(1, 1), transfer ? "" : "10");
    ASSERT_TRUE(f.grid().UserClickCell(2, 2));

    if (transfer) {
      EXPECT_EQ(f.grid().Row(), 40);
      EXPECT_EQ(f.grid().Col(), 1);
      EXPECT_EQ(f.Colours(2, 2), kNormalCell);
      EXPECT_EQ(f.Edit().EditRow, 1);
      EXPECT_TRUE(f.frame().Visible());
      f.screen.Get<CommandButton>("cmdLnrChangeCancel").UserClick();
      EXPECT_TRUE(f.frame().Visible()) << "the user's CANCEL does nothing";
      cmdLnrChangeCancel_Click(f.screen);
      EXPECT_FALSE(f.frame().Visible()) << "the program's CANCEL closes the editor";
    } else {
      EXPECT_EQ(f.Colours(2, 2), kOpenCell);
      EXPECT_EQ(f.box().Text(), "20");
      EXPECT_EQ(f.Edit().EditRow, 2);
    }
  }
}

}  // namespace linearizer_cell_editor_test
}  // namespace virdal
