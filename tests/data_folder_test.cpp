// The data folder the screens show lies beside the program after the build, and the open and save
// dialogs start there. Where the user cannot write that folder (the program installed read-only for
// every user), the screens propose the user's own folder, made when a dialog first needs it, and say
// so once; the files beside the program open as before.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/texts/messages.h"
#include "files/data_folder.h"
#include "support/copied_program.h"
#include "support/installed_program.h"
#include "support/ordinary_user.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace data_folder_test {

namespace fs = std::filesystem;
using test_support::AsOrdinaryUser;
using test_support::CopiedSystemFolder;
using test_support::InstalledProgram;
using test_support::kInstalledFolder;
using test_support::OpenFixture;
using test_support::ScratchFolder;

TEST(DataFolderTest, TheFolderTheScreensShowExistsAndTheDialogsStartThere) {
  const fs::path data = kInstalledFolder / "data";
  EXPECT_TRUE(fs::is_directory(data));
  for (const char* model : {"QHY.def", "G2YT.def", "G2YPA4.def"}) {
    InstalledProgram program;
    ConfigScreen& screen = program.Choose(model);
    EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), data.string()) << model;
    for (const char* button : {"cmdSave", "cmdOpen"}) {
      program.headless.files.Cancel();
      OpenFixture::Click(screen, button);
    }
    ASSERT_EQ(program.headless.files.Log().size(), 2u) << model;
    for (const ShownFileDialog& dialog : program.headless.files.Log()) EXPECT_EQ(dialog.init_dir, data.string()) << model;
  }
}

// The box a message routine shows.
ShownBox BoxOf(const std::function<void(MessageBoxHost&)>& routine) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  routine(boxes);
  return boxes.Log().front();
}

// The folder's permission bits (rwx for its owner, group and others).
fs::perms Permissions(const fs::path& folder) { return fs::status(folder).permissions() & fs::perms::all; }

// A copy of the program's folder whose data folder nobody may write, as a system-wide install leaves
// it, holding a file saved there before; and the home of a user who has never run the program. The
// test meets the permissions as an ordinary user does while `user` stands.
struct ReadOnlyInstall : CopiedSystemFolder {
  ScratchFolder home;
  fs::path user_folder = home / ".local/share/virdal/data";
  fs::path beside = folder / "data/beside.cfg";
  std::optional<AsOrdinaryUser> user;

  ReadOnlyInstall() {
    InstalledProgram writer(folder.path());
    ConfigScreen& screen = writer.Choose("QHY.def");
    screen.Get<TextBox>("txtAuthor").SetText("beside", Cause::User);
    writer.headless.files.Choose(beside.string());
    OpenFixture::Click(screen, "cmdSave");
    EXPECT_TRUE(fs::exists(beside));
    fs::permissions(folder / "data", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    user.emplace();
  }
  ~ReadOnlyInstall() {
    user.reset();
    fs::permissions(folder / "data", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(home.path(), fs::perms::owner_write, fs::perm_options::add);
  }

  fs::path data() const { return folder / "data"; }
};

// G2YPA's screen leaves its save dialog where the shared dialog was last left: on the first use
// nowhere (the dialog then shows the current folder), after an OPEN the folder opened from.
TEST(DataFolderTest, G2ypaSaveDialogStartsWhereTheSharedDialogWasLeft) {
  const fs::path data = kInstalledFolder / "data";
  InstalledProgram program;
  ConfigScreen& screen = program.Choose("G2YPA.def");
  EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), data.string());
  for (const char* button : {"cmdSave", "cmdOpen", "cmdSave"}) {
    program.headless.files.Cancel();
    OpenFixture::Click(screen, button);
  }
  const std::vector<ShownFileDialog>& log = program.headless.files.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].init_dir, "");
  EXPECT_EQ(log[1].init_dir, data.string());
  EXPECT_EQ(log[2].init_dir, data.string());
}

// While it stands, the process works in `folder`, as a program started from there does.
class WorkingIn {
 public:
  explicit WorkingIn(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingIn() {
    std::error_code ignored;
    fs::current_path(before_, ignored);
  }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  fs::path before_;
};

// After an OPEN, a SAVE under a name typed without a folder writes the file into the folder the
// dialog shows, on every kind of screen, and the fields then show it there.
TEST(DataFolderTest, ANameTypedWithoutAFolderIsSavedInTheFolderTheDialogShows) {
  for (const char* model : {"G2YPA.def", "QHY.def", "G2YT.def", "G8YT2.def"}) {
    SCOPED_TRACE(model);
    CopiedSystemFolder copy;
    const fs::path data = copy.folder / "data";
    ScratchFolder elsewhere;
    const WorkingIn working(elsewhere.path());
    InstalledProgram program(copy.folder.path());
    ConfigScreen& screen = program.Choose(model);
    const fs::path opened = data / "opened.cfg";
    program.headless.files.Choose(opened.string());
    OpenFixture::Click(screen, "cmdSave");
    program.headless.files.Choose(opened.string());
    OpenFixture::Click(screen, "cmdOpen");
    program.headless.messages.ClearLog();

    program.headless.files.Choose("mine.cfg");
    OpenFixture::Click(screen, "cmdSave");
    EXPECT_EQ(program.headless.files.Log().back().init_dir, data.string());
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    EXPECT_TRUE(fs::is_regular_file(data / "mine.cfg"));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), data.string());
    EXPECT_EQ(screen.Get<TextBox>("txtFileTitle").Text(), "mine.cfg");
  }
}

