#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/text/path_text.h"
#include "common/texts/file_error_texts.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace program_folder_bytes_test {

using test_support::OpenFixture;
using test_support::ScratchFolder;

// "データ" in CP932, as unzip leaves a folder of a Japanese archive: not UTF-8.
const std::string kCp932Folder = "\x83\x66\x81\x5b\x83\x5e";
// "設定" in CP932.
const std::string kCp932Name = "\x90\xdd\x92\xe8";

TEST(PathTextTest, NamesInUtf8StayAndOthersAreShownAsCp932OrWithReplacements) {
  const struct {
    std::string path, shown;
  } cases[] = {
      {"/home/技術/設定.cfg", "/home/技術/設定.cfg"},
      {"/tmp/" + kCp932Folder + "/data", "/tmp/データ/data"},
      {"/home/技術/" + kCp932Folder + "/" + kCp932Name + ".cfg", "/home/技術/データ/設定.cfg"},
      // Half-width katakana in CP932 ("ﾃﾞｰﾀ"), whose bytes are no UTF-8.
      {"/\xC3\xDE\xB0\xC0/", "/ﾃﾞｰﾀ/"},
      // Neither code: a lead byte without its second byte.
      {"/a\x83/b", "/a\xEF\xBF\xBD/b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathText(c.path), c.shown) << c.shown;
}

TEST(PathTextTest, AFileMessageShowsTheFilesPathAsText) {
  EXPECT_EQ(FileWriteFailedText("/x/" + kCp932Folder + "/a.cfg", "R"), "ファイル /x/データ/a.cfg に書き込めませんでした。\n\rR");
  EXPECT_EQ(FileReadFailedText("/x/" + kCp932Folder + "/a.cfg", "R"), "ファイル /x/データ/a.cfg を読み込めませんでした。\n\rR");
}

// The shipped program copied into a folder whose name is CP932 bytes, started on the headless
// platform with that folder as the program's.
struct ProgramInCp932Folder {
  ScratchFolder scratch;
  std::filesystem::path folder = scratch.path() / kCp932Folder;
  HeadlessPlatform headless;
  std::unique_ptr<Application> app;

  ProgramInCp932Folder() {
    std::filesystem::create_directories(folder / "data");
    std::filesystem::copy(test_support::kInstalledFolder / "system", folder / "system",
                          std::filesystem::copy_options::recursive);
    app = std::make_unique<Application>(headless.platform, folder);
    headless.messages.AcceptOkBoxes(true);
    StartProgram(*app);
  }
  ConfigScreen& Shown() { return dynamic_cast<ConfigScreen&>(*app->forms().ActiveForm()); }
  std::string Text(const char* box) { return Shown().Get<TextBox>(box).Text(); }
  std::string FolderText() const { return scratch.path().string() + "/データ"; }
};

TEST(ProgramFolderBytesTest, TheProgramFindsItsModelListAndShowsItsDataFolder) {
  ProgramInCp932Folder f;
  EXPECT_TRUE(f.headless.messages.Log().empty());
  ConfigScreen& screen = f.Shown();
  EXPECT_EQ(screen.Models.DefFileName(test_support::InstalledProgram::RowOf(screen, "QHY.def")), "QHY.def");
  EXPECT_EQ(screen.DataFolder, f.folder / "data");
  EXPECT_EQ(f.Text("txtDirName"), f.FolderText() + "/data");
}

// SAVE into the data folder and OPEN of what it wrote, under a file name in UTF-8 and in CP932:
// the dialogs start in the folder itself and the files are written and read at the chosen bytes,
// while the fields show the path's text.
TEST(ProgramFolderBytesTest, ACfgFileSavedIntoTheDataFolderOpensAgain) {
  const struct {
    std::string name, shown;
  } cases[] = {{"設定.cfg", "設定.cfg"}, {kCp932Name + ".cfg", "設定.cfg"}};
  for (const auto& c : cases) {
    ProgramInCp932Folder f;
    ListBox& list = f.Shown().Get<ListBox>("lst_TypeSelect");
    OpenFixture::Show(list);
    ASSERT_TRUE(list.UserChoose(test_support::InstalledProgram::RowOf(f.Shown(), "QHY.def")));
    ConfigScreen& screen = f.Shown();
    screen.Get<TextBox>("txtAuthor").SetText("山田");
    const std::string path = (f.folder / "data" / c.name).string();
    f.headless.files.Choose(path);
    OpenFixture::Click(screen, "cmdSave");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << c.shown;
    EXPECT_EQ(f.Text("txtDirName"), f.FolderText() + "/data") << c.shown;
    EXPECT_EQ(f.Text("txtFileTitle"), c.shown);

    screen.Get<TextBox>("txtAuthor").SetText("");
    screen.DataModified = false;
    f.headless.files.Choose(path);
    OpenFixture::Click(screen, "cmdOpen");
    EXPECT_EQ(f.app->globals().ConfigFilePath, path) << c.shown;
    EXPECT_EQ(f.Text("txtAuthor"), "山田") << c.shown;
    EXPECT_EQ(f.Text("txtFileTitle"), c.shown);
    EXPECT_EQ(f.Shown().DataFolder, f.folder / "data") << c.shown;
    const std::vector<ShownFileDialog>& dialogs = f.headless.files.Log();
    ASSERT_EQ(dialogs.size(), 2u);
    for (const ShownFileDialog& dialog : dialogs) EXPECT_EQ(dialog.init_dir, (f.folder / "data").string()) << c.shown;
  }
}

}  // namespace program_folder_bytes_test
}  // namespace virdal
