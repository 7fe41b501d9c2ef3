/*
 * Drives the program's screens on a headless platform from start-up through the choice of a model
 * to the exit. Picking a line in the model list brings up the screen of the model's family, sets
 * the serial port to that screen's line settings and reads the model's definition. Screens that
 * were left stay loaded, so an exit has to deal with the hidden ones too. DataModified decides
 * whether a save prompt appears, and answers to prompts are queued before the action that raises
 * them. The end of the program reaches a test as the exception ProgramEnd.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/waiting/frm_waiting.h"
#include "files/tab_flags.h"
#include "support/definition_lines.h"
#include "support/open_fixture.h"
#include "support/shell_fixture.h"

namespace virdal {
namespace shell_test {

using test_support::FixtureModels;
using test_support::OpenFixture;
using test_support::ShellFixture;

// The list has a fixed length of 69 lines, 0 to 68, so a line past the end of the file's models is
// present but empty. Filling the screen at start-up must not count as a change by the user, or the
// first exit would ask to save.
TEST(StartUpTest, StartScreenShowsTitleVersionAndTheModelListAndOpensThePort) {
  ShellFixture f;
  f.Start();
  ConfigScreen& start = f.StartScreen();
  EXPECT_TRUE(start.Visible());
  EXPECT_EQ(f.app.forms().ActiveForm(), &start);
  EXPECT_EQ(start.Caption(), "VIRDAL");
  EXPECT_EQ(start.Get<Label>("lbl_FrmVersion").Caption(), "VIRDAL Ver12.09");
  const auto& list = start.Get<ListBox>("lst_TypeSelect");
  ASSERT_EQ(list.ListCount(), 69) << "a shorter file still gives 69 lines";
  EXPECT_EQ(list.List(1), "QHY ﾃｽﾄ");
  EXPECT_EQ(list.List(68), "");
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(start.Get<TextBox>("txtDirName").Text(), (f.folder.path() / "data").string());
  EXPECT_TRUE(f.headless.port.PortOpen());
  EXPECT_EQ(f.headless.port.Settings(), "1200,n,8,1");
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_FALSE(start.DataModified);
}

TEST(StartUpTest, TabsAndPortButtonsCarryTheJapaneseCaptions) {
  ShellFixture f;
  f.Start();
  const auto& tabs = f.StartScreen().Get<TabControl>("QyCfg_Tab");
  // The position in this list is the tab number: 3 is the linearizer tab and 4 the filter tab,
  // which other tests here address by number.
  const std::vector<std::string> expected = {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾌｨﾙﾀ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"};
  for (int page = 0; page < 7; ++page) EXPECT_EQ(tabs.TabCaption(page), expected[page]);
  EXPECT_EQ(f.StartScreen().Get<OptionButton>("OptCom3").Caption(), "COM 3");
  EXPECT_EQ(f.StartScreen().Get<CommandButton>("cmdSet").Caption(), "OUTPUT");
  EXPECT_EQ(f.StartScreen().Get<Frame>("fraMonitoring").Caption(), "表示");
  EXPECT_EQ(f.StartScreen().Get<Label>("IO_lblShow").Caption(), "表示");
}

TEST(StartUpTest, StartingWithoutAnySerialPortIsSilent) {
  ShellFixture f;
  // The ports are taken away before the start, because the start is what opens one.
  for (int port = 1; port <= 4; ++port) f.headless.port.SetPortPresent(port, false);
  f.Start();
  EXPECT_TRUE(f.StartScreen().Visible());
  EXPECT_FALSE(f.headless.port.PortOpen());
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

// Each screen gets a fresh program, so no port setting or loaded screen carries over from the
// family before.
TEST(FamilySwitchTest, ChoosingAModelShowsItsFamilysScreenWithItsLineSettings) {
  for (const auto& screen : kScreens) {
    ShellFixture f;
    f.Start();
    const int row = ShellFixture::RowOf(std::string(screen.family_tag));
    auto& start_list = f.StartScreen().Get<ListBox>("lst_TypeSelect");
    // Scrolled away from the top so that the target's list can be seen to take over the scroll
    // position as well as the selection.
    start_list.SetTopIndex(1);
    ASSERT_TRUE(start_list.UserChoose(row)) << screen.name;
    ConfigScreen& target = f.Screen(screen.id);
    EXPECT_TRUE(target.Visible()) << screen.name;
    EXPECT_EQ(f.app.forms().ActiveForm(), &target) << screen.name;
    // The start screen is itself the QyConfig screen, so it stays visible for its own family and
    // gives way for the others.
    EXPECT_EQ(f.StartScreen().Visible(), screen.id == ScreenId::QyConfig) << screen.name;
    EXPECT_EQ(target.Get<ListBox>("lst_TypeSelect").ListIndex(), row) << screen.name;
    EXPECT_EQ(target.Get<ListBox>("lst_TypeSelect").TopIndex(), 1) << screen.name;
    EXPECT_EQ(f.headless.port.Settings(), screen.line_settings) << screen.name;
    EXPECT_TRUE(f.headless.port.PortOpen()) << screen.name;
    if (screen.id != ScreenId::UnivConfig) {
      EXPECT_EQ(target.DefFileName, FixtureModels()[row].def_file) << screen.name;
    }
    EXPECT_FALSE(target.DataModified) << screen.name;
    EXPECT_TRUE(f.headless.messages.Log().empty()) << screen.name;
  }
}

// The keyboard stays in the model list: the startup screen's list has it, and so has the list of
// each screen a model of another family brings up, so the arrow keys walk on through the models.
TEST(FamilySwitchTest, TheShownScreensModelListTakesTheFocus) {
  for (const auto& screen : kScreens) {
    ShellFixture f;
    f.Start();
    auto& start_list = f.StartScreen().Get<ListBox>("lst_TypeSelect");
    EXPECT_EQ(f.StartScreen().ActiveControl(), &start_list);
    ASSERT_TRUE(start_list.UserChoose(ShellFixture::RowOf(std::string(screen.family_tag)))) << screen.name;
    ConfigScreen& target = f.Screen(screen.id);
    EXPECT_EQ(target.ActiveControl(), &target.Get<ListBox>("lst_TypeSelect")) << screen.name;
  }
}

TEST(FamilySwitchTest, UnknownOrEmptyTagChangesNothing) {
  // The tag "first" differs from the known "First" only in the case of a letter, and that is
  // enough to make it unknown.
  for (const int row : {ShellFixture::RowOf("first"), 0, 40}) {
    ShellFixture f;
    f.Start();
    // A value to watch: setting up a model clears the image, so its survival shows that no set-up
    // ran.
    f.StartScreen().Image.SetValue(1, 50, "5");
    ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(row));
    EXPECT_TRUE(f.StartScreen().Visible()) << row;
    EXPECT_EQ(f.StartScreen().DefFileName, "") << row;
    EXPECT_EQ(f.StartScreen().Image.Value(1, 50), "5") << row << ": the configuration is kept";
    EXPECT_TRUE(f.headless.messages.Log().empty()) << row;
  }
}

// The second choice is made in the list of the screen now shown, not in the hidden start screen's.
// The start screen has to set its own 1200 baud again, since the port would otherwise stay at the
// 9600 of the screen being left.
TEST(FamilySwitchTest, SwitchingBackHandsThePortBackAtTheStartSpeed) {
  ShellFixture f;
  f.Start();
  ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("KiroSecond")));
  EXPECT_EQ(f.headless.port.Settings(), "9600,n,8,1");
  ASSERT_TRUE(
      f.Screen(ScreenId::g2QyConfig_V2).Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("First")));
  EXPECT_TRUE(f.StartScreen().Visible());
  EXPECT_FALSE(f.Screen(ScreenId::g2QyConfig_V2).Visible());
  EXPECT_TRUE(f.Screen(ScreenId::g2QyConfig_V2).Loaded()) << "a screen that is left stays loaded";
  EXPECT_EQ(f.headless.port.Settings(), "1200,n,8,1");
  EXPECT_EQ(f.StartScreen().DefFileName, "QHY.def");
}

// The item screen is reset before the model's file is read and built from it afterwards.
TEST(FamilySwitchTest, TheQyConfigClickRunsItsSetUpSequenceInOrder) {
  ShellFixture f;
  // The definition is reduced to one item that uses label 22 and text box 22, so whatever else is
  // visible afterwards was left over and not built.
  test_support::WriteCp932File(
      f.folder / "system/Qy_1/QHY.def",
      test_support::DefinitionFile({{.item = "20", .title_label = "22", .title = "ｽｹｰﾙ", .text_box = "22"}}));
  f.Start();
  ConfigScreen& start = f.StartScreen();
  // Three leftovers for the set-up to remove: a visible box that the definition does not name, a
  // value in the image and a memo.
  start.Get<TextBox>("Text", 30).SetVisible(true);
  start.Image.SetValue(1, 50, "5");
  start.AuthorMemo = {"a", "m"};
  ASSERT_TRUE(start.Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("First")));
  EXPECT_EQ(start.Image.Value(1, 50), "") << "cleared";
  EXPECT_EQ(start.AuthorMemo, AuthorMemoTexts{}) << "cleared";
  EXPECT_FALSE(start.Get<TextBox>("Text", 30).Visible()) << "reset";
  // Box 22 visible and box 30 hidden together prove the order: a reset that ran after the build
  // would have hidden box 22 too.
  EXPECT_TRUE(start.Get<TextBox>("Text", 22).Visible()) << "built";
  EXPECT_EQ(start.Get<Label>("Label", 22).Caption(), "ｽｹｰﾙ");
  const auto& grid = start.Get<Grid>("LnrFlexGrid");
  // One heading row and 16 points.
  EXPECT_EQ(grid.Rows(), 17);
  EXPECT_EQ(grid.TextMatrix(0, 1), "X(k)") << "the 16-point table is shown";
  EXPECT_EQ(grid.TextMatrix(16, 0), "16");
  const auto& tabs = start.Get<TabControl>("QyCfg_Tab");
  EXPECT_FALSE(tabs.TabEnabled(3)) << "no linearizer flag: the linearizer tab is disabled";
  EXPECT_FALSE(tabs.TabEnabled(4)) << "an empty flag leaves the filter tab disabled";
}

TEST(TabFlagsTest, ApplyTabFlagsDisablesOnlyTabsWhoseFlagIsExactlyFalse) {
  ShellFixture f;
  f.Start();
  ConfigScreen& screen = f.StartScreen();
  // Just the exact text False disables a tab, here tabs 1 and 6; other spellings, an empty flag
  // and an unknown text enable it.
  const std::array<const char*, 7> flags{"True", "False", "", "false", "FALSE", "x", "False"};
  for (int tab = 0; tab < 7; ++tab) {
    screen.Definition.TabFlags.SetCell(0, tab, flags[tab]);
    // Odd tabs start enabled and even ones disabled, so both directions are seen: tab 1 has to be
    // switched off and tabs 0, 2 and 4 on, while tabs 3, 5 and 6 already stand as they should.
    screen.Tabs().SetTabEnabled(tab, tab % 2 == 1);
  }
  ApplyTabFlags(screen);
  for (int tab = 0; tab < 7; ++tab)
    EXPECT_EQ(screen.Tabs().TabEnabled(tab), std::string(flags[tab]) != "False") << "flag \"" << flags[tab] << '"';
}

}  // namespace shell_test
}  // namespace virdal

namespace virdal {
namespace shell_test {

using test_support::ShellFixture;

// One way to leave the program: the state before the click, the answer to the save prompt, and
// whether the program ends and the image is emptied.
struct ExitScenario {
  const char* name;
  bool modified;
  int answer;  // 0: no prompt expected
  bool program_ends;
  bool image_cleared;
};

TEST(ExitTest, ExitFromTheStartScreenWhenIdle) {
  const ExitScenario scenarios[] = {
      {"idle and unmodified", false, 0, true, false},
      {"modified, Yes, the save is not written", true, MsgAnswer::kYes, false, false},
      {"modified, No", true, MsgAnswer::kNo, true, true},
      {"modified, Cancel", true, MsgAnswer::kCancel, false, false},
  };
  for (const auto& scenario : scenarios) {
    ShellFixture f;
    f.Start();
    ConfigScreen& start = f.StartScreen();
    // Going to another family and back leaves a second screen loaded but hidden, which the exit
    // has to unload as well.
    ASSERT_TRUE(
        f.Screen(ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("KiroUniv")));
    ASSERT_TRUE(
        f.Screen(ScreenId::g2UnivConfig).Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("First")));
    // Set after the two choices, because choosing a model clears the image and would ask to save
    // modified data.
    start.DataModified = scenario.modified;
    start.Image.SetValue(1, 50, "5");
    if (scenario.answer) f.headless.messages.Answer(scenario.answer);
    // Yes leads on to the file dialog; cancelling it leaves the data unsaved, and the exit has to
    // stop there so that nothing is lost.
    if (scenario.answer == MsgAnswer::kYes) f.headless.files.Cancel();
    bool ended = false;
    try {
      // An exit that goes through does not return from the click but leaves it as ProgramEnd; one
      // that is called off returns normally.
      start.Get<CommandButton>("cmdExit").UserClick();
    } catch (const ProgramEnd&) {
      ended = true;
    }
    EXPECT_EQ(ended, scenario.program_ends) << scenario.name;
    EXPECT_EQ(f.headless.messages.Log().size(), scenario.answer ? 1u : 0u) << scenario.name;
    if (scenario.answer) {
      EXPECT_EQ(f.headless.messages.Log()[0].title, "ﾌｧｲﾙに保存") << scenario.name;
      EXPECT_EQ(f.headless.messages.Log()[0].style, MsgStyle::kYesNoCancelQuestion) << scenario.name;
    }
    // The port and the screens go together: an exit that is called off keeps the port open and
    // both screens loaded, with nothing half closed.
    EXPECT_EQ(f.headless.port.PortOpen(), !scenario.program_ends) << scenario.name;
    EXPECT_EQ(start.Loaded(), !scenario.program_ends) << scenario.name;
    EXPECT_EQ(f.Screen(ScreenId::g2UnivConfig).Loaded(), !scenario.program_ends) << "hidden screens unload too";
    // Answering No discards the changes and empties the image; an exit without a prompt leaves the
    // image as it was.
    const bool cleared = start.Image.Value(1, 50).empty();
    EXPECT_EQ(cleared, scenario.image_cleared) << scenario.name;
  }
}

// Both screens are asked before either is unloaded. The start screen's No would let it close, yet
// it must still be loaded after the Cancel on the hidden one, or the user would be left with half
// a program.
TEST(ExitTest, ACancelOnAHiddenModifiedScreenAbortsTheWholeExit) {
  ShellFixture f;
  f.Start();
  ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("Zett")));
  ConfigScreen& micro = f.Screen(ScreenId::g8QyConfig);
  ASSERT_TRUE(micro.Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("First")));
  micro.DataModified = true;
  f.StartScreen().DataModified = true;
  // The answers are used up in the order they are queued, so the start screen has to be asked
  // first.
  f.headless.messages.Answer(MsgAnswer::kNo);      // the start screen
  f.headless.messages.Answer(MsgAnswer::kCancel);  // the hidden micro screen
  EXPECT_NO_THROW(f.StartScreen().Get<CommandButton>("cmdExit").UserClick());
  EXPECT_TRUE(f.StartScreen().Loaded());
  EXPECT_TRUE(micro.Loaded());
  EXPECT_TRUE(f.headless.port.PortOpen());
  EXPECT_EQ(f.headless.messages.Log().size(), 2u);
}

TEST(ExitTest, ExitDuringAnOperationIsRecordedAndHonouredWhenItEnds) {
  ShellFixture f;
  f.Start();
  ConfigScreen& start = f.StartScreen();
  std::vector<std::string> steps;
  // Scheduled at 300 so that the click falls inside the wait of 500 below, while the operation
  // holds the link.
  f.headless.runtime.At(300, [&] { start.Get<CommandButton>("cmdExit").UserClick(); });
  auto operation = [&] {
    // The scope marks the operation's extent. A recorded exit is carried out when it closes, after
    // the last statement of the body, which is why ProgramEnd comes out of the operation with the
    // clean-up step already noted.
    SerialLink::OperationScope scope(f.app.link());
    f.app.globals().CommBusy = true;
    f.app.link().WaitFor(500);
    // The click has happened by now, and the screen must still be loaded, since the rest of the
    // operation goes on using it.
    steps.push_back(start.Loaded() ? "still open after the wait" : "closed");
    f.app.globals().CommBusy = false;
    steps.push_back("clean-up");
  };
  EXPECT_THROW(operation(), ProgramEnd);
  EXPECT_EQ(steps, (std::vector<std::string>{"still open after the wait", "clean-up"}));
  EXPECT_FALSE(start.Get<Frame>("flaMsg_CannotEnd").Visible()) << "no notice outside a download";
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

TEST(ExitTest, ExitDuringADownloadShowsTheNotice) {
  ShellFixture f;
  f.Start();
  ConfigScreen& start = f.StartScreen();
  // Setting the flags by hand stands for a running download; CommBusy alone, as in the test
  // before, records the exit without showing the notice.
  f.app.globals().CommBusy = true;
  f.app.globals().DownloadRunning = true;
  start.Get<CommandButton>("cmdExit").UserClick();
  EXPECT_TRUE(start.Loaded());
  // The request is recorded here too, besides the notice.
  EXPECT_TRUE(f.app.globals().ExitRequested);
  EXPECT_TRUE(start.Get<Frame>("flaMsg_CannotEnd").Visible());
  EXPECT_EQ(start.Get<Label>("lblMsg_CannotEnd").Caption(), "ﾀﾞｳﾝﾛｰﾄﾞの途中でﾌﾟﾛｸﾞﾗﾑを終了することはできません。");
}

TEST(ModelChoiceTest, CancelAtTheSavePromptPutsTheListBackOnTheShownModel) {
  ShellFixture f;
  f.Start();
  ConfigScreen& start = f.StartScreen();
  auto& list = start.Get<ListBox>("lst_TypeSelect");
  ASSERT_TRUE(list.UserChoose(ShellFixture::RowOf("First")));
  // Set after the first choice, so that the prompt comes up for the second one and not for the
  // first.
  start.DataModified = true;
  start.Image.SetValue(1, 50, "5");
  f.headless.messages.Answer(MsgAnswer::kCancel);
  // The choice itself succeeds, and the list moves back to the First model's row once the prompt
  // is cancelled.
  ASSERT_TRUE(list.UserChoose(ShellFixture::RowOf("Zett")));
  EXPECT_EQ(list.ListIndex(), ShellFixture::RowOf("First"));
  EXPECT_TRUE(start.Visible());
  // The prompt has to come before the target screen is created, so a Cancel leaves nothing behind
  // to unload.
  EXPECT_EQ(f.app.forms().Existing<g8QyConfig>(), nullptr) << "no other screen was created";
  // Moving the list back must not act like a choice: setting up the First model again would clear
  // the image and lose the 5.
  EXPECT_EQ(start.Image.Value(1, 50), "5") << "the restore runs no click";
  EXPECT_TRUE(start.DataModified);
}

// The user picks a second model of the screen's family in the screen's own list and changes it;
// an activation that follows (a cancelled exit, the close of the reset's wait dialog) finds the
// list where the user left it: no second prompt, the model and the changed values stay.
TEST(ModelChoiceTest, AnActivationAfterAChoiceInTheScreensOwnListKeepsThatModel) {
  // Each case brings about an activation in its own way, once the second model is chosen and
  // changed.
  const struct {
    const char* name;
    const char* first_model;
    const char* second_model;
    std::function<void(OpenFixture&, ConfigScreen&)> activate;
  } cases[] = {
      {"a cancelled exit", "G8YM2.def", "G8YT2.def",
       [](OpenFixture& f, ConfigScreen& s) {
         // The changed data raises the save prompt, and Cancel keeps the program running with the
         // screen active again.
         f.headless.messages.Answer(MsgAnswer::kCancel);
         OpenFixture::Click(s, "cmdExit");
       }},
      {"the wait dialog closing", "KUH.def", "KUH2.def",
       [](OpenFixture& f, ConfigScreen&) { WaitingDialog(f.app).ShowModal(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFixture f;
    // Both models belong to one family, so the second is picked in the list of the screen that the
    // first brought up.
    ConfigScreen& screen = f.ChooseModel(f.StartOn(c.first_model), c.second_model);
    auto& author = screen.Get<TextBox>("txtAuthor");
    OpenFixture::Show(author);
    // Typing the author is what sets DataModified here, as a user's change would, and it also
    // fills the memo checked at the end.
    ASSERT_TRUE(author.UserType("a"));
    screen.Image.SetValue(1, 10, "5");
    c.activate(f, screen);
    EXPECT_TRUE(screen.Loaded());
    EXPECT_TRUE(f.headless.messages.AllAnswersUsed());
    // The cancelled exit logs its one prompt and the wait dialog none; a further one would mean
    // that the activation had chosen a model again.
    EXPECT_LE(f.headless.messages.Log().size(), 1u) << "no second save prompt";
    EXPECT_EQ(screen.DefFileName, c.second_model);
    EXPECT_EQ(screen.Get<ListBox>("lst_TypeSelect").ListIndex(), f.RowOfModel(c.second_model));
    EXPECT_TRUE(screen.DataModified);
    EXPECT_EQ(screen.AuthorMemo.Author, "a");
    EXPECT_EQ(screen.Image.Value(1, 10), "5");
  }
}

}  // namespace shell_test
}  // namespace virdal