// The program's data folder, or where it is missing the program's folder, decides.
TEST(DataFolderTest, TheProgramsFolderIsProposedWhereTheUserMayMakeFilesInIt) {
  const fs::path user_folder = "/home/someone/.local/share/virdal/data";
  ScratchFolder program;
  const AsOrdinaryUser ordinary;
  EXPECT_EQ(ProposedDataFolder(program.path(), user_folder), program / "data") << "a data folder yet to be made";
  fs::create_directory(program / "data");
  EXPECT_EQ(ProposedDataFolder(program.path(), user_folder), program / "data");

  ScratchFolder read_only;
  fs::permissions(read_only.path(), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(ProposedDataFolder(read_only.path(), user_folder), user_folder) << "a data folder that cannot be made";
  fs::permissions(read_only.path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST(DataFolderTest, WhereTheProgramsDataFolderCannotBeWrittenTheUsersOwnIsProposed) {
  ReadOnlyInstall install;
  EXPECT_EQ(ProposedDataFolder(install.folder.path(), install.user_folder), install.user_folder);
  // Without a home the screens keep to the program's folder; a save there is refused with its reason.
  EXPECT_EQ(ProposedDataFolder(install.folder.path(), {}), install.data());
}

// The user saves and opens without choosing a folder: the first dialog makes the user's folder and
// says so, once; the file saved there opens again, and the file beside the program opens as before.
TEST(DataFolderTest, TheUsersOwnFolderIsMadeWhenFirstNeededAndSaidOnce) {
  ReadOnlyInstall install;
  InstalledProgram program(install.folder.path(), ProposedDataFolder(install.folder.path(), install.user_folder));
  ConfigScreen& screen = program.Choose("QHY.def");
  EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), install.user_folder.string());
  EXPECT_FALSE(fs::exists(install.user_folder)) << "made before it was needed";

  const fs::path saved = install.user_folder / "saved.cfg";
  program.headless.files.Choose(saved.string());
  OpenFixture::Click(screen, "cmdSave");
  const ShownBox made = BoxOf([&](MessageBoxHost& host) {
    MsgDataFolderMade(host, true, install.data().string(), install.user_folder.string());
  });
  EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{made, BoxOf(MsgSaveComplete)}));
  EXPECT_TRUE(fs::exists(saved));
  // Made for the user alone, as the folders of a user's data are.
  EXPECT_EQ(Permissions(install.user_folder), fs::perms::owner_all);
  EXPECT_EQ(Permissions(install.home / ".local"), fs::perms::owner_all);

  program.headless.messages.ClearLog();
  program.headless.files.Choose(saved.string());
  OpenFixture::Click(screen, "cmdOpen");
  program.headless.files.Choose(saved.string());
  OpenFixture::Click(screen, "cmdSave");
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)}) << "said again";
  ASSERT_EQ(program.headless.files.Log().size(), 3u);
  for (const ShownFileDialog& dialog : program.headless.files.Log())
    EXPECT_EQ(dialog.init_dir, install.user_folder.string());

  program.headless.messages.ClearLog();
  program.headless.files.Choose(install.beside.string());
  OpenFixture::Click(screen, "cmdOpen");
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{});
  EXPECT_EQ(screen.Get<TextBox>("txtAuthor").Text(), "beside");
  EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), install.data().string());
}

// A home the user cannot write: the dialog says why the folder could not be made, and still opens,
// so that the user may choose another folder.
TEST(DataFolderTest, AUsersFolderThatCannotBeMadeIsNamedWithTheReason) {
  ReadOnlyInstall install;
  fs::permissions(install.home.path(), fs::perms::owner_write, fs::perm_options::remove);
  InstalledProgram program(install.folder.path(), ProposedDataFolder(install.folder.path(), install.user_folder));
  ConfigScreen& screen = program.Choose("QHY.def");
  program.headless.files.Cancel();
  OpenFixture::Click(screen, "cmdOpen");
  const ShownBox not_made = BoxOf([&](MessageBoxHost& host) {
    MsgDataFolderNotMade(host, false, install.user_folder.string(), std::make_error_code(std::errc::permission_denied));
  });
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{not_made});
  EXPECT_EQ(program.headless.files.Log().size(), 1u);
  EXPECT_FALSE(fs::exists(install.home / ".local"));
}

