/*
 * Drives a screen's CHECK from start to end and pins its order: blank boxes first, then the rules
 * for items or rows, then a table where the settings call for one, and a closing message. Some
 * tests click the button on an installed model and run the program's own rules. Others pass in a
 * CheckRoutines that lets everything through except the entries they replace, so the driver's flow
 * is seen apart from the rules. Results are read from the message log, box colours, progress bars
 * and bytes sent to the port.
 */
#include "transfer/check_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/definition_lookups.h"
#include "files/transfer_state.h"
#include "items/item_colors.h"
#include "items/item_validation.h"
#include "support/check_fixture.h"
#include "support/check_screen_fixture.h"
#include "support/editor_fixture.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"

namespace virdal {
namespace check_driver_test {

using test_support::BoxRow;
using test_support::CheckFixture;
using test_support::CheckScreenFixture;
using test_support::DefinitionRow;
using test_support::EditorFixture;
using test_support::EmptyBox;
using test_support::kBlankTextBoxBox;
using test_support::kCheckCompleteBox;
using test_support::kInvalidDataBox;
using test_support::OpenFixture;
using test_support::PassingRoutines;

using Messages = std::vector<ShownBox>;

// The result of the click is dropped, so a caller has to tell from the messages or another effect
// whether a check really ran.
void ClickCheck(ConfigScreen& screen) {
  auto& button = screen.Get<CommandButton>("cmdCheck");
  OpenFixture::Show(button);
  button.UserClick();
}

// Looks at the background alone; the text colour plays no part in the answer.
bool IsInverted(const ConfigScreen& screen, int box) {
  return screen.Get<TextBox>("Text", box).BackColor() == ItemColors::kInvalidBack;
}

// A per-row rule that fails the rows whose value box holds "bad", painting their boxes inverted.
bool FailRowsHoldingBad(ScreenState& screen, int row) {
  // Column 9 of the definition row leads to the index of its text box. A negative index, or an
  // index without such a box, counts as a pass below, so rows without a text box never fail this
  // rule.
  const int box = ControlIndexAt(screen.Definition.Data, row, 9);
  auto* text = box < 0 ? nullptr : screen.form().Find<TextBox>("Text", box);
  if (!text || text->Text() != "bad") return true;
  text->SetBackColor(ItemColors::kInvalidBack);
  return false;
}

// The first-series start screen on an installed model without a linearizer, through the user's
// click and the program's own rules.
TEST(CheckDriverTest, TheFirstGenerationScreenWithItsOwnRules) {
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QK.def", {{2, "TAG"}, {10, "Tc-2: K(CA)"}, {14, "0"}, {15, "100"}, {19, "0"}, {20, "100"}});
  // Gathers what is written to the port across all three checks of this test, and is compared once
  // at the end.
  std::string sent;
  f.headless.port.OnWrite = [&sent](const std::string& bytes) { sent += bytes; };
  // Drops whatever the preparation has logged, so that the comparison below sees the check's own
  // message alone.
  f.headless.messages.ClearLog();

  ClickCheck(screen);
  EXPECT_EQ(f.headless.messages.Log(), Messages{kCheckCompleteBox});

  // A blank box and a tag the rules would reject: only the blank is reported, nothing repainted.
  f.headless.messages.ClearLog();
  // The tag is made wrong before the blank is, so a check that ran its rules in spite of the blank
  // would paint box 1 and be caught below.
  screen.Get<TextBox>("Text", 1).SetText("全角");
  screen.Get<TextBox>("Text", 9).SetText("");
  ClickCheck(screen);
  EXPECT_EQ(f.headless.messages.Log(), Messages{kBlankTextBoxBox});
  EXPECT_FALSE(IsInverted(screen, 1));

  // Two failing boxes: both inverted, one message.
  f.headless.messages.ClearLog();
  // Box 1 still holds the tag from the step before, so filling box 9 with a bad value leaves two
  // failing boxes and no blank one.
  screen.Get<TextBox>("Text", 9).SetText("300");
  ClickCheck(screen);
  EXPECT_EQ(f.headless.messages.Log(), Messages{kInvalidDataBox});
  EXPECT_TRUE(IsInverted(screen, 1));
  EXPECT_TRUE(IsInverted(screen, 9));
  EXPECT_EQ(sent, "");
}

// Values of an installed frequency model and of an installed third-generation model, with the
// linearization off, that pass their screen's rules.
const CheckFixture::Values kValidFrequencyValues = {
    {2, "TAG"},    {3, "50%"},     {5, "0 Hz"}, {6, "0%"},    {7, "0%"},    {8, "0 Hz"},  {9, "1kHz"},
    {12, "10 Hz"}, {13, "100 Hz"}, {14, "0"},   {15, "1000"}, {18, "100%"}, {19, "100%"}, {20, "100ms"},
    {21, "50ms"},  {22, "50ms"},   {24, "50%"}, {25, "10%"},  {33, "1 Hz"},
    {23, "0:NPN OPEN COLLECTOR"},   {27, "0:ENERGIZED"},        {28, "0:NONE"},  {29, "0:10mV"},
};
const CheckFixture::Values kValidThirdGenerationValues = {
    {2, "TAG"},       {3, "0"},    {4, "0"},  {6, "0"},    {10, "OFF"},
    {11, "0-10Hz"},   {13, "5"},   {14, "0"}, {15, "20"},  {18, "100"},
    {21, "NO ALARM"}, {22, "100"}, {23, "2"}, {24, "100"}, {25, "NORMALLY OPEN"},
};

// The ROM version box, which an upload fills.
constexpr int kRomVersionBox = 0;

// Takes the list by value, so the shared constants stay as they are. It replaces an entry that is
// already there and adds none: an item missing from the list would leave the values unchanged
// without a sign, and the case would then test the valid set.
CheckFixture::Values With(CheckFixture::Values values, int item, const std::string& value) {
  for (auto& [at, old] : values)
    if (at == item) old = value;
  return values;
}

// The frequency and third-generation screens on an installed model, through the user's click and
// their own rules: valid values pass, one invalid value is inverted and reported once; nothing
// reaches the device.
TEST(CheckDriverTest, TheFrequencyAndThirdGenerationScreensWithTheirOwnRules) {
  // The check changes the value instead of failing it: 127 is cut to 125, the next lower multiple
  // of 5. That is why this case expects the notice first and the completion message after it.
  const ShownBox kRoundedTo5ms{"Item20 の値は、5msec単位に切り捨てました｡\n\r127msec -----> 125msec", 48, "設定値ﾁｪｯｸ"};
  const struct {
    const char* what;
    std::string model;
    CheckFixture::Values values;
    int inverted_item;  // 0: none
    Messages messages;
  } kCases[] = {
      {"frequency, valid", "QEKF.def", kValidFrequencyValues, 0, {kCheckCompleteBox}},
      {"frequency, 33 with five digits",
       "QEKF.def",
       With(kValidFrequencyValues, 33, "12345 Hz"),
       33,
       {kInvalidDataBox}},
      {"frequency, 20 rounded down",
       "QEKF.def",
       With(kValidFrequencyValues, 20, "127"),
       0,
       {kRoundedTo5ms, kCheckCompleteBox}},
      {"third generation, valid", "QDE2.def", kValidThirdGenerationValues, 0, {kCheckCompleteBox}},
      {"third generation, 22 beyond 115",
       "QDE2.def",
       With(kValidThirdGenerationValues, 22, "116"),
       22,
       {kInvalidDataBox}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new installation for each case keeps a value or colour from one case out of the next.
    test_support::InstalledProgram program;
    ConfigScreen& screen = CheckFixture::Prepared(program.Choose(c.model), c.values);
    // No upload runs here, and a box left blank would end the check before its rules.
    screen.Get<TextBox>("Text", kRomVersionBox).SetText("1.00");
    std::string sent;
    program.headless.port.OnWrite = [&sent](const std::string& bytes) { sent += bytes; };
    program.headless.messages.ClearLog();

    ClickCheck(screen);
    EXPECT_EQ(program.headless.messages.Log(), c.messages);
    for (const auto& [item, value] : c.values) {
      // An item that is not held in a text box gives a negative index and has no background to
      // compare.
      const int box = ItemTextIndexByNumber(screen, 1, item);
      if (box < 0) continue;
      // Checked for each item and not just the bad one, so a rule that paints a neighbour is
      // caught. In the valid cases inverted_item is 0, which matches no item in the lists, so no
      // box may be inverted.
      EXPECT_EQ(IsInverted(screen, box), item == c.inverted_item) << "item " << item;
    }
    // The bar has to be back at zero after a failed check as well as after a passed one.
    EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
    EXPECT_EQ(sent, "");
  }
}

// Box 5 is blank and box 8 holds a value the rule would fail. The blank is reported alone, and box
// 8 keeps its colour, which shows that the rule was not called.
TEST(CheckDriverTest, ABlankBoxEndsTheCheckBeforeAnyRule) {
  CheckScreenFixture f(ScreenId::g2QyConfig);
  f.WriteDefinition({BoxRow("02", 1), BoxRow("12", 5), BoxRow("13", 8), BoxRow("34", 12), BoxRow("35", 13)});
  ConfigScreen& screen = f.ShowFilled();
  screen.Get<TextBox>("Text", 8).SetText("bad");
  EmptyBox(screen, 5);
  CheckRoutines routines = PassingRoutines();
  routines.ValidateRow = FailRowsHoldingBad;

  cmdCheck_Click(screen, routines);
  EXPECT_EQ(f.Messages(), Messages{kBlankTextBoxBox});
  EXPECT_FALSE(IsInverted(screen, 8)) << "no rule ran";
}

// Two of the three rows fail. Both boxes must be painted, so the loop may not stop at the first
// failure, yet the user sees one message and not one for each row.
TEST(CheckDriverTest, EveryRowIsJudgedAndOneMessageTellsOfTheFailures) {
  CheckScreenFixture f(ScreenId::g2QyConfig);
  f.WriteDefinition({BoxRow("02", 1), BoxRow("12", 5), BoxRow("13", 8)});
  ConfigScreen& screen = f.ShowFilled();
  for (int box : {5, 8}) screen.Get<TextBox>("Text", box).SetText("bad");
  CheckRoutines routines = PassingRoutines();
  routines.ValidateRow = FailRowsHoldingBad;

  cmdCheck_Click(screen, routines);
  EXPECT_EQ(f.Messages(), Messages{kInvalidDataBox});
  EXPECT_TRUE(IsInverted(screen, 5));
  EXPECT_TRUE(IsInverted(screen, 8));
}

// The bar after each row (row x 100 / 31 in single precision), at 100 while the completion message
// is shown, and both bars at 0 after it.
TEST(CheckDriverTest, TheBarFollowsTheRowsAndIsBackAtZeroAfterTheMessage) {
  CheckScreenFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = f.ShowFilled();
  auto& bar = screen.Get<ProgressBar>("ProgressBar");
  auto& linearizer_bar = screen.Get<ProgressBar>("LnrProgressBar");
  // Both bars start away from zero, so a check that never touched them would not pass the last two
  // comparisons.
  bar.SetValue(50);
  linearizer_bar.SetValue(50);
  std::vector<double> before_row;
  CheckRoutines routines = PassingRoutines();
  // The rule is called before the bar moves for its row, so each entry shows the value left by the
  // row before.
  routines.ValidateRow = [&](ScreenState&, int) {
    before_row.push_back(bar.Value());
    return true;
  };
  double bar_at_message = -1;
  // Runs while the box is up, the one moment at which the bar's value of 100 can be read from
  // outside.
  f.headless.messages.AnswerWith([&](const ShownBox&) {
    bar_at_message = bar.Value();
    return MsgAnswer::kOk;
  });

  cmdCheck_Click(screen, routines);
  std::vector<double> expected = {0};
  // The list has 32 entries. The first two are 0, from the reset and from row 0; the next is 100 /
  // 31, about 3.23, and the last is 30 x 100 / 31, about 96.77. The cast to float matters, since
  // the comparison is exact and a double would differ in its last digits.
  for (int row = 0; row < 31; ++row) expected.push_back(static_cast<float>(row * 100.0 / 31));
  EXPECT_EQ(before_row, expected);
  EXPECT_EQ(f.Messages(), Messages{kCheckCompleteBox});
  EXPECT_EQ(bar_at_message, 100);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(linearizer_bar.Value(), 0);
}

// The third generation's CHECK locks the buttons and tabs while it runs; the first linearizer point
// is tested by the linearizer tab's state before the lock.
TEST(CheckDriverTest, TheThirdGenerationLocksTheScreenDuringTheCheck) {
  CheckScreenFixture f(ScreenId::QyConfig_V3);
  ConfigScreen& screen = f.ShowFilled();
  // Tab 2 starts disabled, so unlocking must bring back each tab's former state; simply enabling
  // them all would fail below.
  for (int tab = 0; tab < 7; ++tab) screen.Tabs().SetTabEnabled(tab, tab != 2);
  bool locked_during_rules = false;
  CheckRoutines routines = PassingRoutines();
  // This screen is judged by one call for all its items, so the state during the check is observed
  // from ValidateItems and not from a row rule.
  routines.ValidateItems = [&](ScreenState& s) {
    locked_during_rules = !s.form().Get<CommandButton>("cmdCheck").Enabled() &&
                          !s.form().Get<CommandButton>("cmdSet2").Enabled() && !s.Tabs().TabEnabled(0);
    return true;
  };

  cmdCheck_Click(screen, routines);
  EXPECT_TRUE(locked_during_rules);
  EXPECT_EQ(f.Messages(), Messages{kCheckCompleteBox});
  EXPECT_TRUE(screen.Get<CommandButton>("cmdCheck").Enabled());
  for (int tab = 0; tab < 7; ++tab) EXPECT_EQ(screen.Tabs().TabEnabled(tab), tab != 2) << "tab " << tab;

  f.headless.messages.ClearLog();
  // Empties a cell of the first point while its tab is enabled. Had the tab's state been read
  // after the lock, the tab would seem disabled and the blank would be missed.
  screen.Get<Grid>("LnrFlexGrid").SetTextMatrix(1, 2, "");
  cmdCheck_Click(screen, routines);
  EXPECT_EQ(f.Messages(), Messages{kBlankTextBoxBox}) << "the linearizer tab was enabled before the lock";
  EXPECT_TRUE(screen.Get<CommandButton>("cmdCheck").Enabled());
}

// The pulse screen checks its linearizer grid after its rules have passed, when linearization is
// on; the bar stands at 100 meanwhile.
TEST(CheckDriverTest, ThePulseScreenChecksItsGridAfterItsRules) {
  // The last case fails a row and expects the grid to be left alone, unlike the compact screen
  // further down, which checks its table after a failing row too.
  const struct {
    const char* name;
    int linearization;
    bool rows_pass;
    bool grid_passes;
    bool grid_checked;
    Messages messages;
  } kCases[] = {
      {"on, bad grid", 1, true, false, true, {kInvalidDataBox}},
      {"on, good grid", 1, true, true, true, {kCheckCompleteBox}},
      {"off", 0, true, false, false, {kCheckCompleteBox}},
      {"on, a failing row", 1, false, true, false, {kInvalidDataBox}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CheckScreenFixture f(ScreenId::g2QyConfig_V2);
    ConfigScreen& screen = f.ShowFilled();
    // Button 1 of the pair turns the linearization on, button 0 turns it off, so the case's number
    // serves as the index.
    screen.Get<OptionButton>("Opt_Lnr", c.linearization).SetValue(true);
    bool grid_checked = false;
    CheckRoutines routines = PassingRoutines();
    routines.ValidateRow = [&](ScreenState&, int) { return c.rows_pass; };
    routines.CheckLinearizerTable = [&](ScreenState& s) {
      grid_checked = true;
      // Asserted inside the routine, because after the click the message is there and the bar has
      // moved on.
      EXPECT_TRUE(f.Messages().empty());
      EXPECT_EQ(s.form().Get<ProgressBar>("ProgressBar").Value(), 100);
      return c.grid_passes;
    };

    cmdCheck_Click(screen, routines);
    EXPECT_EQ(grid_checked, c.grid_checked);
    EXPECT_EQ(f.Messages(), c.messages);
  }
}

// After every CHECK, passed or not, the linearizer grid is marked as repainted by it; the frequency
// screen has no grid.
TEST(CheckDriverTest, EveryCheckMarksTheLinearizerGridRepainted) {
  for (const auto& identity : kScreens) {
    for (const bool passes : {true, false}) {
      SCOPED_TRACE(std::string(identity.name) + (passes ? " passing" : " failing"));
      CheckScreenFixture f(identity.id);
      ConfigScreen& screen = f.ShowFilled();
      CheckRoutines routines = PassingRoutines();
      // Some screens judge all items in one call and others go row by row. Setting both gives the
      // wanted outcome whichever way the screen takes.
      routines.ValidateItems = [passes](ScreenState&) { return passes; };
      routines.ValidateRow = [passes](ScreenState&, int) { return passes; };

      cmdCheck_Click(screen, routines);
      EXPECT_EQ(screen.TableEdit.Linearizer.CheckRepainted, identity.id != ScreenId::QyConfig_V2);
    }
  }
}

// The cell open in the editor when CHECK paints it keeps CHECK's colours when the user opens the
// next cell; without CHECK in between it gets back the colours it was opened with.
TEST(CheckDriverTest, TheNextGridClickKeepsTheColoursCheckPainted) {
  // Both runs paint the same cell in the same colours; what differs is whether the painting
  // happens inside a check.
  for (const bool check_between : {true, false}) {
    SCOPED_TRACE(check_between ? "CHECK between the clicks" : "no CHECK between the clicks");
    EditorFixture f(ScreenId::g2QyConfig);
    f.headless.messages.AcceptOkBoxes(true);
    f.screen.DefFileName = "G2YF.def";
    f.screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    const auto paint_first_x_inverted = [&f] {
      f.grid().SetRow(1);
      f.grid().SetCol(1);
      f.grid().SetCellBackColor(test_support::kInvertedCell.back);
      f.grid().SetCellForeColor(test_support::kInvertedCell.fore);
    };
    // Opens the cell while it still has its normal colours, which are the ones the editor will
    // give back later.
    f.grid().UserClickCell(1, 1);
    CheckRoutines routines = PassingRoutines();
    // Paints from within the check, as a real table check would on a bad point, and reports a
    // failure.
    routines.CheckLinearizerTable = [&](ScreenState&) {
      paint_first_x_inverted();
      return false;
    };
    if (check_between)
      cmdCheck_Click(f.screen, routines);
    else
      paint_first_x_inverted();

    // Moving to another cell closes the first one, and this is when its old colours are put back
    // or, after a check, left alone.
    f.grid().UserClickCell(2, 2);
    EXPECT_EQ(f.Colours(1, 1), check_between ? test_support::kInvertedCell : test_support::kNormalCell);
  }
}

// Which table the per-row screens check after their rows, by their settings.
TEST(CheckDriverTest, ThePerRowScreensCheckTheTableTheirSettingsUse) {
  // These helpers return a function that holds its setting by value, so the case table can keep it
  // after the helper has returned.
  const auto tab3 = [](bool enabled) { return [enabled](ConfigScreen& s) { s.Tabs().SetTabEnabled(3, enabled); }; };
  const auto linearization = [](int button) {
    return [button](ConfigScreen& s) { s.Get<OptionButton>("Opt_Lnr", button).SetValue(true); };
  };
  // The compact first generation: a model with an EEPROM table, or one without.
  const auto model_with_linearization_on = [](const char* model) {
    return [model](ConfigScreen& s) {
      s.DefFileName = model;
      s.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    };
  };
  const auto input_type = [](const char* type) {
    return [type](ConfigScreen& s) {
      s.Get<ComboBox>("Combo", 2).SetText(type);
      s.Tabs().SetTabEnabled(3, true);
    };
  };
  // The universal compact screen finds its input type through this definition row. One case leaves
  // the row out and expects no table to be checked, even with "User's TC" chosen.
  const std::vector<std::string> input_type_row = {DefinitionRow("01", "10", {{10, "2"}})};
  const struct {
    const char* name;
    ScreenId screen;
    std::vector<std::string> rows;
    std::string tab_flags;
    std::function<void(ConfigScreen&)> arrange;
    std::vector<std::string> checked;
  } kCases[] = {
      {"universal input, tab 3 enabled", ScreenId::UnivConfig, {}, "", tab3(true), {"linearizer"}},
      {"universal input, tab 3 disabled", ScreenId::UnivConfig, {}, "", tab3(false), {}},
      {"compact, linearization on", ScreenId::g2QyConfig, {}, "", model_with_linearization_on("G2YF.def"),
       {"linearizer"}},
      {"compact without a table, linearization on", ScreenId::g2QyConfig, {}, "",
       model_with_linearization_on("G2YT.def"), {}},
      {"compact, linearization off", ScreenId::g2QyConfig, {}, "", linearization(0), {}},
      {"universal compact, user thermocouple", ScreenId::g2UnivConfig, input_type_row, "", input_type("User's TC"),
       {"thermocouple"}},
      {"universal compact, user RTD", ScreenId::g2UnivConfig, input_type_row, "", input_type("User's RTD"), {"RTD"}},
      {"universal compact, another input", ScreenId::g2UnivConfig, input_type_row, "", input_type("K"),
       {"linearizer"}},
      {"universal compact, table tab disabled", ScreenId::g2UnivConfig, input_type_row, "",
       [](ConfigScreen& s) {
         s.Get<ComboBox>("Combo", 2).SetText("User's TC");
         s.Tabs().SetTabEnabled(3, false);
       },
       {}},
      {"universal compact without an input-type row", ScreenId::g2UnivConfig, {}, "", input_type("User's TC"), {}},
      {"third compact, flag and option on", ScreenId::g2QyConfig_V3, {}, "True,True,True,True,True,True",
       linearization(1), {"linearizer"}},
      {"third compact, option off", ScreenId::g2QyConfig_V3, {}, "True,True,True,True,True,True", linearization(0),
       {}},
      // An UPLOAD with the linearization off leaves the tab's flag off; the option turned on after it
      // still has its table checked.
      {"third compact, flag off, option on", ScreenId::g2QyConfig_V3, {}, "True,True,True,False,True,True",
       linearization(1), {"linearizer"}},
      {"third compact, neither option button", ScreenId::g2QyConfig_V3, {}, "True,True,True,True,True,True",
       [](ConfigScreen& s) {
         for (int button : {0, 1}) s.Get<OptionButton>("Opt_Lnr", button).SetValue(false);
       },
       {}},
      {"fifth compact, linearization on", ScreenId::g2QyConfig_V5, {}, "", linearization(1), {"linearizer"}},
      {"fourth compact", ScreenId::g2QyConfig_V4, {}, "", linearization(1), {}},
      {"micro", ScreenId::g8QyConfig, {}, "", tab3(true), {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CheckScreenFixture f(c.screen);
    f.WriteDefinition(c.rows, c.tab_flags);
    ConfigScreen& screen = f.ShowFilled();
    c.arrange(screen);
    // Records which tables were asked for, in order, so a second table checked by mistake would
    // show up as an extra entry.
    std::vector<std::string> checked;
    const auto table = [&checked](const char* name) {
      return [&checked, name](ScreenState&) {
        checked.push_back(name);
        // Failing on purpose ties the outcome to the call: the check returns false and shows the
        // invalid-data message exactly in the cases where a table was checked.
        return false;
      };
    };
    CheckRoutines routines = PassingRoutines();
    routines.CheckLinearizerTable = table("linearizer");
    routines.CheckTcTable = table("thermocouple");
    routines.CheckRtdTable = table("RTD");

    // The tab's state is an argument and so is read before the check begins, in keeping with the
    // rule that it must be known before any lock.
    EXPECT_EQ(CheckAllItems(screen, LinearizerTabEnabled(screen), routines), c.checked.empty());
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(f.Messages(), c.checked.empty() ? Messages{} : Messages{kInvalidDataBox});
  }
}

// A failing row does not spare the table on this screen, so the user sees the bad rows and the bad
// table points after one CHECK.
TEST(CheckDriverTest, TheTableIsCheckedAlsoAfterAFailingRowAndOneMessageFollows) {
  CheckScreenFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = f.ShowFilled();
  screen.DefFileName = "G2YF.def";
  screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
  bool table_checked = false;
  CheckRoutines routines = PassingRoutines();
  // Row 3 is the sole failure, since the table routine passes; the single message therefore stems
  // from that row.
  routines.ValidateRow = [](ScreenState&, int row) { return row != 3; };
  // The assignment yields true, so this notes the call and passes the table in one step.
  routines.CheckLinearizerTable = [&](ScreenState&) { return table_checked = true; };

  EXPECT_FALSE(CheckAllItems(screen, false, routines));
  EXPECT_TRUE(table_checked);
  EXPECT_EQ(f.Messages(), Messages{kInvalidDataBox});
}

// The click falls between the begin and the clear of a transfer. An empty log alone could also
// mean a check that ended silently, so the repaint mark, which a finished check sets on this
// screen, is tested as well.
TEST(CheckDriverTest, TheUsersCheckDoesNothingWhileAnOperationRuns) {
  CheckScreenFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = f.ShowFilled();
  BeginTransfer(screen);
  ClickCheck(screen);
  ClearBusyFlags(screen);
  EXPECT_TRUE(f.Messages().empty());
  EXPECT_FALSE(screen.TableEdit.Linearizer.CheckRepainted) << "no check ran";
}

}  // namespace check_driver_test
}  // namespace virdal
