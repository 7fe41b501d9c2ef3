// Characters that the files' and the line's code page (CP932) keeps as other characters, typed as
// an engineer in Japan types them (the yen key, the input method's wave dash, a pasted minus sign):
// on the shipped models against their factory devices. SAVE writes a character whose code reads
// back as a twin that looks the same (〜 as ～, — as ―) as that code, and names the box and the
// character where the text would reopen visibly different (¥ as \, − ¢ £ ¬ as full-width forms,
// ‖ as ∥, ‾ as ~), writing nothing. The tag's CHECK refuses the same characters, which the device
// would hold and give back as others; what it passes goes down byte for byte and reads back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/messages.h"
#include "devsim/served_model.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/config_file_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"
#include "support/transcripts.h"

namespace virdal {
namespace code_page_characters_test {

using test_support::BoxOf;
using test_support::kCheckCompleteBox;
using test_support::kInvalidDataBox;

// More questions than any of these runs asks.
constexpr int kAnswers = 500;

// The models on which the yen key was met, one per screen family that writes its tag with a read-back.
const char* const kModels[] = {"QHY.def", "G2YT.def", "G8YT2.def"};

// The installed program on a shipped model with its factory device on the line, UPLOAD done, a
// folder for its file, and the user's CHECK, DOWNLOAD, SAVE and OPEN.
struct EngineerRun : test_support::ServedProgram {
  test_support::ScratchFolder folder;
  ConfigScreen* screen = nullptr;

  explicit EngineerRun(const std::string& model) {
    for (int n = 0; n < kAnswers; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &Start(model);
    EXPECT_EQ(Press("cmdUpload").back(), BoxOf(MsgUploadComplete)) << model;
  }

  // The boxes the button showed; the device's transcript starts with its press.
  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    line.ClearTranscript();
    test_support::OpenFixture::Click(*screen, button);
    return headless.messages.Log();
  }
  std::filesystem::path File() const { return folder.path() / "saved.cfg"; }
  std::vector<ShownBox> Save() {
    headless.files.Choose(File().string());
    return Press("cmdSave");
  }
  // OPEN of the saved file; changes made since the save are given up at the save prompt.
  std::vector<ShownBox> Open() {
    headless.files.Choose(File().string());
    return Press("cmdOpen");
  }

