/*
 * Tests the file handling of whole screens inside a started shell, where values come from real
 * controls instead of a fixture's plain fields. Each test starts the ShellFixture, prepares a
 * screen's controls, image and flags, runs a clear, save, open or model selection, and checks both
 * the screen and the shared globals. The app has to be started before a screen is fetched, and a
 * dialog's answer has to be queued before the action that asks for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/config_file_reader.h"
#include "support/config_file_fixture.h"
#include "support/shell_fixture.h"

namespace virdal {
namespace config_screen_file_test {

using test_support::BoxOf;
using test_support::FileBytes;
using test_support::ShellFixture;

// The control of that name and index, added when the screen does not have it yet.
template <class T>
T& ControlOf(ConfigScreen& screen, const std::string& name, int index = Control::kNoIndex) {
  if (T* control = screen.Find<T>(name, index)) return *control;
  return screen.Add<T>(name, index);
}

TEST(ConfigScreenFileTest, ClearingEmptiesImageAndMemoAndOnlyTheEditClearingTurnsTheLinearizerOff) {
  ShellFixture f;
  f.Start();
  ConfigScreen& screen = f.Screen(ScreenId::g2QyConfig_V4);
  auto& off = ControlOf<OptionButton>(screen, "Opt_Lnr", 0);
  auto& on = ControlOf<OptionButton>(screen, "Opt_Lnr", 1);
  for (const bool edit_clearing : {false, true}) {
    // The button is set again in each pass, so the other one can read true at the end only if the
    // clearing itself switched over.
    on.SetValue(true);
    screen.Image.SetValue(3, 99, "v");
    screen.AuthorMemo = {"a", "m"};
    screen.DataModified = true;
    if (edit_clearing) {
      screen.RunStep(ScreenStep::ClearConfigImageLinearizerOff);
    } else {
      screen.ClearConfigImage();
    }
    EXPECT_EQ(screen.Image.Value(3, 99), "");
    EXPECT_EQ(screen.AuthorMemo, AuthorMemoTexts{});
    // Clearing empties the data but must leave the flag for unsaved changes as it was.
    EXPECT_TRUE(screen.DataModified);
    EXPECT_EQ(off.Value(), edit_clearing);
  }
}

TEST(ConfigScreenFileTest, TheUniversalCompactScreenSavesAndOpensItsValuesAndTableThroughItsControls) {
  ShellFixture f;
  f.headless.messages.AcceptOkBoxes(true);
  f.Start();
  // The file's KUH.def comes from this choice in the start screen's list; the test never sets a
  // definition name itself.
  ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("KiroUniv")));
  ConfigScreen& screen = f.Screen(ScreenId::g2UnivConfig);
  auto& grid = ControlOf<Grid>(screen, "LnrFlexGrid");
  // The grid must be sized before it is used, since cell (2, 2) needs at least three rows and
  // three columns.
  grid.SetRows(102);
  grid.SetCols(3);
  ControlOf<TextBox>(screen, "txtBase").SetText("-10");
  ControlOf<ComboBox>(screen, "cmbRange").SetText("R1");
  screen.Image.SetValue(1, 25, "ON");
  screen.AuthorMemo = {"技術", "ﾒﾓ"};
  // In the expected $Table section, txtBase comes out as 5/0, cmbRange as 5/3 and the grid cell
  // (2, 2) as 6/3.
  screen.ActiveTable = ActiveTableKind::kLinearizer;
  grid.SetTextMatrix(2, 2, "50");
  grid.SetRow(1);
  const std::string path = (f.folder.path() / "data" / "univ.cfg").string();
  std::filesystem::create_directories(f.folder.path() / "data");
  f.headless.files.Choose(path);
  screen.DataModified = true;

  ASSERT_TRUE(screen.WriteConfigFile());
  EXPECT_EQ(FileBytes(path),
            "$DefFile\r\n\"KUH.def\"\r\n$Data\r\n\"1\",\"25\",\"ON\"\r\n$Table\r\n\"5\",\"0\",\"-10\"\r\n"
            "\"5\",\"3\",\"R1\"\r\n\"6\",\"3\",\"50\"\r\n$Memo\r\n\"0\",\"\x8B\x5A\x8F\x70\"\r\n\"1\",\"\xD2\xD3\"\r\n"
            "$End\r\n");
  EXPECT_EQ(screen.Image.Value(1, 25), "ON") << "the save keeps the configuration";
  EXPECT_EQ(screen.Get<TextBox>("txtFileTitle").Text(), "univ.cfg");
  EXPECT_EQ(f.app.globals().ConfigFilePath, path);
  EXPECT_EQ(f.app.globals().ConfigFileTitle, "univ.cfg");
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  EXPECT_FALSE(screen.DataModified);
  EXPECT_EQ(grid.Row(), 1) << "the save leaves the grid's current cell";

  // The cell and the table kind are wiped so that the 50 and kLinearizer found after the read must
  // have come from the file.
  grid.SetTextMatrix(2, 2, "");
  screen.ActiveTable = ActiveTableKind::kNone;
  // No path is passed: the save above has left it in the globals.
  ReadConfigFile(f.app, screen.ConfigFile());
  EXPECT_EQ(screen.Image.Value(1, 25), "ON");
  EXPECT_EQ(screen.AuthorMemo, (AuthorMemoTexts{"技術", "ﾒﾓ"}));
  EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kLinearizer);
  EXPECT_EQ(grid.TextMatrix(2, 2), "50");
  EXPECT_EQ(screen.Get<ComboBox>("cmbRange").Text(), "R1");
  EXPECT_EQ(f.app.globals().SavedListIndex, ShellFixture::RowOf("KiroUniv"));
}

TEST(ConfigScreenFileTest, SelectingTheFilesModelRunsTheListClickWithTheOpenedValuesKept) {
  ShellFixture f;
  f.headless.messages.AcceptOkBoxes(true);
  f.Start();
  ConfigScreen& start = f.StartScreen();
  // The name and a value are set by hand to put the screen in the state it has after a file's
  // contents were read and before its model is selected.
  start.DefFileName = "QHY.def";
  start.Image.SetValue(1, 10, "read from the file");
  start.SelectModelOfConfigFile();
  EXPECT_EQ(start.Get<ListBox>("lst_TypeSelect").ListIndex(), ShellFixture::RowOf("First"));
  EXPECT_EQ(start.Get<Grid>("LnrFlexGrid").TextMatrix(0, 1), "X(k)") << "the list's click set the model up";
  // The list's click sets up the whole model, so the opened values survive only if the click knows
  // that an open is under way. The flag must be down again afterwards.
  EXPECT_EQ(start.Image.Value(1, 10), "read from the file") << "the click ran inside OPEN";
  EXPECT_FALSE(start.OpenInProgress);
  EXPECT_TRUE(f.headless.messages.Log().empty());

  start.DefFileName = "nothere.def";
  start.SelectModelOfConfigFile();
  // An unknown name leaves the list on the row selected before, and the message is the only effect
  // checked for.
  EXPECT_EQ(start.Get<ListBox>("lst_TypeSelect").ListIndex(), ShellFixture::RowOf("First"));
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgModelTypeVerifyError)}));
}

}  // namespace config_screen_file_test
}  // namespace virdal
