// OPEN of a file on the shipped program: a file opens on the screen of its model, or says why not
// and leaves everything as it was. A file whose model the list lacks (another version of the model
// list, a renamed or hand-edited definition name) is named in a message and read no further, and so
// are a file the user may not read, one whose bytes are no text and one that names two models; the
// universal input screen's own files, which name its fixed definition, open on that screen from any
// other screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/texts/messages.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/control_states.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/item_screen_snapshot.h"
#include "support/ordinary_user.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace open_file_model_test {

using test_support::ControlStates;
using test_support::Differences;
using test_support::OpenFixture;

// One model of each screen, as the model list ships it.
const char* const kModels[] = {"QK.def",   "QAE.def",  "QEKF.def",  "QDE2.def",   "G2YV.def",  "G2YPA2.def",
                               "G2YPA.def", "G8YT2.def", "G2YU.def", "G2YPA4.def", "G2YPA5.def"};

// Everything the user sees of the screens and what the program holds of a configuration.
struct ScreenSnapshot {
  const Form* shown = nullptr;
  std::vector<std::string> controls;
  std::vector<std::tuple<int, int, std::string>> image;
  std::string author, memo, def_file;
  bool modified = false;
  int table = 0;
  std::string config_path;
  bool operator==(const ScreenSnapshot&) const = default;
};

// The shipped program with the model's factory device, UPLOAD done and saved, so that the screen
// shows the device's configuration without unsaved changes.
struct OpeningUser {
  test_support::ServedProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen* screen = nullptr;

  explicit OpeningUser(const std::string& model) {
    screen = &program.Start(model);
    program.Upload(s());
    // The universal input's CHECK, and so its DOWNLOAD, wants the cold-junction boxes filled.
    if (s().id() == ScreenId::UnivConfig) {
      program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
      OpenFixture::Click(s(), "cmdChangeCJM");
      for (int box : {12, 13}) s().Get<TextBox>("Text", box).UserType(box == 12 ? "25" : "574");
    }
    Save(folder / "saved.cfg");
  }

  ConfigScreen& s() { return *screen; }
  const std::vector<ShownBox>& Log() const { return program.headless.messages.Log(); }

  void Save(const std::filesystem::path& path) {
    program.headless.files.Choose(path.string());
    OpenFixture::Click(s(), "cmdSave");
  }
  void Open(const std::filesystem::path& path) {
    program.headless.messages.ClearLog();
    program.headless.files.Choose(path.string());
    OpenFixture::Click(s(), "cmdOpen");
  }
  // DOWNLOAD as the user runs it: every question answered so that it goes on. The commands the
  // device heard and the boxes shown.
  std::pair<std::vector<std::string>, std::vector<ShownBox>> Download() {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    for (int n = 0; n < 10; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    OpenFixture::Click(s(), "cmdDownload");
    return {program.line.Transcript(), Log()};
  }

  ScreenSnapshot Snapshot() {
    const Form* shown = program.app.forms().ActiveForm();
    std::vector<std::string> controls = ControlStates(s());
    return {shown,
            std::move(controls),
            test_support::ImageValues(s().Image),
            s().AuthorMemo.Author,
            s().AuthorMemo.Memo,
            s().DefFileName,
            s().DataModified,
            static_cast<int>(s().ActiveTable),
            program.app.globals().ConfigFilePath};
  }
};

// The saved file with its definition name replaced, an author and a memo of its own.
void WriteFileOfModel(const std::filesystem::path& saved, const std::filesystem::path& path,
                      const std::string& def_file) {
  std::string bytes = test_support::FileBytes(saved);
  const std::size_t name_start = bytes.find('"') + 1;
  bytes.replace(name_start, bytes.find('"', name_start) - name_start, def_file);
  const std::size_t author = bytes.find("\"0\",\"\"");
  if (author != std::string::npos) bytes.replace(author, 6, "\"0\",\"other\"");
  test_support::WriteFileBytes(path, bytes);
}

ShownBox NotListedBox(const std::string& def_file) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  MsgCfgModelNotListed(boxes, def_file);
  return boxes.Log().front();
}

class UnlistedModelTest : public ::testing::TestWithParam<const char*> {};

// The message names the model; the screen, its model and list row, boxes, tables, value image,
// author, memo, path fields and DataModified are as before OPEN, and a DOWNLOAD then sends and shows
// exactly what it does without that OPEN.
TEST_P(UnlistedModelTest, OpenNamesTheModelAndChangesNothing) {
  for (const char* def_file : {"ZZ99.def", ""}) {
    SCOPED_TRACE(std::string("\"") + def_file + "\"");
    OpeningUser reference(GetParam());
    const auto expected_download = reference.Download();

    OpeningUser user(GetParam());
    WriteFileOfModel(user.folder / "saved.cfg", user.folder / "other.cfg", def_file);
    const ScreenSnapshot before = user.Snapshot();
    user.Open(user.folder / "other.cfg");
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{NotListedBox(def_file)});
    const ScreenSnapshot after = user.Snapshot();
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(Differences(before.controls, after.controls), "");
    EXPECT_EQ(after.image, before.image);
    EXPECT_EQ(after, before);
    EXPECT_EQ(user.Download(), expected_download);
    EXPECT_EQ(user.program.store().Values(), reference.program.store().Values());
  }
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachScreen, UnlistedModelTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// A file that OPEN does not take, made from the file saved on the screen.
struct RefusedFile {
  const char* name;
  void (*make)(const std::filesystem::path& saved, const std::filesystem::path& file);
  ShownBox (*box)(const std::filesystem::path& file);
};

