// A file name with a control character, as a name pasted into the save dialog's name box brings it
// (the line end of a copied cell, a tab): SAVE and SAVE *.csv refuse it with one message under their
// own titles and write no file; the same name without it saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace save_file_name_test {

using test_support::OpenFixture;

ShownBox NameRefusal(const std::string& title) {
  return test_support::BoxShownBy([&](MessageBoxHost& host) { MsgFileNameUnsavable(host, title); });
}

// A save on a shipped model: its button, its title, and the extension of its files.
struct SaveButton {
  const char* model;
  const char* button;
  const char* title;
  const char* extension;
};
const SaveButton kSaves[] = {
    {"QHY.def", "cmdSave", "ﾌｧｲﾙに保存", ".cfg"},
    {"G2YPA5.def", "cmdSave", "ﾌｧｲﾙに保存", ".cfg"},
    {"G2YPA5.def", "cmd_csvFileSave", "csvファイル保存", ".csv"},
};

// Names as pasted, each with a control character: C0 codes, DEL and a C1 code.
const char* const kPastedNames[] = {"saved\n", "saved\r\n", "sa\tved", "saved\x7f", "\x1b[1msaved", "saved\xc2\x85"};

// The program with the factory device's values and the linearization on, so that both saves have
// something to write; the user changes the author, as SAVE's refusal must keep that change marked.
struct SavingUser {
  test_support::ServedProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen& screen;

  explicit SavingUser(const char* model) : screen(program.Start(model)) {
    program.Upload(screen);
    if (auto* on = screen.Find<OptionButton>("Opt_Lnr", 1)) {
      OpenFixture::Show(*on);
      on->UserClick();
    }
    screen.Get<TextBox>("txtAuthor").SetText("山田", Cause::User);
  }
  std::vector<ShownBox> Save(const SaveButton& save, const std::string& name) {
    program.headless.messages.ClearLog();
    program.headless.files.Choose((folder.path() / name).string());
    OpenFixture::Click(screen, save.button);
    return program.headless.messages.Log();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST(SaveFileNameTest, ANameWithAControlCharacterIsRefusedAndNothingIsWritten) {
  for (const SaveButton& save : kSaves) {
    SCOPED_TRACE(std::string(save.model) + " " + save.button);
    SavingUser user(save.model);
    for (const char* pasted : kPastedNames) {
      SCOPED_TRACE(pasted);
      EXPECT_EQ(user.Save(save, pasted + std::string(save.extension)), std::vector<ShownBox>{NameRefusal(save.title)});
      EXPECT_EQ(user.Files(), std::vector<std::string>{});
      EXPECT_TRUE(user.screen.DataModified);
    }
    const std::string name = std::string("saved") + save.extension;
    const std::vector<ShownBox> saved = user.Save(save, name);
    EXPECT_EQ(saved.size(), std::string(save.button) == "cmdSave" ? 1u : 0u);
    for (const ShownBox& box : saved) EXPECT_EQ(box.prompt, "ファイルの保存が終了しました。");
    EXPECT_EQ(user.Files(), std::vector<std::string>{name});
  }
}

}  // namespace save_file_name_test
}  // namespace virdal
