// The author and memo boxes hold what SAVE writes and OPEN gives back. A configuration file's reader
// trims every line of blanks, tabs and double quotes at its ends: an author or memo line with such
// a character at an end is named by SAVE, which writes nothing; every other text comes back as
// typed, and files written before open as they always did. After a clearing (the answer No at the
// save prompt, a model chosen in the list) the boxes show the emptied texts that SAVE then writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/messages.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace author_memo_saved_test {

using test_support::BoxOf;
using test_support::OpenFixture;

// One shipped model of each screen.
const char* const kModels[] = {"QK.def",   "QAE.def",  "QEKF.def",  "QDE2.def",   "G2YV.def",  "G2YPA2.def",
                               "G2YPA.def", "G8YT2.def", "G2YU.def", "G2YPA4.def", "G2YPA5.def"};

// The installed program on the model's screen, a folder for its file, and the user's SAVE and OPEN.
struct FileTabUser {
  test_support::InstalledProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen* screen = nullptr;

  explicit FileTabUser(const std::string& model) { screen = &program.Choose(model); }

  ConfigScreen& s() { return *screen; }
  std::filesystem::path File() const { return folder.path() / "saved.cfg"; }
  const std::vector<ShownBox>& Log() const { return program.headless.messages.Log(); }
  TextBox& Author() { return s().Get<TextBox>("txtAuthor"); }
  TextBox& Memo() { return s().Get<TextBox>("txtMemo"); }

  void Save() {
    program.headless.messages.ClearLog();
    program.headless.files.Choose(File().string());
    OpenFixture::Click(s(), "cmdSave");
  }
  // OPEN of the file; changes since the save are given up at the save prompt.
  void Open() {
    program.headless.messages.ClearLog();
    program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    program.headless.files.Choose(File().string());
    OpenFixture::Click(s(), "cmdOpen");
  }
  // The "$Memo" section of the saved file as SAVE writes the author and memo records.
  static std::string MemoSection(const std::string& author, const std::string& memo) {
    return Utf8ToCp932("$Memo\r\n\"0\",\"" + author + "\"\r\n\"1\",\"" + memo + "\"\r\n$End\r\n");
  }
  std::string SavedMemoSection() {
    const std::string bytes = test_support::FileBytes(File());
    const std::size_t at = bytes.rfind("$Memo\r\n");
    return at == std::string::npos ? bytes : bytes.substr(at);
  }
};

ShownBox Unsavable(const std::string& place) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  MsgCfgTextUnsavable(boxes, place, UnsavableText::kEdgeBlanks);
  return boxes.Log().front();
}

TEST(AuthorMemoRefusalTest, TheMessageNamesThePlaceAndWhatItHoldsAtItsEnds) {
  EXPECT_EQ(Unsavable("メモの2行目"),
            (ShownBox{"「メモの2行目」に先頭か末尾の空白、ﾀﾌﾞ、引用符(\")があるため、ﾌｧｲﾙに保存できません。"
                      "変更してから保存して下さい。",
                      MsgStyle::kExclamation, "ﾌｧｲﾙに保存"}));
}

// An author and memo put into the boxes, and the place SAVE names ("" when it saves them).
struct TextCase {
  const char* what;
  std::string author, memo;
  std::string refused_place;
};

const TextCase kTextCases[] = {
    {"quoted author", "\"A\" 山田", "", "作者名"},
    {"author after a blank", " 山田", "", "作者名"},
    {"author before a blank", "山田 ", "", "作者名"},
    {"author after a tab", "\t山田", "", "作者名"},
    {"author before a quote", "山田\"", "", "作者名"},
    {"memo beginning with a quote", "山田", "\"先頭\r\n本文", "メモの1行目"},
    {"memo ending with a quote", "山田", "本文\r\n末尾\"", "メモの2行目"},
    {"indented memo line", "", "概要\r\n  - 入力 4-20mA", "メモの2行目"},
    {"memo line after a tab", "", "概要\r\n\r\n\t詳細", "メモの3行目"},
    {"memo line of blanks only", "", "a\r\n   \r\nb", "メモの2行目"},
    {"memo line before a blank", "", "a \r\nb", "メモの1行目"},
    {"memo line after a lone carriage return", "", "a\r b", "メモの2行目"},
    {"blanks, tabs and quotes inside", "山田 \"A\" 太郎", "a \"b\"\tc\r\n\r\n末尾", ""},
    {"empty first and last memo lines", "山田", "\r\n本文\r\n", ""},
    {"full-width blanks at the ends", "　山田　", "　字下げ\r\n末尾　", ""},
};

class AuthorMemoTextTest : public ::testing::TestWithParam<const char*> {};

// Each text either comes back exactly as it was put in, or SAVE names the box and line, writes
// nothing and leaves the configuration marked as changed.
TEST_P(AuthorMemoTextTest, ComesBackAsTypedOrSaveNamesTheBoxAndLine) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.what);
    FileTabUser user(GetParam());
    user.Author().SetText(c.author, Cause::User);
    user.Memo().SetText(c.memo, Cause::User);
    ASSERT_TRUE(user.s().DataModified);
    user.Save();
    if (!c.refused_place.empty()) {
      EXPECT_EQ(user.Log(), std::vector<ShownBox>{Unsavable(c.refused_place)});
      EXPECT_FALSE(std::filesystem::exists(user.File()));
      EXPECT_TRUE(user.s().DataModified);
      continue;
    }
    ASSERT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    user.Author().SetText("changed", Cause::User);
    user.Memo().SetText("changed", Cause::User);
    user.Open();
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
    EXPECT_EQ(user.Author().Text(), c.author);
    EXPECT_EQ(user.Memo().Text(), c.memo);
    EXPECT_EQ(user.s().AuthorMemo, (AuthorMemoTexts{c.author, c.memo}));
  }
}