// Every file, link and folder under `root`, by its path there.
std::vector<fs::path> TreeOf(const fs::path& root) {
  std::vector<fs::path> tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    tree.push_back(fs::relative(entry.path(), root));
  std::sort(tree.begin(), tree.end());
  return tree;
}

// An environment variable set, or unset for nullptr, while the object lives; given back at the end.
class VariableSet {
 public:
  VariableSet(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~VariableSet() { before_ ? ::setenv(name_, before_->c_str(), 1) : ::unsetenv(name_); }
  VariableSet(const VariableSet&) = delete;
  VariableSet& operator=(const VariableSet&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// Where a file, or a link to nothing (to a drive no longer mounted), stands at the user's folder or
// on its way, each SAVE and OPEN says that the folder could not be made and why, makes nothing,
// and the dialog still opens. The user's data home named by XDG_DATA_HOME may be a file too.
TEST(DataFolderTest, AFileOrALinkToNothingInTheUsersFoldersPlaceIsNamedWithTheReason) {
  const std::string file = "フォルダの代わりにファイルがあります。";
  const std::string link = "リンク先が見つかりません（取り外されたドライブなど）。";
  struct Case {
    const char* start;
    const char* in_the_way;     // under the home
    bool link_to_nothing;       // else a file
    const char* xdg_data_home;  // under the home; nullptr: unset
    std::string reason;
  };
  const Case cases[] = {
      {"a file at the folder", ".local/share/virdal/data", false, nullptr, file},
      {"a file on its way", ".local/share", false, nullptr, file},
      {"a link to nothing at the folder", ".local/share/virdal/data", true, nullptr, link},
      {"a link to nothing on its way", ".local/share/virdal", true, nullptr, link},
      {"XDG_DATA_HOME naming a file", "data-home", false, "data-home", file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ReadOnlyInstall install;
    const fs::path in_the_way = install.home / c.in_the_way;
    fs::create_directories(in_the_way.parent_path());
    if (c.link_to_nothing)
      fs::create_directory_symlink(install.home / "unmounted/virdal", in_the_way);
    else
      test_support::WriteFileBytes(in_the_way, "");
    const VariableSet home("HOME", install.home.path().c_str());
    const VariableSet data_home("XDG_DATA_HOME", c.xdg_data_home ? (install.home / c.xdg_data_home).c_str() : nullptr);
    const fs::path user_folder = UserDataFolder();
    const std::vector<fs::path> before = TreeOf(install.home.path());

    InstalledProgram program(install.folder.path(), ProposedDataFolder(install.folder.path(), user_folder));
    ConfigScreen& screen = program.Choose("QHY.def");
    for (const char* button : {"cmdSave", "cmdOpen"}) {
      program.headless.files.Cancel();
      OpenFixture::Click(screen, button);
    }
    ScriptedMessageBoxes expected;
    expected.AcceptOkBoxes(true);
    for (const bool for_save : {true, false})
      expected.MsgBox("ファイルの保存先のフォルダ " + user_folder.string() + " を作成できませんでした。\n\r" + c.reason,
                      MsgStyle::kExclamation, for_save ? "ﾌｧｲﾙに保存" : "ﾌｧｲﾙを開く");
    EXPECT_EQ(program.headless.messages.Log(), expected.Log());
    EXPECT_EQ(program.headless.files.Log().size(), 2u);
    EXPECT_EQ(TreeOf(install.home.path()), before) << "made or changed on the way";
  }
}

// The user's folder: in $XDG_DATA_HOME where that names an absolute folder, else in ~/.local/share.
TEST(DataFolderTest, TheUsersFolderLiesInTheirDataHome) {
  struct Case {
    const char* xdg_data_home;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/data", "/home/a", "/srv/data/virdal/data"},
      {nullptr, "/home/a", "/home/a/.local/share/virdal/data"},
      {"", "/home/a", "/home/a/.local/share/virdal/data"},
      {"relative/data", "/home/a", "/home/a/.local/share/virdal/data"},
  };
  for (const Case& c : cases) {
    const VariableSet data_home("XDG_DATA_HOME", c.xdg_data_home);
    const VariableSet home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), fs::path(c.folder)) << (c.xdg_data_home ? c.xdg_data_home : "(none)");
  }
}

}  // namespace data_folder_test
}  // namespace virdal
