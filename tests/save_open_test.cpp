/*
 * Drives the save and open commands of the configuration screens through scripted file dialogs and
 * message boxes, then checks the file bytes, the screen, the application's globals and the logs of
 * what was shown. A test starts a fixture on a model, edits the value image or the boxes, queues
 * the answers the dialogs will give, and then clicks; the answers have to be queued first because
 * the click handler asks for them at once. Loops over the screens build a new fixture in each
 * pass, so no log, folder or shared dialog state carries over. Some later tests run one after-open
 * step or the held-back table writes directly, without a file. The last tests chain save and open
 * and compare the screen on both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "shell/deferred_table_controls.h"
#include "monitor/adjustment_buttons.h"
#include "support/config_file_fixture.h"
#include "support/open_fixture.h"

namespace virdal {
namespace save_open_test {

using test_support::BoxOf;
using test_support::ConfigLines;
using test_support::FileBytes;
using test_support::FixtureValueBox;
using test_support::ImageValues;
using test_support::OpenFixture;
using test_support::SavePromptBox;
using test_support::WriteCp932File;

// Hands out a reference rather than a copy, so callers compare it at once and do not keep it
// across a change of the box. The default index addresses a control that is not part of an indexed
// group.
const std::string& TextOf(const ConfigScreen& screen, const std::string& box, int index = Control::kNoIndex) {
  return screen.Get<TextBox>(box, index).Text();
}

// The screens whose answer No at the save prompt empties the value image.
const std::set<ScreenId> kNoClearsImage = {ScreenId::QyConfig,      ScreenId::QyConfig_V3,   ScreenId::g2QyConfig_V2,
                                           ScreenId::g2QyConfig_V3, ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5};

// Runs two saves on one screen: a cancelled one that must leave no trace, then one with a chosen
// path. The second starts from the state the first left, so it also shows that a cancelled save
// does not hinder a later one.
TEST(SaveTest, CancelLeavesEverythingAndTheChosenFileGetsTheConfiguration) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("QHY.def");
  // Group, item and value become one quoted record in the file: this call is expected there as
  // "1","10","K".
  screen.Image.SetValue(1, 10, "K");
  screen.Image.SetValue(3, 99, "最後");
  auto& author = screen.Get<TextBox>("txtAuthor");
  OpenFixture::Show(author);
  // Typing is asserted rather than expected, because the author text is part of the bytes compared
  // below and a refused entry would only show up there as a confusing difference.
  ASSERT_TRUE(author.UserType("山田"));
  screen.Get<TextBox>("txtMemo").SetText("1行目\r\n2行目");
  ASSERT_TRUE(screen.DataModified);

  // Queued before the click, since the save dialog takes its answer while the click is still
  // running.
  f.headless.files.Cancel();
  OpenFixture::Click(screen, "cmdSave");
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_TRUE(screen.DataModified);
  // The folder field still shows the data folder while title, global path and folder on disk stay
  // empty: the path is recorded only after a file has been chosen.
  EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
  EXPECT_EQ(TextOf(screen, "txtFileTitle"), "");
  EXPECT_EQ(f.app.globals().ConfigFilePath, "");
  EXPECT_TRUE(std::filesystem::is_empty(f.DataFolder()));
  ASSERT_EQ(f.headless.files.Log().size(), 1u);
  const ShownFileDialog& dialog = f.headless.files.Log()[0];
  EXPECT_EQ(dialog.kind, FileDialogHost::Kind::Save);
  EXPECT_EQ(dialog.init_dir, f.DataFolder().string());
  EXPECT_EQ(dialog.filter, FilterCfgFiles());
  EXPECT_EQ(dialog.flags, CommonDialog::kOverwritePrompt);
  // Cancelling is signalled to the caller as an error, which is why the save code can tell it from
  // a chosen file.
  EXPECT_TRUE(dialog.cancel_error);

  const std::string path = f.DataPath("設定.cfg");
  f.ClickSave(screen, path);
  // Compared as raw CP932 bytes, so encoding, quoting and line ends all count. Under $Memo, record
  // 0 is the author and record 1 the memo, whose own line break stays inside the quotes and makes
  // the record span two lines.
  EXPECT_EQ(FileBytes(path),
            Utf8ToCp932("$DefFile\r\n\"QHY.def\"\r\n$Data\r\n\"1\",\"10\",\"K\"\r\n\"3\",\"99\",\"最後\"\r\n"
                        "$Memo\r\n\"0\",\"山田\"\r\n\"1\",\"1行目\r\n2行目\"\r\n$End\r\n"));
  // The log holds this one box only because the cancelled save before it added none.
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  EXPECT_EQ(TextOf(screen, "txtFileTitle"), "設定.cfg");
  EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
  EXPECT_EQ(screen.DataFolder, f.DataFolder());
  EXPECT_EQ(f.app.globals().ConfigFileTitle, "設定.cfg");
  EXPECT_FALSE(screen.DataModified);
}

TEST(SaveTest, SavingOverAnExistingFileReplacesItsWholeContent) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("K4H.def");
  const std::string path = f.DataPath("old.cfg");
  // The old content is made far longer than the new one, so a write that did not cut the file
  // would leave a tail of x after $End.
  test_support::WriteFileBytes(path, std::string(4000, 'x'));
  screen.Image.SetValue(0, 1, "tag");
  f.ClickSave(screen, path);
  // With no author and no memo entered, both $Memo records are still written, with empty values.
  // The text is plain ASCII, so it needs no conversion before the comparison.
  EXPECT_EQ(FileBytes(path),
            "$DefFile\r\n\"K4H.def\"\r\n$Data\r\n\"0\",\"1\",\"tag\"\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n");
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
}

// Every screen but one shares the application's dialog, which keeps what its last use set; the
// save dialog starts in the path field's folder except on the third compact screen.
TEST(SaveTest, TheSaveDialogOfEachScreen) {
  for (const auto& entry : kScreens) {
    SCOPED_TRACE(entry.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(entry.id));
    CommonDialog& shared = f.app.shared_dialog();
    // Marker values that no screen would set by itself: finding them later proves that a field was
    // left alone, and losing them proves that it was written.
    shared.InitDir = "/elsewhere";
    shared.FileName = "/elsewhere/kept.cfg";
    // This screen owns its dialog, so neither marker may reach it: its file name is empty and its
    // folder comes from the path field.
    const bool own = entry.id == ScreenId::QyConfig_V3;
    const bool presets_folder = entry.id != ScreenId::g2QyConfig_V3;

    f.headless.files.Cancel();
    OpenFixture::Click(screen, "cmdSave");
    ASSERT_EQ(f.headless.files.Log().size(), 1u);
    const ShownFileDialog& dialog = f.headless.files.Log()[0];
    EXPECT_EQ(dialog.init_dir, presets_folder ? f.DataFolder().string() : "/elsewhere");
    EXPECT_EQ(dialog.file_name, own ? "" : "/elsewhere/kept.cfg");
    // The shared dialog keeps the marker in two different cases: when the screen uses its own
    // dialog, and when it uses the shared one without presetting a folder. On the remaining
    // screens the data folder replaces it.
    EXPECT_EQ(shared.InitDir, presets_folder && !own ? f.DataFolder().string() : "/elsewhere");
    EXPECT_EQ(screen.OwnConfigDialog.has_value(), own);
  }
}

// Four dialogs are shown in order: the open that succeeds, an open that is cancelled, the save on
// the K3H screen and the save on the Q3H screen. The numbers used with the log below follow that
// order, so a dialog added in between shifts them.
TEST(SaveTest, TheSharedDialogCarriesTheOpenedFileToTheNextScreensSaveDialog) {
  OpenFixture f;
  ConfigScreen& start = f.StartOn("QHY.def");
  const std::string path = (f.DataFolder() / "sub" / "a.cfg").string();
  // The arguments are the model, the data records, the author and the memo lines; this file
  // carries no values, only a model for OPEN to recognise.
  WriteCp932File(path, ConfigLines("QHY.def", {}, "", {""}));
  f.ClickOpen(start, path);
  f.headless.files.Cancel();
  OpenFixture::Click(start, "cmdOpen");
  // Choosing a model of another family swaps the screen, so the returned reference is the one to
  // click from here on, not the previous one.
  ConfigScreen& third_compact = f.ChooseModel(start, "K3H.def");
  f.headless.files.Cancel();
  OpenFixture::Click(third_compact, "cmdSave");
  ConfigScreen& third_generation = f.ChooseModel(third_compact, "Q3H.def");
  f.headless.files.Cancel();
  OpenFixture::Click(third_generation, "cmdSave");

  const auto& log = f.headless.files.Log();
  ASSERT_EQ(log.size(), 4u);
  // Opening the file moved the path field to its folder, and the next open dialog starts from that
  // field.
  EXPECT_EQ(log[1].init_dir, (f.DataFolder() / "sub").string()) << "the folder of the opened file";
  EXPECT_EQ(log[2].init_dir, (f.DataFolder() / "sub").string()) << "where the start screen left the dialog";
  // The save dialog on the K3H screen presets neither folder nor name, so both still come from the
  // earlier open.
  EXPECT_EQ(log[2].file_name, path);
  EXPECT_EQ(log[2].filter_index, 2) << "the save dialog leaves the open dialog's filter index";
  EXPECT_EQ(log[3].init_dir, f.DataFolder().string()) << "its own dialog, in its own path field's folder";
  EXPECT_EQ(log[3].file_name, "");
}

// One way to run into the save prompt. The actions are plain function pointers, so the lambdas may
// not capture and get the fixture and the screen as arguments.
struct PromptCaller {
  const char* name;
  void (*act)(OpenFixture& f, ConfigScreen& screen);
};

// The prompt's Yes starts a save, and giving up that save must stop whatever raised the prompt.
// Both callers are held to the same result: nothing opened, nothing switched, nothing lost.
TEST(UnsavedChangesTest, YesWithACancelledSaveDialogCancelsTheCaller) {
  const PromptCaller callers[] = {
      {"OPEN", [](OpenFixture&, ConfigScreen& screen) { OpenFixture::Click(screen, "cmdOpen"); }},
      {"model list", [](OpenFixture& f, ConfigScreen& screen) { f.ChooseModel(screen, "K4H.def"); }},
  };
  for (const auto& caller : callers) {
    SCOPED_TRACE(caller.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn("QHY.def");
    screen.Image.SetValue(1, 10, "edit");
    // Writing the value image directly does not raise the flag, as the cancelled open further down
    // shows, so it is set by hand; without it no prompt would appear.
    screen.DataModified = true;
    // The two answers are consumed one after the other: Yes goes to the prompt, the cancel to the
    // save dialog that Yes brings up.
    f.headless.messages.Answer(MsgAnswer::kYes);
    f.headless.files.Cancel();
    caller.act(f, screen);
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{SavePromptBox()}));
    ASSERT_EQ(f.headless.files.Log().size(), 1u) << "no open dialog after the save dialog";
    EXPECT_EQ(f.headless.files.Log()[0].kind, FileDialogHost::Kind::Save);
    EXPECT_TRUE(screen.DataModified);
    EXPECT_EQ(screen.Image.Value(1, 10), "edit");
    EXPECT_EQ(f.ShownScreen(), &screen);
    // Matters for the model list: the user has already picked K4H there, so the selection must
    // return to the row of the model still loaded.
    EXPECT_EQ(screen.Get<ListBox>("lst_TypeSelect").ListIndex(), f.RowOfModel("QHY.def"));
  }
}

// The answer No empties the value image on six screens; when OPEN is then given up, the item screen
// is rebuilt from the emptied image.
TEST(UnsavedChangesTest, NoClearsTheImageOnlyOnItsScreensAndACancelledOpenRebuildsTheItems) {
  for (const auto& entry : kScreens) {
    SCOPED_TRACE(entry.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(entry.id));
    screen.Image.SetValue(1, 10, "v");
    // Null on a screen that has no such box, so each use below is guarded.
    TextBox* value_box = FixtureValueBox(screen, entry.id);
    if (value_box) value_box->SetText("shown");
    // Changing a text box raises the modified flag, which the prompt depends on; the assertion
    // below guards that.
    screen.Get<TextBox>("txtAuthor").SetText("a");
    ASSERT_TRUE(screen.DataModified);
    const bool linearizer_off = entry.id == ScreenId::g2QyConfig_V4 || entry.id == ScreenId::g2QyConfig_V5;
    // Option 1 is selected beforehand so that finding option 0 selected afterwards can only be the
    // effect of the clearing.
    if (linearizer_off) screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    f.headless.messages.Answer(MsgAnswer::kNo);
    f.headless.files.Cancel();
    OpenFixture::Click(screen, "cmdOpen");

    const bool cleared = kNoClearsImage.contains(entry.id);
    EXPECT_EQ(screen.Image.Value(1, 10), cleared ? "" : "v");
    EXPECT_EQ(screen.AuthorMemo.Author, cleared ? "" : "a");
    // The answer No drops the modified flag on every screen, including those that keep their
    // values, and the cancelled open does not bring it back.
    EXPECT_FALSE(screen.DataModified);
    if (linearizer_off) {
      EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 0).Value()) << "the clearing turns the linearization off";
    }
    if (value_box) {
      // On the clearing screens the box must follow the image. On the others the text put there
      // directly survives, so no rebuild has run over it.
      EXPECT_EQ(value_box->Text(), cleared ? "" : "shown") << "rebuilt from the emptied image";
    }
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{SavePromptBox()}));
  }
}

// With no unsaved change there is no prompt, so the open dialog is the first and only thing shown.
// The test also pins down how that dialog is set up.
TEST(OpenTest, CancellingTheDialogChangesNothing) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("QHY.def");
  screen.Image.SetValue(1, 10, "v");
  f.headless.files.Cancel();
  OpenFixture::Click(screen, "cmdOpen");
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(screen.Image.Value(1, 10), "v");
  EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
  EXPECT_EQ(TextOf(screen, "txtFileTitle"), "");
  EXPECT_EQ(f.app.globals().ConfigFilePath, "");
  // Still false after the direct write to the image above: only edits through the controls, or a
  // step that sets it, raise the flag.
  EXPECT_FALSE(screen.DataModified);
  ASSERT_EQ(f.headless.files.Log().size(), 1u);
  const ShownFileDialog& dialog = f.headless.files.Log()[0];
  EXPECT_EQ(dialog.kind, FileDialogHost::Kind::Open);
  EXPECT_EQ(dialog.init_dir, f.DataFolder().string());
  EXPECT_EQ(dialog.filter, FilterOpenFiles());
  EXPECT_EQ(dialog.filter_index, 2);
  EXPECT_EQ(dialog.flags, CommonDialog::kHideReadOnly);
  EXPECT_TRUE(dialog.cancel_error);
}

// A chosen name that is no file of exactly that name: the message, the fields name it, and the
// screen keeps its values; the universal-input screen shows its linearizer table again.
TEST(OpenTest, AMissingFileIsReportedAndShownInTheFields) {
  // On the first screen three kinds of miss are tried: a name differing from the file on disk only
  // in case, a name that belongs to a folder, and a name that does not exist. The other screens
  // repeat the first kind.
  const struct {
    ScreenId screen;
    const char* chosen;
    bool fills_grid = false;
  } cases[] = {
      {ScreenId::QyConfig, "saved.cfg"},
      {ScreenId::QyConfig, "folder.cfg"},
      {ScreenId::QyConfig, "設定.cfg"},
      {ScreenId::UnivConfig, "saved.cfg", true},
      {ScreenId::QyConfig_V2, "saved.cfg"},
      {ScreenId::QyConfig_V3, "saved.cfg"},
      {ScreenId::g2QyConfig, "saved.cfg"},
      {ScreenId::g2UnivConfig, "saved.cfg"},
      {ScreenId::g2QyConfig_V2, "saved.cfg"},
      {ScreenId::g2QyConfig_V3, "saved.cfg"},
      {ScreenId::g2QyConfig_V4, "saved.cfg"},
      {ScreenId::g2QyConfig_V5, "saved.cfg"},
      {ScreenId::g8QyConfig, "saved.cfg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.screen).name) + " " + c.chosen);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(c.screen));
    // Written as "Saved.cfg" while the cases ask for "saved.cfg", so the lookup must compare the
    // name exactly and not merely ask whether the path can be opened.
    WriteCp932File(f.DataPath("Saved.cfg"), ConfigLines(OpenFixture::FirstModelOf(c.screen), {}, "", {""}));
    std::filesystem::create_directories(f.DataFolder() / "folder.cfg");
    screen.Image.SetValue(1, 10, "v");
    // Item 0 of group 2 feeds the first grid cell where the grid is filled again: "12.5%" in the
    // image is expected as "12.5", without the percent sign.
    screen.Image.SetValue(2, 0, "12.5%");
    f.ClickOpen(screen, f.DataPath(c.chosen));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgFileNotFound)}));
    // The grid is looked up with Find because not every screen has to have one; where it exists
    // and is not refilled, its first cell stays empty.
    if (const auto* grid = screen.Find<Grid>("LnrFlexGrid")) {
      EXPECT_EQ(grid->TextMatrix(1, 1), c.fills_grid ? "12.5" : "");
    }
    EXPECT_EQ(TextOf(screen, "txtFileTitle"), c.chosen);
    EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
    // The globals take the chosen path although nothing was read, unlike a cancelled dialog, which
    // leaves them empty.
    EXPECT_EQ(f.app.globals().ConfigFilePath, f.DataPath(c.chosen));
    EXPECT_EQ(f.app.globals().ConfigFileTitle, c.chosen);
    EXPECT_EQ(screen.Image.Value(1, 10), "v");
    // On QyConfig_V3 the flag ends up set even though the user changed nothing; the same exception
    // recurs in the successful opens below.
    EXPECT_EQ(screen.DataModified, c.screen == ScreenId::QyConfig_V3);
  }
}

TEST(OpenTest, AMissingFileAfterTheAnswerNoRebuildsTheItemsBeforeTheScreensExtraStep) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("Q3H.def");
  // Besides giving the box something to lose, this text change makes the screen modified, so that
  // OPEN asks about saving first.
  FixtureValueBox(screen, screen.id())->SetText("v");
  // What the value box shows when the lists' clicks run again.
  std::vector<std::string> shown_at_refresh;
  // Replaces the list's click handler with a probe that notes what the value box holds each time
  // the click runs, which makes the order of the two steps visible.
  screen.Get<ComboBox>("Combo", 0).OnClick = [&](Cause) {
    shown_at_refresh.push_back(FixtureValueBox(screen, screen.id())->Text());
  };
  // A second value that no box is asked about: it shows that the whole image was emptied and not
  // just the item behind the value box.
  screen.Image.SetValue(1, 50, "5");
  f.headless.messages.Answer(MsgAnswer::kNo);
  f.ClickOpen(screen, f.DataPath("none.cfg"));
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{SavePromptBox(), BoxOf(MsgFileNotFound)}));
  EXPECT_EQ(screen.Image.Value(1, 50), "") << "the answer No cleared the image";
  // Exactly one entry, and an empty one: the click ran once, after the rebuild. An entry "v" would
  // mean the extra step ran on the old items, and a second entry that it ran twice.
  EXPECT_EQ(shown_at_refresh, std::vector<std::string>{""});
  EXPECT_EQ(FixtureValueBox(screen, screen.id())->Text(), "") << "rebuilt from the cleared image";
  EXPECT_TRUE(screen.DataModified);
}

// The file lies in a subfolder so that the folder field has to change, which the cancelled second
// open then confirms through its starting folder.
TEST(OpenTest, AFileOfTheShownModelShowsItsValuesWithoutAModelChange) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("QHY.def");
  const std::string path = (f.DataFolder() / "sub" / "qhy.cfg").string();
  WriteCp932File(path, ConfigLines("QHY.def", {"\"1\",\"10\",\"K\"", "\"1\",\"18\",\"12.5\"", "\"3\",\"99\",\"z\""},
                                    "作者", {"一", "", "三"}));
  // An item the file does not mention. It must be gone afterwards, because OPEN replaces the image
  // and does not merge into it.
  screen.Image.SetValue(0, 5, "before");
  f.ClickOpen(screen, path);
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(ImageValues(screen.Image),
            (std::vector<std::tuple<int, int, std::string>>{{1, 10, "K"}, {1, 18, "12.5"}, {3, 99, "z"}}));
  EXPECT_EQ(TextOf(screen, "Text", test_support::kFixtureValueBox), "12.5");
  // The memo lines are joined with CR LF and an empty line is kept: "一", "", "三" become "一", two
  // line breaks, "三".
  EXPECT_EQ(screen.AuthorMemo, (AuthorMemoTexts{"作者", "一\r\n\r\n三"}));
  EXPECT_EQ(TextOf(screen, "txtAuthor"), "作者");
  EXPECT_EQ(TextOf(screen, "txtMemo"), "一\r\n\r\n三");
  EXPECT_EQ(TextOf(screen, "txtDirName"), (f.DataFolder() / "sub").string());
  EXPECT_EQ(TextOf(screen, "txtFileTitle"), "qhy.cfg");
  EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(0, 1), "") << "the grid was reset";
  EXPECT_FALSE(screen.DataModified);

  f.headless.files.Cancel();
  OpenFixture::Click(screen, "cmdOpen");
  EXPECT_EQ(f.headless.files.Log().back().init_dir, (f.DataFolder() / "sub").string());
}

// The data of each screen's test files, and the table section of the screen that keeps its table
// in the grid.
std::vector<std::string> DataRecords() { return {"\"0\",\"1\",\"tag\"", "\"1\",\"18\",\"x\"", "\"1\",\"25\",\"ON\""}; }
// Returns an empty section for the other screens, so callers can pass the result on without
// asking. The two records are looked for by ExpectFileShown: 5/0 in txtBase as "-10", and 6/3 in
// row 2, column 2 of the linearizer grid as "50".
std::vector<std::string> TableSectionOf(ScreenId screen) {
  if (screen != ScreenId::g2UnivConfig) return {};
  return {"$Table", "\"5\",\"0\",\"-10\"", "\"6\",\"3\",\"50\""};
}

// Checks the result of opening a file made from DataRecords, TableSectionOf and the two memo
// lines, so those texts and the ones here must change together. Failures are reported from inside
// this function; the caller's trace tells which screen was meant.
void ExpectFileShown(const OpenFixture& f, const ConfigScreen& screen, const std::string& name) {
  EXPECT_EQ(screen.Image.Value(0, 1), "tag");
  EXPECT_EQ(screen.Image.Value(1, 18), "x");
  EXPECT_EQ(screen.AuthorMemo, (AuthorMemoTexts{"著者", "メモ\r\n二行目"}));
  EXPECT_EQ(TextOf(screen, "txtAuthor"), "著者");
  EXPECT_EQ(TextOf(screen, "txtMemo"), "メモ\r\n二行目");
  EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
  EXPECT_EQ(TextOf(screen, "txtFileTitle"), name);
  EXPECT_EQ(screen.DataFolder, f.DataFolder());
  EXPECT_EQ(screen.DataModified, screen.id() == ScreenId::QyConfig_V3);
  // Item 18 of group 1 is the one behind the value box, so its "x" has to appear both in the image
  // and on the screen.
  if (const TextBox* value_box = FixtureValueBox(screen, screen.id())) {
    EXPECT_EQ(value_box->Text(), "x");
  }
  if (screen.id() == ScreenId::g2UnivConfig) {
    EXPECT_EQ(TextOf(screen, "txtBase"), "-10");
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(2, 2), "50");
    EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kLinearizer);
  }
}

// The model change that OPEN runs inside the screen keeps what the file gave: no clearing and no
// defaults replace it, and the table section lands after the grids are set up.
TEST(OpenTest, AFileOfAnotherModelOfTheSameFamilyKeepsItsValues) {
  for (const auto& entry : kScreens) {
    // UnivConfig is passed over here and is only a starting point in the family test below; its
    // own opens are covered by the after-open steps and by the round trip.
    if (entry.id == ScreenId::UnivConfig) continue;
    SCOPED_TRACE(entry.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(entry.id));
    const std::string model = OpenFixture::SecondModelOf(entry.id);
    WriteCp932File(f.DataPath("other.cfg"),
                   ConfigLines(model, DataRecords(), "著者", {"メモ", "二行目"}, TableSectionOf(entry.id)));
    f.ClickOpen(screen, f.DataPath("other.cfg"));
    EXPECT_TRUE(f.headless.messages.Log().empty());
    // A model of the same family is loaded into the screen already shown, so the very same object
    // must still be the visible one.
    EXPECT_EQ(f.ShownScreen(), &screen);
    EXPECT_EQ(screen.DefFileName, model);
    EXPECT_EQ(screen.Get<ListBox>("lst_TypeSelect").ListIndex(), f.RowOfModel(model));
    ExpectFileShown(f, screen, "other.cfg");
  }
}

// The screen of the file's family is shown with the model and then opens the file itself.
TEST(OpenTest, AFileOfAnotherFamilyIsShownOnThatFamilysScreen) {
  struct Case {
    ScreenId from;
    ScreenId to;
  };
  // QyConfig is the starting point for all other targets, so to be a target itself it needs a
  // different start; UnivConfig provides it.
  std::vector<Case> cases = {{ScreenId::UnivConfig, ScreenId::QyConfig}};
  for (const auto& entry : kScreens)
    if (entry.id != ScreenId::QyConfig && entry.id != ScreenId::UnivConfig)
      cases.push_back({ScreenId::QyConfig, entry.id});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.from).name) + " -> " + std::string(IdentityOf(c.to).name));
    OpenFixture f;
    ConfigScreen& origin = f.StartOn(OpenFixture::FirstModelOf(c.from));
    const std::string model = OpenFixture::FirstModelOf(c.to);
    WriteCp932File(f.DataPath("family.cfg"),
                   ConfigLines(model, DataRecords(), "著者", {"メモ", "二行目"}, TableSectionOf(c.to)));
    f.ClickOpen(origin, f.DataPath("family.cfg"));
    ConfigScreen& target = f.Screen(c.to);
    EXPECT_EQ(f.ShownScreen(), &target);
    // Only one screen stays up after the hand-over, so the first one must be hidden and not merely
    // covered.
    EXPECT_FALSE(origin.Visible());
    EXPECT_EQ(target.DefFileName, model);
    ExpectFileShown(f, target, "family.cfg");
    // Read once, by the screen whose sections the file has: no message about them.
    EXPECT_TRUE(f.headless.messages.Log().empty());
    EXPECT_NE(origin.DefFileName, model) << "the starting screen keeps its own model";
  }
}

TEST(OpenTest, AFaultInAnotherFamilysFileIsReportedOnce) {
  OpenFixture f;
  ConfigScreen& origin = f.StartOn(OpenFixture::FirstModelOf(ScreenId::QyConfig));
  const std::string model = OpenFixture::FirstModelOf(ScreenId::g8QyConfig);
  // The second record has "x" where an item number belongs. The good record before it shows
  // whether reading keeps what came earlier.
  WriteCp932File(f.DataPath("bad.cfg"), ConfigLines(model, {"\"1\",\"18\",\"x\"", "\"9\",\"x\",\"y\""}, "著者", {"メモ"}));
  f.ClickOpen(origin, f.DataPath("bad.cfg"));
  EXPECT_EQ(f.ShownScreen(), &f.Screen(ScreenId::g8QyConfig));
  // Two screens take part in this open, so a file parsed by both would leave the box twice in the
  // log.
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgCfgGroupItemFormatError)}));
  // The fault does not undo the open: the target screen is shown and the record read before the
  // bad one stays.
  EXPECT_EQ(f.Screen(ScreenId::g8QyConfig).Image.Value(1, 18), "x");
}

// A file whose model the list lacks is named and not read: the screen keeps its model, its values
// and the file it showed, on every screen.
TEST(OpenTest, AFileWhoseModelTheListLacksIsNamedAndNotRead) {
  for (const auto& entry : kScreens) {
    SCOPED_TRACE(entry.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(entry.id));
    screen.Image.SetValue(1, 10, "v");
    const int row = screen.Get<ListBox>("lst_TypeSelect").ListIndex();
    const std::string def_file = screen.DefFileName;
    WriteCp932File(f.DataPath("gone.cfg"), ConfigLines("gone.def", DataRecords(), "著者", {"メモ"}));
    f.ClickOpen(screen, f.DataPath("gone.cfg"));
    // The expected box is produced by calling the message function itself on a separate scripted
    // host, so that the comparison covers the model name put into its text.
    ScriptedMessageBoxes expected;
    expected.AcceptOkBoxes(true);
    MsgCfgModelNotListed(expected, "gone.def");
    EXPECT_EQ(f.headless.messages.Log(), expected.Log());
    EXPECT_EQ(screen.Get<ListBox>("lst_TypeSelect").ListIndex(), row);
    EXPECT_EQ(screen.DefFileName, def_file);
    EXPECT_EQ(ImageValues(screen.Image), (std::vector<std::tuple<int, int, std::string>>{{1, 10, "v"}}));
    // The file does carry an author and a memo, so an empty pair here shows that its sections were
    // never taken over.
    EXPECT_EQ(screen.AuthorMemo, AuthorMemoTexts{});
    EXPECT_EQ(TextOf(screen, "txtFileTitle"), "");
    EXPECT_EQ(TextOf(screen, "txtDirName"), f.DataFolder().string());
    EXPECT_EQ(f.app.globals().ConfigFilePath, "");
    EXPECT_FALSE(screen.DataModified);
    EXPECT_EQ(f.ShownScreen(), &screen);
  }
}

// OPEN of a file of the shown model runs the screen's after-open steps of the item screens and
// tables in this order (what the linearizer grid shows is tested with the grid).
TEST(OpenTest, EachScreensAfterOpenSteps) {
  // The button lists name what the after-open steps must switch off; an empty list means that only
  // the value box and the absence of messages are checked.
  const struct {
    ScreenId screen;
    std::vector<std::string> disabled_buttons;
  } cases[] = {
      {ScreenId::QyConfig, {}},
      {ScreenId::UnivConfig, {}},
      {ScreenId::QyConfig_V2, {}},
      {ScreenId::QyConfig_V3, {}},
      {ScreenId::g2QyConfig, {}},
      {ScreenId::g2UnivConfig, {}},
      {ScreenId::g2QyConfig_V2,
       [] {
         // Built by a lambda called on the spot, because the names come from helpers that also
         // serve the adjustment buttons: both output rows plus the threshold buttons.
         std::vector<std::string> buttons = FineAdjustStepButtons("cmdOutZero");
         for (const auto& name : FineAdjustStepButtons("cmdOutSpan")) buttons.push_back(name);
         for (const auto& name : ThresholdStepButtons()) buttons.push_back(name);
         return buttons;
       }()},
      {ScreenId::g2QyConfig_V3, {}},
      {ScreenId::g2QyConfig_V4, {}},
      {ScreenId::g2QyConfig_V5, {}},
      {ScreenId::g8QyConfig,
       [] {
         std::vector<std::string> buttons;
         for (const char* row : {"cmdOut1Zero", "cmdOut1Span", "cmdOut2Zero", "cmdOut2Span"})
           for (const auto& name : FineAdjustStepButtons(row)) buttons.push_back(name);
         return buttons;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(c.screen));
    // On UnivConfig the file has to name "Univ.def" to count as a file of the shown model;
    // elsewhere it names the model the screen was started on.
    const std::string def_file = c.screen == ScreenId::UnivConfig ? "Univ.def" : OpenFixture::FirstModelOf(c.screen);
    WriteCp932File(f.DataPath("same.cfg"), ConfigLines(def_file, {"\"1\",\"18\",\"7\""}, "", {""}));
    // Enabled first, since a button that was already off would pass the check below without the
    // step having done anything.
    for (const auto& name : c.disabled_buttons) screen.Get<CommandButton>(name).SetEnabled(true);
    f.ClickOpen(screen, f.DataPath("same.cfg"));
    if (const TextBox* value_box = FixtureValueBox(screen, c.screen)) {
      EXPECT_EQ(value_box->Text(), "7");
    }
    for (const auto& name : c.disabled_buttons) EXPECT_FALSE(screen.Get<CommandButton>(name).Enabled()) << name;
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

// The linearizer tab after OPEN, by the model's tab flag, its definition name, the OFF button of
// its linearizer option and the linearizer function item.
TEST(OpenTest, TheLinearizerTabAfterOpen) {
  // kKept means that the step must not touch the tab at all, which is not the same as enabling it.
  enum Tab { kKept, kEnabled, kDisabled };
  // What fills the grid: the 16-point table, the 100-point table, the compact first generation's
  // own step, or nothing.
  // kRefresh: the compact first generation's refresh of the grid from the 100-point table.
  enum Fill { k16, k100, kRefresh, kNone };
  // Each row gives the inputs of the rule and the expected grid source and tab. The QLB rows show
  // that the function name is matched by exact spelling: "FX: Linearizer" and "Fx:linearizer"
  // enable the tab, "FX:Linearizer" without the space does not. The QHY1 pair shows the OFF button
  // winning over a set flag, and the K2H row a flagged model that the step leaves alone.
  const struct {
    ScreenId screen;
    const char* def_file;
    bool flag;
    const char* off_button;  // selected before; "" for none
    const char* function;    // item 01-10
    Fill fill;
    Tab tab;
  } cases[] = {
      {ScreenId::QyConfig, "QHY1.def", true, "", "", k100, kEnabled},
      {ScreenId::QyConfig, "QHY1.def", true, "Opt_Lnr", "", k100, kDisabled},
      {ScreenId::QyConfig, "QHY.def", true, "Opt_Table", "", k16, kEnabled},
      {ScreenId::QyConfig, "QZ.def", true, "Opt_Table", "", k16, kDisabled},
      {ScreenId::QyConfig, "QZ.def", false, "", "", k16, kEnabled},
      {ScreenId::QyConfig, "QZ.def", false, "Opt_Table", "", k16, kDisabled},
      {ScreenId::QyConfig, "QLB.def", false, "", "FX: Linearizer", k16, kEnabled},
      {ScreenId::QyConfig, "QLB.def", false, "", "Fx:linearizer", k16, kEnabled},
      {ScreenId::QyConfig, "QLB.def", false, "", "FX:Linearizer", k16, kDisabled},
      {ScreenId::QyConfig, "QHY.def", false, "", "", kNone, kDisabled},
      {ScreenId::QyConfig_V3, "Q3H.def", true, "", "", k16, kEnabled},
      {ScreenId::QyConfig_V3, "Q3H.def", true, "Opt_Table", "", k16, kDisabled},
      {ScreenId::QyConfig_V3, "Q3H.def", false, "", "", kNone, kDisabled},
      {ScreenId::g2QyConfig, "G2YF.def", true, "", "", kRefresh, kEnabled},
      {ScreenId::g2QyConfig, "G2YF.def", true, "Opt_Lnr", "", kRefresh, kDisabled},
      {ScreenId::g2QyConfig, "G2YF.def", false, "", "", kNone, kDisabled},
      {ScreenId::g2QyConfig, "G2YT.def", true, "", "", kRefresh, kDisabled},
      {ScreenId::g2QyConfig_V2, "G2YPA2.def", true, "", "", k100, kEnabled},
      {ScreenId::g2QyConfig_V2, "G2YPA2.def", true, "Opt_Lnr", "", k100, kDisabled},
      {ScreenId::g2QyConfig_V2, "K2H.def", true, "", "", kNone, kKept},
      {ScreenId::g2QyConfig_V2, "G2YPA2.def", false, "", "", kNone, kDisabled},
      {ScreenId::g2QyConfig_V3, "G2YPA.def", true, "", "", k100, kEnabled},
      {ScreenId::g2QyConfig_V3, "G2YPA2.def", true, "", "", kNone, kKept},
      {ScreenId::g2QyConfig_V5, "K5H.def", false, "", "", k100, kEnabled},
      {ScreenId::g2QyConfig_V5, "K5H.def", false, "Opt_Lnr", "", k100, kDisabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.screen).name) + " " + c.def_file + (c.flag ? " flag" : "") + " " +
                 c.off_button + " " + c.function);
    // The step is run on its own here: the model name, flag and items are written straight into
    // the screen, with no model loaded and no file opened.
    test_support::ShellFixture f;
    f.Start();
    ConfigScreen& screen = f.Screen(c.screen);
    // The linearizer tab sits one place further on QyConfig_V3, and the flag cell uses the same
    // number as the tab.
    const int tab = c.screen == ScreenId::QyConfig_V3 ? 4 : 3;
    screen.DefFileName = c.def_file;
    // The buttons first: a click of the third generation's option sets the flag by itself.
    for (const char* group : {"Opt_Lnr", "Opt_Table"})
      if (auto* off = screen.Find<OptionButton>(group, 0)) off->SetValue(std::string(group) == c.off_button);
    // The flag is stored as text in the definition, hence the words rather than a bool.
    screen.Definition.TabFlags.SetCell(0, tab, c.flag ? "True" : "False");
    screen.Image.SetValue(1, 10, c.function);
    // The two table sources get different markers, so the first grid cell reveals which one was
    // copied: item 60 of group 1 starts the 16-point table, item 0 of group 2 the 100-point table.
    screen.Image.SetValue(1, 60, "x16");
    screen.Image.SetValue(2, 0, "x100");
    // Enabled before when the rule is to disable it, and the other way round; kept: enabled.
    screen.Tabs().SetTabEnabled(tab, c.tab != kEnabled);
    screen.RunStep(ScreenStep::LinearizerTabAfterOpen);
    // Indexed by Fill, so the order must match that enum: k16, k100, kRefresh, kNone. The refresh
    // reads the 100-point table and therefore expects the same marker as k100.
    const std::string shown[] = {"x16", "x100", "x100", ""};
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(1, 1), shown[c.fill]);
    EXPECT_EQ(screen.Tabs().TabEnabled(tab), c.tab != kDisabled);
  }
}

// Covers a path with Japanese names, a file directly under the root, whose folder is shown as
// empty and not as "/", and a name without an extension.
TEST(OpenTest, ThePathFieldsShowTheFoldersAndNamesOfChosenFiles) {
  const struct {
    const char* path;
    const char* title;
    const char* folder;
  } cases[] = {
      {"/home/技術/設定.cfg", "設定.cfg", "/home/技術"},
      {"/a.cfg", "a.cfg", ""},
      {"/data/noext", "noext", "/data"},
  };
  for (const auto& c : cases) {
    test_support::ShellFixture f;
    f.Start();
    ConfigScreen& screen = f.StartScreen();
    // The step takes both texts from the globals, so they are filled before it runs, as OPEN would
    // have done with a chosen file.
    f.app.globals().ConfigFilePath = c.path;
    f.app.globals().ConfigFileTitle = c.title;
    screen.RunStep(ScreenStep::ShowFilePathInFields);
    EXPECT_EQ(TextOf(screen, "txtDirName"), c.folder) << c.path;
    EXPECT_EQ(TextOf(screen, "txtFileTitle"), c.title) << c.path;
    EXPECT_EQ(screen.DataFolder, std::filesystem::path(c.folder)) << c.path;
  }
}

// A table section read during OPEN reaches the grids and fields only when OPEN applies it, after
// the model selection and the after-open steps have laid the grids out.
TEST(OpenTest, TheTableSectionIsHeldBackUntilApplied) {
  test_support::FakeTableControls controls;
  controls.SetText("txtBase", "old");
  // Wraps the real controls: writes are kept in this object and reads of a written field or cell
  // answer from there, so the reader of the section sees its own writes early.
  DeferredTableControls deferred(controls);
  deferred.SetText("txtBase", "-10");
  deferred.SetCell("LnrFlexGrid", 2, 2, "50");
  // The same cell is written twice to show that the later value wins, both while held back and
  // after applying.
  deferred.SetCell("LnrFlexGrid", 2, 2, "51");
  EXPECT_EQ(deferred.Text("txtBase"), "-10");
  EXPECT_EQ(deferred.Cell("LnrFlexGrid", 2, 2), "51");
  EXPECT_EQ(deferred.Cell("LnrFlexGrid", 2, 1), "");
  EXPECT_EQ(controls.Text("txtBase"), "old");
  EXPECT_EQ(controls.Cell("LnrFlexGrid", 2, 2), "");
  EXPECT_TRUE(deferred.HoldsWrites());

  // Stands in for the layout work that happens between reading and applying; the held value must
  // overwrite it, which is the reason for holding it back.
  controls.SetCell("LnrFlexGrid", 2, 2, "laid out");
  deferred.Apply();
  EXPECT_EQ(controls.Text("txtBase"), "-10");
  EXPECT_EQ(controls.Cell("LnrFlexGrid", 2, 2), "51");
  // Applying empties the store, so the same writes cannot land a second time.
  EXPECT_FALSE(deferred.HoldsWrites());
}

// What a screen shows of its configuration and its file.
struct ScreenState {
  std::vector<std::tuple<int, int, std::string>> values;
  AuthorMemoTexts texts;
  // Holds only the boxes the screen has, in the order StateOf visits them, so two states are
  // comparable only when they come from the same screen.
  std::vector<std::string> boxes;
  std::string def_file;
  int model_row = 0;
  ActiveTableKind active_table = ActiveTableKind::kNone;
  // Compares every member, so a field added to this struct joins the round-trip check without
  // further work once StateOf fills it.
  bool operator==(const ScreenState&) const = default;
};

ScreenState StateOf(const ConfigScreen& screen) {
  // The initialisers follow the order in which the members are declared; the empty braces are the
  // boxes, filled below.
  ScreenState state{ImageValues(screen.Image),
                    screen.AuthorMemo,
                    {},
                    screen.DefFileName,
                    screen.Get<ListBox>("lst_TypeSelect").ListIndex(),
                    screen.ActiveTable};
  for (const char* box : {"txtAuthor", "txtMemo", "txtDirName", "txtFileTitle", "txtBase", "txtStep"})
    if (const auto* text = screen.Find<TextBox>(box)) state.boxes.push_back(text->Text());
  if (const auto* range = screen.Find<ComboBox>("cmbRange")) state.boxes.push_back(range->Text());
  // Has to stay the last entry: the round-trip test replaces the back of the list when a screen's
  // points do not return to the grid.
  if (const auto* grid = screen.Find<Grid>("LnrFlexGrid")) state.boxes.push_back(grid->TextMatrix(2, 2));
  return state;
}

// GoogleTest finds this function by its name and argument type and uses it to print a state when a
// comparison fails. It shows values as group-item=value, for example 0-1=TAG-1.
void PrintTo(const ScreenState& state, std::ostream* out) {
  for (const auto& [group, item, value] : state.values) *out << group << "-" << item << "=" << value << " ";
  *out << "| " << state.texts.Author << " | " << state.texts.Memo << " |";
  for (const auto& box : state.boxes) *out << " [" << box << "]";
  *out << " " << state.def_file << " row " << state.model_row << " table " << static_cast<int>(state.active_table);
}

// Puts a configuration on the screen as a user would leave it before saving.
void EditConfiguration(ConfigScreen& screen) {
  screen.Image.SetValue(0, 1, "TAG-1");
  screen.Image.SetValue(1, 30, "12.5");
  screen.Get<TextBox>("txtAuthor").SetText("作者");
  screen.Get<TextBox>("txtMemo").SetText("1行目\r\n\r\n3行目");
  // The screens that recompose items from their boxes when they save.
  if (screen.id() == ScreenId::g8QyConfig || screen.id() == ScreenId::g2QyConfig_V2)
    for (int index : screen.Indices("Text"))
      if (auto* box = screen.Find<TextBox>("Text", index)) box->SetText("t" + std::to_string(index));
  if (screen.id() == ScreenId::g2UnivConfig) {
    screen.Get<TextBox>("txtBase").SetText("-10");
    screen.Get<ComboBox>("cmbRange").SetText("R1");
    screen.Image.SetValue(1, 25, "ON");
  }
  if (screen.id() == ScreenId::g8QyConfig) {
    screen.Get<TextBox>("txtStep").SetText("2");
    screen.Image.SetValue(1, 25, "1");
  }
  // On these two screens the grid point is entered together with the choice of the linearizer as
  // active table, and both must come back from the file.
  if (screen.id() == ScreenId::g2UnivConfig || screen.id() == ScreenId::g8QyConfig) {
    screen.ActiveTable = ActiveTableKind::kLinearizer;
    screen.Get<Grid>("LnrFlexGrid").SetTextMatrix(2, 2, "50");
  }
  // Here the point is entered without choosing an active table, and the size text is checked
  // separately at the end of the round trip, since ScreenState does not hold it.
  if (screen.id() == ScreenId::g2QyConfig_V2) {
    screen.Get<Grid>("LnrFlexGrid").SetTextMatrix(2, 2, "50");
    screen.Get<TextBox>("txtSize").SetText("16");
  }
}

// Changes the configuration after the save, table included.
void ChangeConfiguration(ConfigScreen& screen) {
  // Every change differs from what EditConfiguration entered, so an equal state after reopening
  // can only have come from the file. The controls that not all screens have are looked up with
  // Find and skipped when absent.
  screen.Image.SetValue(0, 1, "changed");
  screen.Get<TextBox>("txtAuthor").SetText("他人");
  if (auto* grid = screen.Find<Grid>("LnrFlexGrid")) grid->SetTextMatrix(2, 2, "");
  if (auto* base = screen.Find<TextBox>("txtBase")) base->SetText("");
  screen.ActiveTable = ActiveTableKind::kNone;
}

// The user's TC table overrides the linearization choice when the file is written, and so when it
// is read back: its points return to the TC grid one to a row, not to the linearizer grid.
TEST(SaveOpenTest, AUserTableFileWithLinearizationOnReopensIntoTheUserGrid) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("KUH.def");
  // The combination under test: the user's TC table is chosen while item 25 says "ON", so two
  // tables compete for the points in the file.
  screen.Image.SetValue(1, 10, "User's TC");
  screen.Image.SetValue(1, 25, "ON");
  auto& tc_grid = screen.Get<Grid>("TCFlexGrid");
  // The grid is enlarged before the points go in, so that their rows exist. Points start at row 1,
  // hence the offset of one into the list.
  tc_grid.SetRows(1002);
  const std::vector<std::string> points = {"-1.5", "0.0", "2.25"};
  for (int row = 1; row <= std::ssize(points); ++row) tc_grid.SetTextMatrix(row, 1, points[row - 1]);
  screen.ActiveTable = ActiveTableKind::kUserTc;
  const std::string path = f.DataPath("user_tc.cfg");
  f.ClickSave(screen, path);

  // Grid and active table are emptied after the save; otherwise the points checked below could
  // simply have been left over from before.
  for (int row = 1; row <= std::ssize(points); ++row) tc_grid.SetTextMatrix(row, 1, "");
  screen.ActiveTable = ActiveTableKind::kNone;
  f.ClickOpen(screen, path);
  EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kUserTc);
  for (int row = 1; row <= std::ssize(points); ++row) EXPECT_EQ(tc_grid.TextMatrix(row, 1), points[row - 1]) << row;
  const auto& linearizer = screen.Get<Grid>("LnrFlexGrid");
  // Scans every cell outside the first row and column, because points read as linearizer data
  // could land in any of them.
  for (int row = 1; row < linearizer.Rows(); ++row)
    for (int col = 1; col < linearizer.Cols(); ++col) EXPECT_EQ(linearizer.TextMatrix(row, col), "") << row;
}

TEST(SaveOpenTest, AFileWrittenBySaveReopensToTheSameScreenStateOnEveryScreen) {
  for (const auto& entry : kScreens) {
    SCOPED_TRACE(entry.name);
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(entry.id));
    EditConfiguration(screen);
    const std::string path = f.DataPath(std::string(entry.name) + ".cfg");
    f.ClickSave(screen, path);
    ASSERT_FALSE(screen.DataModified);
    // Taken after the save and not before it, because saving recomposes items from the boxes on
    // some screens and fills the path fields, which are part of the state.
    ScreenState saved = StateOf(screen);
    if (entry.id == ScreenId::g2QyConfig_V2) {
      // Its linearizer points travel as values of groups 2 and 3, and come back into the image.
      saved.values.emplace_back(2, 3, "50");
      saved.boxes.back() = "";
    }

    ChangeConfiguration(screen);
    // Needed for the prompt to appear at all; without it the queued No would stay unused.
    ASSERT_TRUE(screen.DataModified);
    // Drops the box that reported the finished save, so that the log compared below starts with
    // the reopen.
    f.headless.messages.ClearLog();
    f.headless.messages.Answer(MsgAnswer::kNo);
    f.ClickOpen(screen, path);
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{SavePromptBox()}));
    EXPECT_EQ(StateOf(screen), saved);
    EXPECT_EQ(screen.DataModified, entry.id == ScreenId::QyConfig_V3);
    if (entry.id == ScreenId::g2QyConfig_V2) {
      EXPECT_EQ(screen.TableSizeText, "16");
    }
  }
}

}  // namespace save_open_test
}  // namespace virdal
