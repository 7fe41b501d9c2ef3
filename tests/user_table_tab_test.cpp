/*
 * Checks how the table tab of the g2UnivConfig and g8QyConfig screens swaps between the
 * linearizer, thermocouple and RTD grids. The first tests call the layout, select, open and range
 * functions directly on a fixture: they put the screen in a state that differs from the expected
 * one, run one call, and read back grid, tab, caption and active table. Later tests drive an
 * installed program, choosing models and typing, clicking, saving and opening through the user
 * helpers. ShownGrid ties these together, since the grids share one area and exactly one should be
 * visible.
 */
#include "tables/user_table_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/scratch_folder.h"
#include "support/table_tab_fixture.h"
#include "tables/user_table_grid.h"

namespace virdal {
namespace user_table_tab_test {

using test_support::OpenFixture;
using test_support::TableTabFixture;
using test_support::UserChooseEntry;

// The grids that compete for the table area. ShownGrid detects a second visible grid only if it is
// listed here, and the event test seeds its points through the same list.
constexpr const char* kGrids[] = {"LnrFlexGrid", "TCFlexGrid", "RTDFlexGrid"};
// Must differ from kWindowBackground, otherwise CellIsNormal would hold even if a layout repainted
// nothing.
constexpr std::uint32_t kInvertedBack = SysColor::kDesktop;

// Both colours have to match, although MarkInverted changes only the background, so a repaint that
// spoils the text colour fails too.
bool CellIsNormal(const Grid& grid, int row, int col) {
  return grid.CellBackColor(row, col) == SysColor::kWindowBackground &&
         grid.CellForeColor(row, col) == SysColor::kWindowText;
}

// The text is addressed by row and column, but the colour call takes no position: it paints the
// current cell, so row and column are set before it. The grid is left with that cell current.
void MarkInverted(Grid& grid, int row, const std::string& text) {
  grid.SetTextMatrix(row, 1, text);
  grid.SetRow(row);
  grid.SetCol(1);
  grid.SetCellBackColor(kInvertedBack);
}

// The grid the table area shows; "" when it shows none or more than one.
std::string ShownGrid(const ConfigScreen& screen) {
  std::string shown;
  for (const char* name : kGrids) {
    if (!screen.Get<Grid>(name).Visible()) continue;
    if (!shown.empty()) return "";
    shown = name;
  }
  return shown;
}

// A control the screen lacks counts as not visible, so a false result does not prove that the
// control exists.
bool Visible(const ConfigScreen& screen, const char* name) {
  const Control* control = screen.FindControl(name);
  return control && control->Visible();
}

TEST(UserTableTabTest, LayoutsLabelHeadAndRepaintTheGridOfEachScreen) {
  // Each label pairs a grid row with the text expected in column 0. On g2UnivConfig numbering
  // starts at zero, so row 10 reads "09" and row 1001 reads "1000"; on g8QyConfig row 10 reads
  // "10". Numbers below ten are padded to two digits.
  const struct {
    ScreenId screen;
    std::vector<std::pair<int, const char*>> labels;
    const char* tc_header;
    const char* rtd_header;
    const char* tc_check;  // lblCheck afterwards; nullptr where the screen has none
    const char* rtd_check;
  } kScreens[] = {
      {ScreenId::g2UnivConfig,
       {{1, "00"}, {10, "09"}, {101, "100"}, {1001, "1000"}},
       "  X(k)       mV",
       "  X(k)       OHM",
       nullptr,
       nullptr},
      {ScreenId::g8QyConfig,
       {{1, "01"}, {10, "10"}, {300, "300"}},
       "  Emf(k)     mV",
       "  Rtd(k)     OHM",
       "-78mV =< Emf(k) =< 78mV",
       "0 Ohm =< Rtd(k) =< 8000 Ohm"},
  };
  for (const auto& s : kScreens) {
    // With both screens this gives eight runs, each on a fresh fixture, so no run sees the grid
    // another one laid out.
    for (const bool rtd : {false, true}) {
      for (const bool clear : {false, true}) {
        SCOPED_TRACE(std::string(IdentityOf(s.screen).name) + (rtd ? " RTD" : " TC") + (clear ? " clearing" : ""));
        TableTabFixture f(s.screen);
        const std::string name = rtd ? "RTDFlexGrid" : "TCFlexGrid";
        // The last label entry must name the last row of the grid, because the expected row count
        // is derived from it: 1001 gives 1002 rows with the header, 300 gives 301.
        const int last_row = s.labels.back().first;
        Grid& grid = f.grid(name);
        // Points at both ends of the grid catch a clearing or repainting loop that starts late or
        // stops early.
        MarkInverted(grid, 1, "1.5");
        MarkInverted(grid, last_row, "9");
        // Filled before the layout and expected unchanged after it, in the clearing runs as well:
        // clearing concerns the points, not these fields.
        const std::vector<std::pair<const char*, const char*>> fields = {
            {"txtBase", "-10"}, {"txtStep", "1"}, {"txtSize", "3"}};
        for (const auto& [field, text] : fields) f.box(field).SetText(text);
        // Find gives null where the screen has no such list, so the text is set only where there
        // is one; the checks at the end read it on g2UnivConfig alone.
        if (auto* range = f.screen.Find<ComboBox>("cmbRange")) range->SetText("300 ohm");
        // A value other than the expected "0.00", so the check below shows that the layout resets
        // this cell whether or not it clears the points.
        f.screen.Image.SetValue(2, 0, "7");

        if (rtd)
          LayoutRtdGrid(f.screen, clear);
        else
          LayoutTcGrid(f.screen, clear);

        EXPECT_EQ(grid.Rows(), last_row + 1);
        EXPECT_EQ(grid.Cols(), 2);
        for (const auto& [row, label] : s.labels) EXPECT_EQ(grid.TextMatrix(row, 0), label) << row;
        EXPECT_EQ(grid.TextMatrix(0, 0), "  k");
        EXPECT_EQ(grid.TextMatrix(0, 1), rtd ? s.rtd_header : s.tc_header);
        // A null entry skips the check, so lblCheck is looked up only on the screen that has an
        // expected text for it.
        if (const char* check = rtd ? s.rtd_check : s.tc_check) {
          EXPECT_EQ(f.screen.Get<Label>("lblCheck").Caption(), check);
        }
        EXPECT_EQ(f.screen.ActiveTable, rtd ? ActiveTableKind::kUserRtd : ActiveTableKind::kUserTc);
        EXPECT_EQ(ShownGrid(f.screen), name);
        EXPECT_EQ(f.screen.Image.Value(2, 0), "0.00");
        // The only outcome that depends on the clear argument: without it the typed points
        // survive, while the colours return to normal in both cases.
        EXPECT_EQ(grid.TextMatrix(1, 1), clear ? "" : "1.5");
        EXPECT_EQ(grid.TextMatrix(last_row, 1), clear ? "" : "9");
        EXPECT_TRUE(CellIsNormal(grid, 1, 1));
        EXPECT_TRUE(CellIsNormal(grid, last_row, 1));
        for (const auto& [field, text] : fields) {
          EXPECT_EQ(f.box(field).Text(), text);
          EXPECT_TRUE(f.box(field).Visible());
        }
        for (const char* label : {"lblStep", "lblBase", "lblSize", "lblStepUnit", "lblBaseUnit"})
          EXPECT_TRUE(Visible(f.screen, label)) << label;
        if (s.screen == ScreenId::g2UnivConfig) {
          EXPECT_EQ(f.screen.Get<ComboBox>("cmbRange").Text(), "300 ohm");
          // The range controls appear for the RTD table only, yet the chosen text is kept even
          // while the thermocouple layout hides them.
          EXPECT_EQ(Visible(f.screen, "cmbRange"), rtd);
          EXPECT_EQ(Visible(f.screen, "lblRange"), rtd);
        }
      }
    }
  }
}

// The table tab after each event that sets it, on both screens. Before the event the tab shows
// the RTD grid under another caption with no table active, and every grid holds a point in row 1.
TEST(UserTableTabTest, EachEventSetsTheTabAsItsScreenDoes) {
  using Kind = ActiveTableKind;
  // Sets the option and the input type first, because ShowTableTabForInputType takes only the
  // screen and has to find both there. The inner lambda captures by copy since it runs long after
  // this call has returned.
  const auto open = [](const char* type, bool linearization) {
    return [=](TableTabFixture& f) {
      f.SetLinearization(linearization);
      f.input_type().SetText(type);
      ShowTableTabForInputType(f.screen);
    };
  };
  // Adapts a function on the screen state to the event signature, so select and open cases share
  // one table.
  const auto select = [](void (*operation)(ScreenState&)) { return [=](TableTabFixture& f) { operation(f.screen); }; };
  // Where an event should switch the tab, tab_before is the opposite of tab_after, so doing
  // nothing fails. The three micro select cases begin and end with the same value. Select events
  // empty the shown grid's points, while open events keep them.
  const struct {
    const char* name;
    ScreenId screen;
    std::function<void(TableTabFixture&)> event;
    bool tab_before;
    bool tab_after;
    const char* caption;
    const char* grid;
    Kind kind;
    bool points_cleared;
  } kCases[] = {
      {"universal, User's TC chosen", ScreenId::g2UnivConfig, select(SelectTcTableTab), false, true, "TC TBL",
       "TCFlexGrid", Kind::kUserTc, true},
      {"universal, User's RTD chosen", ScreenId::g2UnivConfig, select(SelectRtdTableTab), false, true, "RTD TBL",
       "RTDFlexGrid", Kind::kUserRtd, true},
      {"universal, another type chosen", ScreenId::g2UnivConfig, select(SelectLinearizerTableTab), true, false,
       "ﾘﾆｱﾗｲｻﾞ", "LnrFlexGrid", Kind::kLinearizer, true},
      {"universal, opened User's TC", ScreenId::g2UnivConfig, open("User's TC", false), false, true, "TC TBL",
       "TCFlexGrid", Kind::kUserTc, false},
      {"universal, opened User's TC with linearization on: the TC table wins", ScreenId::g2UnivConfig,
       open("User's TC", true), false, true, "TC TBL", "TCFlexGrid", Kind::kUserTc, false},
      {"universal, opened User's RTD", ScreenId::g2UnivConfig, open("User's RTD", false), false, true, "RTD TBL",
       "RTDFlexGrid", Kind::kUserRtd, false},
      {"universal, opened another type with linearization on", ScreenId::g2UnivConfig, open("K", true), false, true,
       "ﾘﾆｱﾗｲｻﾞ", "LnrFlexGrid", Kind::kLinearizer, false},
      {"universal, opened another type with linearization off", ScreenId::g2UnivConfig, open("K", false), true, false,
       "before", "RTDFlexGrid", Kind::kNone, false},
      {"micro, User's TC chosen", ScreenId::g8QyConfig, select(SelectTcTableTab), false, false, "TC TBL", "TCFlexGrid",
       Kind::kUserTc, true},
      {"micro, User's RTD chosen", ScreenId::g8QyConfig, select(SelectRtdTableTab), false, false, "RTD TBL",
       "RTDFlexGrid", Kind::kUserRtd, true},
      {"micro, the linearizer selected leaves the tab enabled", ScreenId::g8QyConfig, select(SelectLinearizerTableTab),
       true, true, "ﾘﾆｱﾗｲｻﾞ", "LnrFlexGrid", Kind::kLinearizer, true},
      {"micro, opened User's TC", ScreenId::g8QyConfig, open("User's TC", false), false, true, "TC TBL", "TCFlexGrid",
       Kind::kUserTc, false},
      {"micro, opened another type with linearization on", ScreenId::g8QyConfig, open("K", true), false, true, "before",
       "RTDFlexGrid", Kind::kNone, false},
      {"micro, opened another type with linearization off", ScreenId::g8QyConfig, open("K", false), true, false,
       "before", "RTDFlexGrid", Kind::kNone, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TableTabFixture f(c.screen);
    for (const char* name : kGrids) {
      f.grid(name).SetTextMatrix(1, 1, "7");
      // Starting from the RTD grid, the caption "before" and kNone makes an untouched tab
      // recognisable: the cases that expect these three values expect the event to change at most
      // the enabled state.
      f.grid(name).SetVisible(std::string(name) == "RTDFlexGrid");
    }
    f.screen.ActiveTable = Kind::kNone;
    f.tabs().SetTabCaption(TableTabFixture::kTableTab, "before");
    f.tabs().SetTabEnabled(TableTabFixture::kTableTab, c.tab_before);

    c.event(f);

    EXPECT_EQ(f.tabs().TabEnabled(TableTabFixture::kTableTab), c.tab_after);
    EXPECT_EQ(f.tabs().TabCaption(TableTabFixture::kTableTab), c.caption);
    EXPECT_EQ(ShownGrid(f.screen), c.grid);
    EXPECT_EQ(f.screen.ActiveTable, c.kind);
    // Only the grid expected to be shown is examined; the points of the hidden grids are not
    // checked.
    EXPECT_EQ(f.grid(c.grid).TextMatrix(1, 1), c.points_cleared ? "" : "7");
  }
}

// A definition without the input type's row: the tab reads no user table and follows the option.
TEST(UserTableTabTest, WithoutTheInputTypeRowNoUserTableIsShown) {
  // The empty second argument gives the fixture a definition with no rows, so the text "User's TC"
  // set next must not be enough to bring up the thermocouple table.
  TableTabFixture f(ScreenId::g2UnivConfig, {});
  f.input_type().SetText("User's TC");
  f.SetLinearization(false);
  // Enabled beforehand, so the tab can end up disabled only through the call, which follows the
  // linearization option switched off above.
  f.tabs().SetTabEnabled(TableTabFixture::kTableTab, true);

  ShowTableTabForInputType(f.screen);

  EXPECT_FALSE(f.tabs().TabEnabled(TableTabFixture::kTableTab));
  EXPECT_NE(f.screen.ActiveTable, ActiveTableKind::kUserTc);
  EXPECT_FALSE(f.grid("TCFlexGrid").Visible());
}

// Choosing a micro model sets its table up and then disables the tab until an input type enables it.
TEST(UserTableTabTest, AMicroModelSelectsItsTableAndDisablesTheTab) {
  // The model file alone decides the table here: no input type is chosen between opening the
  // screen and the checks.
  const struct {
    const char* model;
    const char* caption;
    const char* grid;
    ActiveTableKind kind;
  } kCases[] = {
      {"G8YT2.def", "TC TBL", "TCFlexGrid", ActiveTableKind::kUserTc},
      {"G8YR2.def", "RTD TBL", "RTDFlexGrid", ActiveTableKind::kUserRtd},
      {"G8YM2.def", "ﾘﾆｱﾗｲｻﾞ", "LnrFlexGrid", ActiveTableKind::kLinearizer},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    // A new program for each model keeps the previous model's tab and grids out of the result.
    test_support::InstalledProgram program;
    ConfigScreen& screen = program.Choose(c.model);

    EXPECT_EQ(screen.id(), ScreenId::g8QyConfig);
    EXPECT_FALSE(screen.Tabs().TabEnabled(TableTabFixture::kTableTab));
    EXPECT_EQ(screen.Tabs().TabCaption(TableTabFixture::kTableTab), c.caption);
    EXPECT_EQ(ShownGrid(screen), c.grid);
    EXPECT_EQ(screen.ActiveTable, c.kind);
  }
}

// The user's actions on the installed program, each on the tab page that holds the control.
void UserTypes(ConfigScreen& screen, const std::string& box_name, const std::string& text) {
  TextBox& box = screen.Get<TextBox>(box_name);
  // The box's page is brought up first, since a user can type only into a control on the page in
  // front. ASSERT_TRUE requires a void function and, on failure, leaves only this helper, not the
  // test that called it.
  OpenFixture::Show(box);
  ASSERT_TRUE(box.UserType(text));
}

void UserClicks(ConfigScreen& screen, const std::string& button) {
  auto& control = screen.Get<CommandButton>(button);
  OpenFixture::Show(control);
  ASSERT_TRUE(control.UserClick());
}

// A point typed with the cell editor: the cell clicked, the value typed, MODIFY.
void UserEntersPoint(ConfigScreen& screen, const std::string& grid_name, int row, const std::string& text) {
  Grid& grid = screen.Get<Grid>(grid_name);
  OpenFixture::Show(grid);
  // Neither the value box nor the button is told a row, so this click picks the cell that will be
  // changed. Points are in column 1; column 0 holds the row labels.
  ASSERT_TRUE(grid.UserClickCell(row, 1));
  UserTypes(screen, "txtLnrNewValue", text);
  UserClicks(screen, "cmdLnrChangeOK");
}

// A user table goes through SAVE and OPEN as the user works on the installed universal model: the
// input kind and the user type chosen from their lists, the fields typed, the points entered with
// the cell editor, the files chosen in the dialogs. In between the user empties the points and
// chooses another type, which shows the linearizer.
TEST(UserTableTabTest, ASavedUserTableReopensInItsGrid) {
  // other_type belongs to the same kind as type, so the switch away from the user table needs only
  // the type list.
  const struct {
    const char* kind;
    const char* type;
    const char* other_type;
    const char* grid;
    const char* caption;
    ActiveTableKind table;
  } kCases[] = {
      {"Thermocouple", "User's TC", "K", "TCFlexGrid", "TC TBL", ActiveTableKind::kUserTc},
      {"RTD", "User's RTD", "Pt100", "RTDFlexGrid", "RTD TBL", ActiveTableKind::kUserRtd},
  };
  constexpr int kKindList = 0;
  constexpr int kTypeList = 2;
  const std::vector<std::pair<const char*, const char*>> kFields = {{"txtBase", "-10"}, {"txtStep", "5"}, {"txtSize", "3"}};
  // Negative, zero and positive values, as many as the "3" typed in txtSize.
  const std::vector<std::string> kPoints = {"-0.392", "0", "0.397"};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    test_support::InstalledProgram program;
    test_support::ScratchFolder scratch;
    const std::string path = (scratch.path() / "user_table.cfg").string();
    ConfigScreen& screen = program.Choose("G2YU.def");
    UserChooseEntry(screen, kKindList, c.kind);
    UserChooseEntry(screen, kTypeList, c.type);
    for (const auto& [field, text] : kFields) UserTypes(screen, field, text);
    // Row 0 is the header, so row 1 takes kPoints[0]. std::ssize is signed, which keeps the
    // comparison with the int row free of sign conversion.
    for (int row = 1; row <= std::ssize(kPoints); ++row) UserEntersPoint(screen, c.grid, row, kPoints[row - 1]);
    // The dialog's answer is queued before the click, because the dialog asks for it while the
    // click is being handled.
    program.headless.files.Choose(path);
    UserClicks(screen, "cmdSave");

    // Emptied after saving, so the values found after OPEN must have come from the file and not
    // from text left in the grid.
    for (int row = 1; row <= std::ssize(kPoints); ++row) UserEntersPoint(screen, c.grid, row, "");
    UserChooseEntry(screen, kTypeList, c.other_type);
    // Confirms that the user table has left the area; otherwise the grid check after OPEN could
    // pass without OPEN doing anything.
    ASSERT_EQ(ShownGrid(screen), "LnrFlexGrid");
    // Both answers must be in place before the click: No for a message box, and the saved path for
    // the file dialog.
    program.headless.messages.Answer(MsgAnswer::kNo);
    program.headless.files.Choose(path);
    UserClicks(screen, "cmdOpen");

    EXPECT_EQ(ShownGrid(screen), c.grid);
    EXPECT_EQ(screen.ActiveTable, c.table);
    EXPECT_TRUE(screen.Tabs().TabEnabled(TableTabFixture::kTableTab));
    EXPECT_EQ(screen.Tabs().TabCaption(TableTabFixture::kTableTab), c.caption);
    for (int row = 1; row <= std::ssize(kPoints); ++row)
      EXPECT_EQ(screen.Get<Grid>(c.grid).TextMatrix(row, 1), kPoints[row - 1]) << row;
    for (const auto& [field, text] : kFields) EXPECT_EQ(screen.Get<TextBox>(field).Text(), text) << field;
    // An answer left over means a box or dialog that the test counted on did not appear.
    EXPECT_TRUE(program.headless.messages.AllAnswersUsed());
    EXPECT_TRUE(program.headless.files.AllAnswersUsed());
  }
}

TEST(UserTableTabTest, TheRangeListHoldsTheFiveRangesAndKeepsTheShownText) {
  // One text that is also an entry of the new list and one empty text: filling must neither drop
  // the first nor select an entry for the second.
  for (const char* shown : {"300 ohm", ""}) {
    SCOPED_TRACE(shown);
    TableTabFixture f(ScreenId::g2UnivConfig);
    auto& list = f.screen.Get<ComboBox>("cmbRange");
    // A leftover entry that must be gone afterwards, which shows that filling replaces the list
    // instead of appending to it.
    list.AddItem("old");
    list.SetText(shown);

    FillRtdRangeList(f.screen);

    std::vector<std::string> items;
    for (int row = 0; row < list.ListCount(); ++row) items.push_back(list.List(row));
    EXPECT_EQ(items, (std::vector<std::string>{"8000 ohm", "1000 ohm", "300 ohm", "150 ohm", "50 ohm"}));
    EXPECT_EQ(list.Text(), shown);
  }
}

// Codes count from zero in the order of the list test above, so "8000 ohm" is 0 and "50 ohm" is 4.
// As 0 is a valid code, an unknown text gives nullopt. The match is case-sensitive: "300 Ohm" has
// no code.
TEST(UserTableTabTest, RangeCodesAreThePositionsInTheList) {
  EXPECT_EQ(RtdRangeCode("8000 ohm"), 0);
  EXPECT_EQ(RtdRangeCode("50 ohm"), 4);
  EXPECT_EQ(RtdRangeCode("300 Ohm"), std::nullopt);
  EXPECT_EQ(RtdRangeCode(""), std::nullopt);
}

}  // namespace user_table_tab_test
}  // namespace virdal