// A file written before, whose author and memo lines had such characters at their ends, opens as it
// always did: trimmed.
TEST_P(AuthorMemoTextTest, AFileWrittenBeforeOpensAsItDid) {
  FileTabUser user(GetParam());
  user.Author().SetText("AUTHOR", Cause::User);
  user.Memo().SetText("MEMO1\r\nMEMO2\r\nMEMO3", Cause::User);
  user.Save();
  ASSERT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
  std::string bytes = test_support::FileBytes(user.File());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"AUTHOR", "\"A\" 山田"},
                                 {"MEMO1", "\"先頭"},
                                 {"MEMO2", "  - 入力 4-20mA"},
                                 {"MEMO3", "末尾\""}})
    bytes.replace(bytes.find(from), from.size(), Utf8ToCp932(to));
  test_support::WriteFileBytes(user.File(), bytes);

  user.Author().SetText("changed", Cause::User);
  user.Open();
  EXPECT_EQ(user.Author().Text(), "A\" 山田");
  EXPECT_EQ(user.Memo().Text(), "先頭\r\n- 入力 4-20mA\r\n末尾");
}

// The answer No at the save prompt, then an OPEN whose dialog is cancelled or an UPLOAD that finds
// no device: the boxes show what the next SAVE writes (emptied where the answer empties the
// configuration, kept elsewhere).
TEST_P(AuthorMemoTextTest, AfterNoAtTheSavePromptTheBoxesShowWhatSaveWrites) {
  for (const char* button : {"cmdOpen", "cmdUpload"}) {
    SCOPED_TRACE(button);
    FileTabUser user(GetParam());
    user.Author().SetText("山田", Cause::User);
    user.Memo().SetText("校正済み\r\n2行目", Cause::User);
    for (int n = 0; n < 3; ++n) user.program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    const bool open = std::string(button) == "cmdOpen";
    if (open) user.program.headless.files.Cancel();
    OpenFixture::Click(user.s(), button);
    ASSERT_FALSE(user.Log().empty());
    ASSERT_EQ(user.Log().front(), test_support::SavePromptBox());
    if (open) {
      EXPECT_FALSE(user.s().DataModified);
    }

    user.Save();
    ASSERT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    EXPECT_EQ(user.SavedMemoSection(), FileTabUser::MemoSection(user.Author().Text(), user.Memo().Text()));
  }
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachScreen, AuthorMemoTextTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// A model chosen in the list of a screen that keeps the screen: the boxes show what SAVE then writes.
TEST(AuthorMemoModelChoiceTest, TheBoxesShowWhatSaveWritesAfterAnotherModelIsChosen) {
  const std::pair<const char*, const char*> cases[] = {
      {"QK.def", "QHY.def"},     {"QEKF.def", "QDZG.def"},     {"QDE2.def", "QDK2.def"}, {"G2YV.def", "G2YT.def"},
      {"G2YPA2.def", "G2YPB2.def"}, {"G2YPA.def", "G2YPB.def"}, {"G8YT2.def", "G8YR2.def"},
  };
  for (const auto& [model, other] : cases) {
    SCOPED_TRACE(model);
    FileTabUser user(model);
    user.Author().SetText("山田", Cause::User);
    user.Memo().SetText("校正済み", Cause::User);
    user.Save();
    ASSERT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    ASSERT_EQ(&user.program.Choose(other), &user.s());
    EXPECT_FALSE(user.s().DataModified);

    user.Save();
    ASSERT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    EXPECT_EQ(user.SavedMemoSection(), FileTabUser::MemoSection(user.Author().Text(), user.Memo().Text()));
  }
}

// A value loses a tab or a double quote at an end the same way, which the device would have kept:
// SAVE names the item. Blanks at a value's ends are no part of it (the device's replies come
// trimmed of them, a tag of blanks only is the empty tag): such a value saves as before.
TEST(ValueEndsTest, SaveNamesAValueWithATabOrQuoteAtAnEnd) {
  struct Case {
    const char* tag;
    bool refused;
  };
  const Case cases[] = {
      {"\"TT-1\"", true}, {"TT-1\t", true}, {" \"TT-1", true}, {"  TT-1 ", false}, {"          ", false}, {"T \"1\" A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    FileTabUser user("QK.def");
    user.s().Get<TextBox>("Text", 1).SetText(c.tag, Cause::User);
    user.Save();
    if (c.refused) {
      EXPECT_EQ(user.Log(), std::vector<ShownBox>{Unsavable("01-02 タグ番号")});
      EXPECT_FALSE(std::filesystem::exists(user.File()));
      EXPECT_TRUE(user.s().DataModified);
    } else {
      EXPECT_EQ(user.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    }
  }
}

}  // namespace author_memo_saved_test
}  // namespace virdal