  TextBox& Box(const std::string& name) {
    if (name == "tag") return screen->Get<TextBox>("Text", FindItemTextIndex(screen->Definition.Data, "01", "02"));
    return screen->Get<TextBox>(name);
  }
  // Types the text as the user does, on the box's tab.
  void Type(const std::string& name, const std::string& text) {
    TextBox& box = Box(name);
    test_support::ChooseTabOf(box);
    ASSERT_TRUE(box.UserType(text)) << name;
    ASSERT_EQ(box.Text(), text) << name;
  }
  std::string HeldTag() { return served->device().store().Value("01", "02"); }
};

ShownBox CharacterRefusal(const std::string& place, const std::string& character) {
  return test_support::BoxShownBy([&](MessageBoxHost& host) { MsgCfgCharacterUnsavable(host, place, character); });
}

// A box whose text SAVE writes: its name on the screen, the name SAVE gives it, and the record
// that holds its text in the file, before and after the text's bytes.
struct SavedBox {
  const char* name;
  const char* place;
  const char* record_before;
  const char* record_after;
};
const SavedBox kBoxes[] = {
    {"txtAuthor", "作者名", "\r\n\"0\",\"", "\"\r\n\"1\","},
    {"txtMemo", "メモ", "\r\n\"1\",\"", "\"\r\n$End\r\n"},
    {"tag", "01-02 タグ番号", "\r\n\"1\",\"2\",\"", "\"\r\n"},
};

// A text as typed, and what SAVE does with it: the character it names (none when it saves), the
// code-page bytes the file holds and the text OPEN shows then.
struct TypedText {
  const char* what;
  const char* typed;
  const char* refused;
  const char* bytes;
  const char* reopened;
};
const TypedText kTexts[] = {
    {"the input method's wave dash", "範囲〜5", nullptr, "\x94\xcd\x88\xcd\x81\x60" "5", "範囲～5"},
    {"a dash pasted from a web page", "A—B", nullptr, "A\x81\x5c" "B", "A―B"},
    {"the backslash key", "\\500", nullptr, "\\500", "\\500"},
    {"half-width katakana", "ﾀｸﾞ1", nullptr, "\xc0\xb8\xde" "1", "ﾀｸﾞ1"},
    {"full-width forms", "￥－～￠", nullptr, "\x81\x8f\x81\x7c\x81\x60\x81\x91", "￥－～￠"},
    {"the yen key", "範囲〜¥500", "¥", nullptr, nullptr},
    {"a minus sign pasted from a web page", "−5", "−", nullptr, nullptr},
    {"a cent sign", "5¢", "¢", nullptr, nullptr},
    {"a pound sign", "£5", "£", nullptr, nullptr},
    {"a not sign", "¬A", "¬", nullptr, nullptr},
    {"a double vertical line", "A‖B", "‖", nullptr, nullptr},
    {"an overline", "A‾", "‾", nullptr, nullptr},
};

class SavedTextTest : public ::testing::TestWithParam<const char*> {};

// Each text in each box either reopens as the user typed it (or as the code page's look-alike
// twin), the file holding its bytes, or SAVE names the box and the character, writes nothing and
// leaves the configuration marked as changed.
TEST_P(SavedTextTest, ReopensAsTypedOrSaveNamesTheCharacter) {
  for (const SavedBox& box : kBoxes)
    for (const TypedText& text : kTexts) {
      SCOPED_TRACE(std::string(box.place) + ", " + text.what);
      EngineerRun run(GetParam());
      run.Type(box.name, text.typed);
      if (text.refused) {
        EXPECT_EQ(run.Save(), std::vector<ShownBox>{CharacterRefusal(box.place, text.refused)});
        EXPECT_FALSE(std::filesystem::exists(run.File()));
        EXPECT_TRUE(run.screen->DataModified);
        continue;
      }
      const std::vector<ShownBox> saved = run.Save();
      EXPECT_EQ(saved, std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
      if (saved != std::vector<ShownBox>{BoxOf(MsgSaveComplete)}) continue;
      const std::string record = Utf8ToCp932(box.record_before) + text.bytes + box.record_after;
      EXPECT_NE(test_support::FileBytes(run.File()).find(record), std::string::npos);

      run.Box(box.name).SetText("changed", Cause::User);
      EXPECT_EQ(run.Open(), std::vector<ShownBox>{test_support::SavePromptBox()});
      EXPECT_EQ(run.Box(box.name).Text(), text.reopened);
      EXPECT_FALSE(run.screen->DataModified);
    }
}

std::string ModelName(const ::testing::TestParamInfo<const char*>& info) {
  const std::string name = info.param;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, SavedTextTest, ::testing::ValuesIn(kModels), ModelName);

// A tag as typed, and whether CHECK passes it; what passes is written as its code-page bytes.
struct TypedTag {
  const char* what;
  const char* typed;
  bool passes;
};
const TypedTag kTags[] = {
    {"the backslash key", "TAG\\1", true},
    {"half-width katakana", "ﾀｸﾞ1", true},
    {"the yen key", "TAG¥1", false},
    {"an overline", "TAG‾1", false},
    {"the input method's wave dash", "TAG〜1", false},
};

class TagCheckTest : public ::testing::TestWithParam<const char*> {};

// CHECK and the read-back agree: a tag CHECK passes goes down as its bytes, the DOWNLOAD completes
// and a fresh UPLOAD shows it as typed; a tag the device would give back as another text is painted
// by CHECK, and DOWNLOAD refuses it before any write, the device keeping its tag.
TEST_P(TagCheckTest, CheckPassesOnlyWhatTheDeviceGivesBack) {
  for (const TypedTag& tag : kTags) {
    SCOPED_TRACE(tag.what);
    EngineerRun run(GetParam());
    const std::string held = run.HeldTag();
    run.Type("tag", tag.typed);
    if (!tag.passes) {
      EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
      EXPECT_EQ(run.Box("tag").BackColor(), ItemColors::kInvalidBack);
      EXPECT_EQ(run.Press("cmdDownload").back(), kInvalidDataBox);
      for (const std::string& command : run.line.Transcript())
        EXPECT_EQ(command.find(Utf8ToCp932(tag.typed)), std::string::npos) << command;
      EXPECT_EQ(run.HeldTag(), held);
      continue;
    }
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(run.Box("tag").BackColor(), ItemColors::kNormalBack);
    EXPECT_EQ(run.Press("cmdDownload").back(), BoxOf(MsgDownloadComplete));
    const test_support::Transcript written = test_support::ItemWrite("01", "02", Utf8ToCp932(tag.typed));
    EXPECT_NE(std::search(run.line.Transcript().begin(), run.line.Transcript().end(), written.begin(), written.end()),
              run.line.Transcript().end());
    EXPECT_EQ(run.HeldTag(), tag.typed);

    run.Type("tag", "OTHER");
    EXPECT_EQ(run.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(run.Box("tag").Text(), tag.typed);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, TagCheckTest, ::testing::ValuesIn(kModels), ModelName);

}  // namespace code_page_characters_test
}  // namespace virdal
