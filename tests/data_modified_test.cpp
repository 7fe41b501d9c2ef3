/*
 * Checks what raises and what clears a configuration screen's DataModified flag. Tables pair a
 * model with an action, and each case runs on a fresh OpenFixture, so no flag, queued answer or
 * cancelled dialog reaches the next case. The helpers make a control visible and then act as the
 * user through UserClick or UserChoose, while SetValue, SetListIndex and SetText act as the
 * program; several cases differ only in that. Answers to message boxes and the cancelling of a
 * file dialog have to be queued before the action that brings them up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/frequency_lines.h"
#include "support/open_fixture.h"

namespace virdal {
namespace data_modified_test {

using test_support::AlarmLine;
using test_support::AlarmSection;
using test_support::ConfigLines;
using test_support::FrequencyDefinition;
using test_support::FrequencyItemLine;
using test_support::OpenFixture;
using test_support::WriteCp932File;

// The user's action, or what the program does, on the screen.
using Action = std::function<void(OpenFixture&, ConfigScreen&)>;

// Pass Control::kNoIndex as the index for an option that is not part of a control array, as the
// OptCom2 case does.
void UserClickOption(ConfigScreen& screen, const std::string& group, int index) {
  auto& option = screen.Get<OptionButton>(group, index);
  OpenFixture::Show(option);
  // The frame of the group, as the item build of the model shows it.
  if (Control* frame = option.Container(); frame && frame->Kind() == ControlKind::Frame) frame->SetVisible(true);
  // ASSERT_TRUE returns from this helper only. After a refused click the calling test still runs
  // its remaining checks, but it is marked as failed.
  ASSERT_TRUE(option.UserClick());
}

void UserChooseUnit(ConfigScreen& screen, int row) {
  auto& unit = screen.Get<ComboBox>("cbo_unit", 0);
  OpenFixture::Show(unit);
  ASSERT_TRUE(unit.UserChoose(row));
}

// The frequency model shows its alarm options and a unit list.
void WriteFrequencyModel(OpenFixture& f) {
  // Has to run before StartOn, so that the QEKD.def cases start on this definition with its alarm
  // options and its unit list.
  f.WriteDefinition("QEKD.def", FrequencyDefinition({AlarmLine(), FrequencyItemLine()}, AlarmSection()));
}

// Has the signature of Action, so the case tables can name it directly without a lambda around it.
void OpenAFileOfTheShownModel(OpenFixture& f, ConfigScreen& screen) {
  // The file carries the DefFileName of the screen, so it belongs to the model already shown and
  // the OPEN needs no change of model.
  WriteCp932File(f.DataPath("a.cfg"), ConfigLines(screen.DefFileName, {"\"0\",\"1\",\"tag\""}, "著者", {"メモ"}));
  f.ClickOpen(screen, f.DataPath("a.cfg"));
}

// Which changes mark a screen's configuration as modified: every change of the author and memo,
// the user's choices in item option groups and unit lists (not the program's), and not the port
// choice; SAVE, OPEN, the answer No and a model click end with the flag cleared, except that OPEN
// leaves the third-generation screen modified.
TEST(DataModifiedTest, WhatSetsAndClearsTheFlag) {
  const struct {
    const char* name;
    const char* model;
    // Written into DataModified once the screen has started. True in this field and false in after
    // shows that the action clears the flag; false and true shows that it sets it.
    bool before;
    Action act;
    bool after;
  } cases[] = {
      {"the author typed by the user", "QHY.def", false,
       [](OpenFixture&, ConfigScreen& s) {
         auto& author = s.Get<TextBox>("txtAuthor");
         OpenFixture::Show(author);
         ASSERT_TRUE(author.UserType("a"));
       },
       true},
      {"the memo set by the program", "K1H.def", false,
       [](OpenFixture&, ConfigScreen& s) { s.Get<TextBox>("txtMemo").SetText("m"); }, true},
      {"a linearizer option clicked by the user", "K1H.def", false,
       [](OpenFixture&, ConfigScreen& s) { UserClickOption(s, "Opt_Lnr", 1); }, true},
      {"the same option chosen by a build", "K1H.def", false,
       [](OpenFixture&, ConfigScreen& s) { s.Get<OptionButton>("Opt_Lnr", 1).SetValue(true); }, false},
      {"an alarm option clicked by the user", "QEKD.def", false,
       [](OpenFixture&, ConfigScreen& s) { UserClickOption(s, "optAlarm", 1); }, true},
      {"a frequency unit chosen by the user", "QEKD.def", false,
       [](OpenFixture&, ConfigScreen& s) { UserChooseUnit(s, 2); }, true},
      {"a frequency unit chosen by a build", "QEKD.def", false,
       [](OpenFixture&, ConfigScreen& s) { s.Get<ComboBox>("cbo_unit", 0).SetListIndex(2); }, false},
      {"a COM port chosen by the user", "QHY.def", false,
       [](OpenFixture&, ConfigScreen& s) { UserClickOption(s, "OptCom2", Control::kNoIndex); }, false},
      {"a SAVE", "QHY.def", true, [](OpenFixture& f, ConfigScreen& s) { f.ClickSave(s, f.DataPath("s.cfg")); }, false},
      {"a cancelled SAVE", "QHY.def", true,
       [](OpenFixture& f, ConfigScreen& s) {
         // With the file dialog cancelled nothing is saved, so the flag has to stay set.
         f.headless.files.Cancel();
         OpenFixture::Click(s, "cmdSave");
       },
       true},
      {"the answer No before a cancelled OPEN", "K2H.def", true,
       [](OpenFixture& f, ConfigScreen& s) {
         // The answer No alone clears the flag here: the dialog that follows is cancelled, so no
         // file is read that could have cleared it.
         f.headless.messages.Answer(MsgAnswer::kNo);
         f.headless.files.Cancel();
         OpenFixture::Click(s, "cmdOpen");
       },
       false},
      {"a model click whose set-up empties the author box", "QEKD.def", true,
       [](OpenFixture& f, ConfigScreen& s) {
         // Gives the set-up of the next model a text to empty. Emptying the box is itself a change
         // of the author, which would leave the flag set unless it is cleared afterwards.
         s.Get<TextBox>("txtAuthor").SetText("a");
         f.headless.messages.Answer(MsgAnswer::kNo);
         f.ChooseModel(s, "QEKD2.def");
       },
       false},
      {"an OPEN", "QHY.def", true,
       [](OpenFixture& f, ConfigScreen& s) {
         // The case starts with modified data, so a question comes before the OPEN. The
         // third-generation cases start unmodified and queue no answer.
         f.headless.messages.Answer(MsgAnswer::kNo);
         OpenAFileOfTheShownModel(f, s);
       },
       false},
      {"an OPEN on the third generation", "Q3H.def", false, OpenAFileOfTheShownModel, true},
      {"an OPEN of a missing file", "K5H.def", true,
       [](OpenFixture& f, ConfigScreen& s) {
         // The flag ends cleared although there is no file to load. On the third generation the
         // same missing file leaves the screen modified.
         f.headless.messages.Answer(MsgAnswer::kNo);
         f.ClickOpen(s, f.DataPath("none.cfg"));
       },
       false},
      {"an OPEN of a missing file on the third generation", "Q3H.def", false,
       [](OpenFixture& f, ConfigScreen& s) { f.ClickOpen(s, f.DataPath("none.cfg")); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFixture f;
    WriteFrequencyModel(f);
    ConfigScreen& screen = f.StartOn(c.model);
    // Set after the start, so the case does not depend on what starting the screen did to the
    // flag.
    screen.DataModified = c.before;
    c.act(f, screen);
    EXPECT_EQ(screen.DataModified, c.after);
    // Fails when a queued answer is left over, which proves that the question a case expects was
    // really asked.
    EXPECT_TRUE(f.headless.messages.AllAnswersUsed());
  }
}

// A screen that gives its item options and unit lists their own Click handlers after the screen
// was wired keeps the rule: the user's choice marks the data modified, the program's does not, and
// the screen's handler runs for both.
TEST(DataModifiedTest, AClickHandlerInstalledLaterKeepsTheRule) {
  const struct {
    const char* name;
    const char* model;
    // Gives access to the control's own handler. The lambdas spell out the reference return type,
    // because a deduced one would return a copy and the assignment below would never reach the
    // control.
    std::function<EventHandler&(ConfigScreen&)> click_handler;
    Action by_code;
    Action by_user;
  } cases[] = {
      {"a linearizer option", "K1H.def",
       [](ConfigScreen& s) -> EventHandler& { return s.Get<OptionButton>("Opt_Lnr", 1).OnClick; },
       [](OpenFixture&, ConfigScreen& s) { s.Get<OptionButton>("Opt_Lnr", 1).SetValue(true); },
       [](OpenFixture&, ConfigScreen& s) { UserClickOption(s, "Opt_Lnr", 1); }},
      {"an alarm option", "QEKD.def",
       [](ConfigScreen& s) -> EventHandler& { return s.Get<OptionButton>("optAlarm", 1).OnClick; },
       [](OpenFixture&, ConfigScreen& s) { s.Get<OptionButton>("optAlarm", 1).SetValue(true); },
       [](OpenFixture&, ConfigScreen& s) { UserClickOption(s, "optAlarm", 1); }},
      {"a frequency unit list", "QEKD.def",
       [](ConfigScreen& s) -> EventHandler& { return s.Get<ComboBox>("cbo_unit", 0).OnClick; },
       [](OpenFixture&, ConfigScreen& s) { s.Get<ComboBox>("cbo_unit", 0).SetListIndex(2); },
       [](OpenFixture&, ConfigScreen& s) { UserChooseUnit(s, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFixture f;
    WriteFrequencyModel(f);
    ConfigScreen& screen = f.StartOn(c.model);
    std::vector<Cause> handled;
    // Replaces whatever OnClick held after the start. If the marking of modified data lived in
    // that handler, it would be lost here and the check after by_user would fail.
    c.click_handler(screen) = [&handled](Cause cause) { handled.push_back(cause); };
    // The program's choice comes first, while the flag is still clear. After the user's choice a
    // wrongly marked program choice could no longer be seen.
    c.by_code(f, screen);
    EXPECT_FALSE(screen.DataModified);
    c.by_user(f, screen);
    EXPECT_TRUE(screen.DataModified);
    // One entry for each choice, in order: the handler runs once for the program and once for the
    // user, and is told which of them it was. The unit list goes to row 2 by code and then to row
    // 1 by the user, so both are real changes.
    EXPECT_EQ(handled, (std::vector<Cause>{Cause::Code, Cause::User}));
  }
}

// Text typed by the user and text set by the program both have to arrive in AuthorMemo, with the
// line break of the memo kept as CR LF.
TEST(DataModifiedTest, TheAuthorAndMemoBoxesHoldTheScreensAuthorAndMemo) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("G8YM2.def");
  auto& author = screen.Get<TextBox>("txtAuthor");
  OpenFixture::Show(author);
  ASSERT_TRUE(author.UserType("技術部"));
  screen.Get<TextBox>("txtMemo").SetText("一\r\n二");
  EXPECT_EQ(screen.AuthorMemo, (AuthorMemoTexts{"技術部", "一\r\n二"}));
  // Emptying a box has to be carried over too, or the screen would keep the old author.
  author.SetText("");
  EXPECT_EQ(screen.AuthorMemo.Author, "");
}

}  // namespace data_modified_test
}  // namespace virdal