std::string SavedWith(const std::filesystem::path& saved, const std::string& from, const std::string& to) {
  std::string bytes = test_support::FileBytes(saved);
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

const RefusedFile kRefusedFiles[] = {
    {"the user may not read it",
     [](const std::filesystem::path& saved, const std::filesystem::path& file) {
       test_support::WriteFileBytes(file, SavedWith(saved, "\"0\",\"\"", "\"0\",\"other\""));
       std::filesystem::permissions(file, std::filesystem::perms::none);
     },
     [](const std::filesystem::path& file) {
       return ShownBox{"ファイル " + file.string() + " を読み込めませんでした。\n\r読み取りが許可されていません。",
                       MsgStyle::kExclamation, "ﾌｧｲﾙを開く"};
     }},
    {"its bytes are neither UTF-8 nor CP932",
     [](const std::filesystem::path& saved, const std::filesystem::path& file) {
       test_support::WriteFileBytes(file, SavedWith(saved, "\"0\",\"\"", "\"0\",\"\x82\""));
     },
     [](const std::filesystem::path&) { return test_support::BoxOf(MsgCfgFileNotText); }},
    {"it names two models",
     [](const std::filesystem::path& saved, const std::filesystem::path& file) {
       test_support::WriteFileBytes(file, SavedWith(saved, "$Memo\r\n", "$DefFile\r\nZZ99.def\r\n$Memo\r\n"));
     },
     [](const std::filesystem::path&) { return test_support::CfgFormatBox(); }},
};

class RefusedFileTest : public ::testing::TestWithParam<const char*> {};

// The message says why; the file, the screen, its model, boxes, value image, author, memo, path
// fields and DataModified are as before OPEN.
TEST_P(RefusedFileTest, OpenSaysWhyAndChangesNothing) {
  for (const RefusedFile& refused : kRefusedFiles) {
    SCOPED_TRACE(refused.name);
    OpeningUser user(GetParam());
    const std::filesystem::path file = user.folder / "kept.cfg";
    refused.make(user.folder / "saved.cfg", file);
    const std::string bytes = test_support::FileBytes(file);
    const ScreenSnapshot before = user.Snapshot();
    {
      const test_support::AsOrdinaryUser ordinary_user;
      user.Open(file);
    }
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{refused.box(file)});
    const ScreenSnapshot after = user.Snapshot();
    EXPECT_EQ(Differences(before.controls, after.controls), "");
    EXPECT_EQ(after, before);
    EXPECT_EQ(test_support::FileBytes(file), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachScreen, RefusedFileTest, ::testing::ValuesIn(kModels), [](const auto& info) {
  const std::string name = info.param;
  return name.substr(0, name.find('.'));
});

// A file saved on the universal input's screen names its fixed definition. OPEN on any other
// screen shows the universal input's screen with the file's values, author and memo, as OPEN on
// that screen itself shows them.
TEST(FixedDefinitionFileTest, OpensOnItsScreenFromEveryOtherScreen) {
  test_support::ServedProgram saving;
  test_support::ScratchFolder folder;
  ConfigScreen& universal = saving.Start("QAE.def");
  saving.Upload(universal);
  universal.Get<TextBox>("txtAuthor").UserType("作者");
  saving.headless.files.Choose((folder / "univ.cfg").string());
  OpenFixture::Click(universal, "cmdSave");
  ASSERT_EQ(saving.headless.messages.Log().back(), test_support::BoxOf(MsgSaveComplete));
  // What the file shows when opened on its own screen.
  saving.headless.files.Choose((folder / "univ.cfg").string());
  OpenFixture::Click(universal, "cmdOpen");
  const auto saved_image = test_support::ImageValues(universal.Image);
  const std::vector<std::string> saved_items = test_support::ItemScreenSnapshot(universal);

  for (const char* model : kModels) {
    if (std::string(model) == "QAE.def") continue;
    SCOPED_TRACE(model);
    test_support::ServedProgram user;
    ConfigScreen& other = user.Start(model);
    user.headless.messages.ClearLog();
    user.headless.files.Choose((folder / "univ.cfg").string());
    OpenFixture::Click(other, "cmdOpen");
    EXPECT_TRUE(user.headless.messages.Log().empty());
    auto& shown = dynamic_cast<ConfigScreen&>(*user.app.forms().ActiveForm());
    ASSERT_EQ(shown.id(), ScreenId::UnivConfig);
    EXPECT_FALSE(other.Visible());
    EXPECT_EQ(test_support::ImageValues(shown.Image), saved_image);
    EXPECT_EQ(Differences(saved_items, test_support::ItemScreenSnapshot(shown)), "");
    EXPECT_EQ(shown.Get<TextBox>("txtAuthor").Text(), "作者");
    EXPECT_EQ(shown.Get<TextBox>("txtFileTitle").Text(), "univ.cfg");
    EXPECT_FALSE(shown.DataModified);
  }
}

}  // namespace open_file_model_test
}  // namespace virdal
