/*
 * Checks what a save leaves on disk: the target is either replaced as a whole or, when anything
 * fails, kept byte for byte, with no second file beside it. The fixture tests call Save on a
 * scratch folder, some with a failing writer, a bad path or a protected file, and then compare
 * what is left with what the user was shown. The last test drives the same refusal through a
 * shipped screen's save button. Where file modes matter, they are set after the old file is
 * written and before the save, and the ordinary user is dropped before the results are read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "support/config_file_fixture.h"
#include "support/installed_program.h"
#include "support/ordinary_user.h"

namespace virdal {
namespace config_atomic_save_test {

using test_support::AsOrdinaryUser;
using test_support::BoxOf;
using test_support::ConfigFileFixture;
using test_support::FileBytes;
using test_support::WriteFileBytes;

// The old content names another definition and holds a value that none of the saves below writes,
// so a byte comparison tells an untouched file from a replaced or half-written one.
const std::string kOldFile = "$DefFile\r\n\"OLD.def\"\r\n$Data\r\n\"1\",\"1\",\"old\"\r\n$Memo\r\n$End\r\n";

// Writes the first half of the bytes, then fails as a full disk does.
std::error_code FailHalfway(int fd, std::string_view bytes) {
  // The half is rounded down, and the result of this write is dropped because the error returned
  // below is what the save has to act on. Real bytes must reach the descriptor first, or the case
  // would not show that a partial write is kept away from the old file.
  WriteAllBytes(fd, bytes.substr(0, bytes.size() / 2));
  return std::make_error_code(std::errc::no_space_on_device);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // The order of a directory_iterator is unspecified, so the list is compared only where a single
  // entry is expected. Subfolders would be listed by name but not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(ConfigAtomicSaveTest, AFailedWriteLeavesTheOldFileAndTheModifiedFlagAndTellsTheUser) {
  constexpr char kNotPermitted[] = "書き込みが許可されていません。";
  struct Case {
    const char* name;
    std::string file;  // relative to the scratch folder
    ChunkWriter write;
    std::string reason;
    int old_file_mode = 0644;
    bool as_ordinary_user = false;
  };
  // The long name is 252 + 4 = 256 bytes, one more than the 255 that the next test saves
  // successfully. Mode 0464 does have a write bit, but for the group: the owner and the others may
  // only read, and the save must still be refused.
  const Case cases[] = {
      {"the disk fills up part-way", "keep.cfg", FailHalfway, "ディスクの空き容量が足りません。"},
      {"the folder does not exist", "missing/new.cfg", WriteAllBytes, "フォルダが見つかりません。"},
      {"a read-only file", "keep.cfg", WriteAllBytes, kNotPermitted, 0444},
      {"a read-only file, for an ordinary user", "keep.cfg", WriteAllBytes, kNotPermitted, 0444, true},
      {"a file only others may write", "keep.cfg", WriteAllBytes, kNotPermitted, 0464, true},
      {"a name longer than the folder takes", std::string(252, 'n') + ".cfg", WriteAllBytes,
       "ファイル名が長すぎます。"},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(ScreenId::QyConfig);
    WriteFileBytes(f.Path("keep.cfg"), kOldFile);
    std::filesystem::permissions(f.Path("keep.cfg"), std::filesystem::perms(c.old_file_mode));
    f.def_file_name = "QHY.def";
    // The long value makes the new file over 5000 bytes, so the half that FailHalfway writes is
    // already far longer than the old file and could not pass for it.
    f.image.SetValue(1, 1, std::string(5000, 'n'));
    {
      // The optional lets one block serve both kinds of case: the user is switched only when
      // emplace runs, and the closing brace switches back before the files are inspected.
      std::optional<AsOrdinaryUser> user;
      if (c.as_ordinary_user) user.emplace();
      EXPECT_FALSE(f.Save(f.Path(c.file), c.write)) << c.name;
    }
    EXPECT_EQ(FileBytes(f.Path("keep.cfg")), kOldFile) << c.name;
    EXPECT_EQ(std::filesystem::status(f.Path("keep.cfg")).permissions(), std::filesystem::perms(c.old_file_mode))
        << c.name;
    // One entry also proves that the case with the missing folder did not create that folder on
    // the way.
    EXPECT_EQ(FolderEntries(f.folder.path()), (std::vector<std::string>{"keep.cfg"}))
        << c.name << ": no temporary file is left";
    EXPECT_TRUE(f.data_modified) << c.name;
    // A successful save also calls ShowFilePathInFields, so this single call shows that the path
    // fields were not touched.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"ShowSaveConfigDialog"})) << c.name;
    const std::string message = "ファイル " + f.Path(c.file).string() + " に書き込めませんでした。\n\r" + c.reason;
    EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{message, MsgStyle::kExclamation, "ﾌｧｲﾙに保存"}})) << c.name;
  }
}

// The temporary file's name never adds to the file's own: a name as long as the folder takes (83
// kanji and "12.cfg", 255 bytes) is written and replaced like any other.
TEST(ConfigAtomicSaveTest, ANameAsLongAsTheFolderTakesIsWrittenAndReplaced) {
  std::string name;
  // Each kanji takes three bytes in UTF-8: 83 * 3 = 249, plus 6 for "12.cfg", makes 255.
  for (int n = 0; n < 83; ++n) name += "設";
  name += "12.cfg";
  ASSERT_EQ(name.size(), 255u);
  ConfigFileFixture f(ScreenId::QyConfig);
  f.def_file_name = "QHY.def";
  // The first save creates the file and the second replaces it, so both paths have to cope with
  // the long name.
  ASSERT_TRUE(f.Save(f.Path(name)));
  f.image.SetValue(1, 1, "new");
  ASSERT_TRUE(f.Save(f.Path(name)));
  EXPECT_EQ(FileBytes(f.Path(name)),
            "$DefFile\r\n\"QHY.def\"\r\n$Data\r\n\"1\",\"1\",\"new\"\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n");
  EXPECT_EQ(FolderEntries(f.folder.path()), (std::vector<std::string>{name}));
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete), BoxOf(MsgSaveComplete)}));
}

TEST(ConfigAtomicSaveTest, ASaveReplacesTheWholeFileAndKeepsItsPermissions) {
  ConfigFileFixture f(ScreenId::QyConfig);
  // The old file is 156 bytes and the new one 57, so writing over it in place without truncating
  // would leave a tail that the byte comparison catches.
  WriteFileBytes(f.Path("keep.cfg"), kOldFile + std::string(100, 'x'));
  std::filesystem::permissions(f.Path("keep.cfg"), std::filesystem::perms(0640));
  f.def_file_name = "QHY.def";
  ASSERT_TRUE(f.Save(f.Path("keep.cfg")));
  EXPECT_EQ(FileBytes(f.Path("keep.cfg")),
            "$DefFile\r\n\"QHY.def\"\r\n$Data\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n");
  EXPECT_EQ(std::filesystem::status(f.Path("keep.cfg")).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(FolderEntries(f.folder.path()), (std::vector<std::string>{"keep.cfg"}));
}

TEST(ConfigAtomicSaveTest, ASaveThroughALinkReplacesTheFileItNames) {
  ConfigFileFixture f(ScreenId::QyConfig);
  std::filesystem::create_directories(f.Path("real"));
  WriteFileBytes(f.Path("real/target.cfg"), kOldFile);
  // The link and its target lie in different folders. Renaming a new file onto the link's own path
  // would turn the link into a plain file and leave the target old, which the two checks after the
  // save rule out.
  std::filesystem::create_symlink(f.Path("real/target.cfg"), f.Path("link.cfg"));
  ASSERT_TRUE(f.Save(f.Path("link.cfg")));
  EXPECT_TRUE(std::filesystem::is_symlink(f.Path("link.cfg")));
  EXPECT_EQ(FileBytes(f.Path("real/target.cfg")),
            "$DefFile\r\n\"\"\r\n$Data\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n");
}

// SAVE over a file the user may not replace, on shipped screens: the file keeps its bytes, no
// temporary file is left, and the screen keeps its path fields and its unsaved changes.
TEST(ConfigAtomicSaveTest, SaveOverAProtectedFileLeavesTheFileAndTheScreen) {
  const struct {
    const char* model;
    int mode;
    bool as_ordinary_user;
  } cases[] = {{"QK.def", 0444, false}, {"G2YT.def", 0444, true}, {"G8YT2.def", 0464, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    test_support::InstalledProgram program;
    test_support::ScratchFolder folder;
    ConfigScreen& screen = program.Choose(c.model);
    const std::filesystem::path file = folder / "保護.cfg";
    WriteFileBytes(file, kOldFile);
    std::filesystem::permissions(file, std::filesystem::perms(c.mode));
    // Text set with Cause::User stands for typing, which gives the screen an unsaved change that
    // the refused save must not drop.
    screen.Get<TextBox>("txtAuthor").SetText("山田", Cause::User);
    const std::string folder_field = screen.Get<TextBox>("txtDirName").Text();
    const std::string name_field = screen.Get<TextBox>("txtFileTitle").Text();
    {
      std::optional<AsOrdinaryUser> user;
      if (c.as_ordinary_user) user.emplace();
      // The file dialog's answer is queued before the click, because the click runs the whole save
      // before it returns.
      program.headless.files.Choose(file.string());
      test_support::OpenFixture::Click(screen, "cmdSave");
    }
    const std::string message = "ファイル " + file.string() + " に書き込めませんでした。\n\r書き込みが許可されていません。";
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{{message, MsgStyle::kExclamation, "ﾌｧｲﾙに保存"}}));
    EXPECT_EQ(FileBytes(file), kOldFile);
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"保護.cfg"}));
    EXPECT_TRUE(screen.DataModified);
    EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), folder_field);
    EXPECT_EQ(screen.Get<TextBox>("txtFileTitle").Text(), name_field);
  }
}

}  // namespace config_atomic_save_test
}  // namespace virdal
