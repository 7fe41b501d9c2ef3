#include <gtest/gtest.h>

#include <string>

#include "linearizer/cell_editor.h"
#include "linearizer/in_place_editor.h"
#include "support/editor_fixture.h"

namespace virdal {
namespace linearizer_in_place_editor_test {

using test_support::EditorFixture;

// The fifth compact generation: its grid stands at (120, 120) twips, 3000 twips high; headless
// rows are 240 twips high, so 12.5 rows fit.
struct InPlaceEditor : EditorFixture {
  InPlaceEditor() : EditorFixture(ScreenId::g2QyConfig_V5) {}

  LinearizerCell BoxCell() { return {Edit().EditRow, Edit().EditCol}; }
  // The place of the box over a cell with the grid's top row as it is.
  std::pair<int, int> BoxPlaceOver(int row, int col) {
    return {120 + 1150 + (col - 1) * 1350, 120 + grid().RowPos(row) + 40};
  }
};

TEST(InPlaceEditorTest, AClickLaysTheBoxOverTheCellWithItsTextSelected) {
  InPlaceEditor f;
  EXPECT_FALSE(f.box().Visible()) << "the box starts hidden";
  f.grid().SetTextMatrix(5, 1, "ﾘﾆｱ12");
  ASSERT_TRUE(f.grid().UserClickCell(5, 1));
  EXPECT_TRUE(f.box().Visible());
  EXPECT_EQ(std::pair(f.box().Left(), f.box().Top()), std::pair(1270, 120 + 5 * 240 + 40));
  EXPECT_EQ(std::pair(f.box().Width(), f.box().Height()), std::pair(705, 220));
  EXPECT_EQ(f.box().Text(), "ﾘﾆｱ12");
  EXPECT_EQ(f.box().SelStart(), 0);
  EXPECT_EQ(f.box().SelLength(), 5);
  EXPECT_EQ(f.screen.ActiveControl(), &f.box());
  EXPECT_FALSE(f.box().DataChanged()) << "filling the box is no change";
  EXPECT_FALSE(f.frame().Visible());
  EXPECT_EQ(f.Text("txtLnrRow"), "5");
  EXPECT_EQ(f.Text("txtLnrCol"), "1");
  f.box().UserType("7");
  EXPECT_EQ(f.box().Text(), "7") << "typing replaces the selected text";
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

// Escape closes the box, drops what was typed and gives the grid the keys again.
TEST(InPlaceEditorTest, EscapeClosesTheBoxAndLeavesTheCellUnchanged) {
  InPlaceEditor f;
  f.grid().SetTextMatrix(5, 1, "12.5");
  f.grid().UserClickCell(5, 1);
  f.box().UserType("7");
  ASSERT_TRUE(f.box().UserKeyDown(KeyCode::kEscape));
  EXPECT_FALSE(f.box().Visible());
  EXPECT_FALSE(f.box().DataChanged());
  EXPECT_EQ(f.grid().TextMatrix(5, 1), "12.5");
  EXPECT_FALSE(f.screen.DataModified);
  EXPECT_EQ(f.screen.ActiveControl(), &f.grid());
  f.grid().UserClickCell(6, 1);
  EXPECT_EQ(f.grid().TextMatrix(5, 1), "12.5") << "a later click stores nothing of it";
}

// Enter and the arrows store the typed value and move the box along the table, stopping at its
// edges; Enter on the last cell closes the box and gives the grid the keys.
TEST(InPlaceEditorTest, KeysStoreTheValueAndMoveTheBox) {
  const struct {
    const char* name;
    int key;
    LinearizerCell from;
    LinearizerCell to;
    bool shown;
  } cases[] = {
      {"Enter to the Y", KeyCode::kEnter, {5, 1}, {5, 2}, true},
      {"Enter to the next row", KeyCode::kEnter, {5, 2}, {6, 1}, true},
      {"Enter on the last cell", KeyCode::kEnter, {100, 2}, {100, 2}, false},
      {"left", KeyCode::kLeft, {5, 2}, {5, 1}, true},
      {"left at the X", KeyCode::kLeft, {5, 1}, {5, 1}, true},
      {"right", KeyCode::kRight, {5, 1}, {5, 2}, true},
      {"right at the Y", KeyCode::kRight, {5, 2}, {5, 2}, true},
      {"up", KeyCode::kUp, {5, 2}, {4, 2}, true},
      {"up at row 1", KeyCode::kUp, {1, 1}, {1, 1}, true},
      {"down", KeyCode::kDown, {5, 1}, {6, 1}, true},
      {"down at row 100", KeyCode::kDown, {100, 1}, {100, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InPlaceEditor f;
    f.grid().SetTopRow(c.from.row > 10 ? c.from.row - 10 : 1);
    f.grid().SetTextMatrix(c.to.row, c.to.col, c.from.row == c.to.row && c.from.col == c.to.col ? "" : "next");
    ASSERT_TRUE(f.grid().UserClickCell(c.from.row, c.from.col));
    f.box().UserType("42");
    int presses = 0;
    f.box().OnKeyPress = [&presses](int&) { ++presses; };

    ASSERT_TRUE(f.box().UserKeyDown(c.key));

    EXPECT_EQ(presses, 0) << "the box does not handle the key";
    EXPECT_EQ(f.grid().TextMatrix(c.from.row, c.from.col), "42");
    const int n = 2 * (c.from.row - 1) + c.from.col - 1;
    EXPECT_EQ(f.screen.Image.Value(n < 100 ? 2 : 3, n % 100), "42");
    EXPECT_TRUE(f.screen.DataModified);
    EXPECT_EQ(f.box().Visible(), c.shown);
    if (!c.shown) {
      EXPECT_EQ(f.screen.ActiveControl(), &f.grid()) << "the grid takes the keys";
      continue;
    }
    EXPECT_EQ(f.BoxCell().row, c.to.row);
    EXPECT_EQ(f.BoxCell().col, c.to.col);
    EXPECT_EQ(std::pair(f.box().Left(), f.box().Top()), f.BoxPlaceOver(c.to.row, c.to.col));
    EXPECT_EQ(f.box().Text(), f.grid().TextMatrix(c.to.row, c.to.col));
    EXPECT_FALSE(f.box().DataChanged());
  }
}

// 12.5 rows of 240 twips fit the grid: the down arrow and an Enter that changes the row scroll by
// one when the new row comes within two rows of the bottom; the up arrow above the top row scrolls
// back.
TEST(InPlaceEditorTest, KeysScrollTheGridOneRowAtItsEdges) {
  const struct {
    int key;
    LinearizerCell from;
    int top_before;
    int top_after;
  } cases[] = {
      {KeyCode::kDown, {10, 1}, 1, 1},  {KeyCode::kDown, {11, 1}, 1, 2}, {KeyCode::kEnter, {11, 2}, 1, 2},
      {KeyCode::kEnter, {11, 1}, 1, 1}, {KeyCode::kUp, {5, 1}, 5, 4},    {KeyCode::kUp, {6, 1}, 5, 5},
      {KeyCode::kRight, {20, 1}, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from row " + std::to_string(c.from.row));
    InPlaceEditor f;
    f.grid().SetTopRow(c.top_before);
    f.grid().UserClickCell(c.from.row, c.from.col);
    f.box().UserKeyDown(c.key);
    EXPECT_EQ(f.grid().TopRow(), c.top_after);
    EXPECT_EQ(f.box().Top(), f.BoxPlaceOver(f.BoxCell().row, 1).second) << "the box follows the scroll";
  }
}

// A pending change is stored when the user leaves the cell by a click, without a question, and
// dropped by a tab click or a scroll of the grid.
TEST(InPlaceEditorTest, AClickStoresWhatWasTypedATabOrScrollDropsIt) {
  const struct {
    const char* name;
    void (*leave)(InPlaceEditor&);
    const char* stored;
  } cases[] = {
      {"a click elsewhere", [](InPlaceEditor& f) { f.grid().UserClickCell(9, 2); }, "77"},
      {"a tab click",
       [](InPlaceEditor& f) {
         f.screen.Tabs().UserChooseTab(0);
         f.screen.Tabs().UserChooseTab(3);
         f.grid().UserClickCell(9, 2);
       },
       "old"},
      {"a scroll",
       [](InPlaceEditor& f) {
         f.grid().UserScrollTo(2);
         f.grid().UserClickCell(9, 2);
       },
       "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InPlaceEditor f;
    f.grid().SetTextMatrix(3, 1, "old");
    f.grid().UserClickCell(3, 1);
    f.box().UserType("77");
    c.leave(f);
    EXPECT_EQ(f.grid().TextMatrix(3, 1), c.stored);
    EXPECT_TRUE(f.headless.messages.Log().empty());
    EXPECT_EQ(f.BoxCell().row, 9);
    EXPECT_TRUE(f.box().Visible());
  }
}

// "OK" before any cell was opened stores nothing (the open cell is row 0, which has no item); after
// a click it stores that cell's text again, though nothing was typed.
TEST(InPlaceEditorTest, OkStoresTheOpenCellOnly) {
  InPlaceEditor f;
  f.grid().SetRow(1);
  f.grid().SetCol(1);
  f.grid().SetTextMatrix(1, 1, "cell");
  ASSERT_TRUE(f.screen.Get<CommandButton>("Lnr_OK").UserClick());
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "cell");
  EXPECT_EQ(f.screen.Image.Value(2, 0), "");
  EXPECT_TRUE(f.screen.DataModified);
  EXPECT_FALSE(f.box().Visible());

  f.grid().SetTextMatrix(6, 2, "6.5");
  f.grid().UserClickCell(6, 2);
  f.screen.DataModified = false;
  ASSERT_TRUE(f.screen.Get<CommandButton>("Lnr_OK").UserClick());
  EXPECT_EQ(f.screen.Image.Value(2, 11), "6.5");
  EXPECT_TRUE(f.screen.DataModified);
  EXPECT_FALSE(f.box().Visible());
  EXPECT_FALSE(f.box().DataChanged());
}

TEST(InPlaceEditorTest, KeysDoNothingWhileATransferRuns) {
  InPlaceEditor f;
  f.grid().UserClickCell(5, 1);
  f.box().UserType("42");
  SerialLink::OperationScope read_out(f.app.link());
  f.box().UserKeyDown(KeyCode::kEnter);
  EXPECT_EQ(f.grid().TextMatrix(5, 1), "");
  EXPECT_EQ(f.BoxCell().col, 1);
  f.screen.Get<CommandButton>("Lnr_OK").UserClick();
  EXPECT_TRUE(f.box().Visible());
  EXPECT_FALSE(f.screen.DataModified);
}

}  // namespace linearizer_in_place_editor_test
}  // namespace virdal
