// A configuration file the program saves always opens again: its fields stand between quotes
// without escapes, so a value holding a comma (or a line break, or a memo line that is a section's
// key) never reaches a file. Typing drops the comma in the tag; what comes otherwise (typed into a
// number box, from the device, pasted, from a table file) is refused where it enters or named by
// SAVE before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"
#include "table_files/csv_import.h"
#include "tables/user_table_grid.h"

namespace virdal {
namespace saved_file_opens_test {

using test_support::BoxOf;
using test_support::OpenFixture;

ShownBox Unsavable(const std::string& place, UnsavableText why) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  MsgCfgTextUnsavable(boxes, place, why);
  return boxes.Log().front();
}

ShownBox Unreadable(int line, const std::string& title = "ﾘﾆｱﾗｲｻﾞ") {
  return {"ﾌｧｲﾙの" + std::to_string(line) + "行目を読み込めません。ﾃｰﾌﾞﾙは変更されていません。", MsgStyle::kExclamation,
          title};
}

// The shipped program with the chosen model's factory device, a folder for its files, and the
// user's SAVE and OPEN.
struct SavingUser {
  test_support::ServedProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen* screen = nullptr;

  explicit SavingUser(const std::string& model) { screen = &program.Start(model); }

  ConfigScreen& s() { return *screen; }
  std::string name = "saved.cfg";

  std::filesystem::path File() const { return folder.path() / name; }
  const std::vector<ShownBox>& Log() const { return program.headless.messages.Log(); }

  void Save() {
    program.headless.messages.ClearLog();
    program.headless.files.Choose(File().string());
    OpenFixture::Click(s(), "cmdSave");
  }
  // OPEN of the saved file; changes made since the save are given up at the save prompt.
  void Open() {
    program.headless.messages.ClearLog();
    program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    program.headless.files.Choose(File().string());
    OpenFixture::Click(s(), "cmdOpen");
  }
  void Type(const std::string& box, const std::string& text, int index = Control::kNoIndex) {
    auto& control = s().Get<TextBox>(box, index);
    OpenFixture::Show(control);
    ASSERT_TRUE(control.UserType(text)) << box;
  }
  // OPEN *.csv of a table file holding the bytes.
  void Import(const std::string& bytes) {
    test_support::WriteFileBytes(folder.path() / "in.csv", bytes);
    program.headless.files.Choose((folder.path() / "in.csv").string());
    program.headless.messages.ClearLog();
    cmd_csvFileOpen_Click(s());
  }
  TextBox& TagBox() {
    return s().Get<TextBox>("Text", FindItemTextIndex(s().Definition.Data, "01", "02"));
  }
};

// A text put into the screen without typing, where SAVE must refuse it: the model, what the case
// is, how the text comes in, the place SAVE names ("" for the table base's label) and what the
// refusal says of the text.
template <class Why>
struct RefusedText {
  const char* model;
  const char* what;
  void (*paste)(ConfigScreen& screen);
  std::string place;
  Why why;
};

// Puts the text in and SAVEs: the only box is the one `refusal` gives for the place, no file is
// written and the configuration stays marked as changed.
template <class Why>
void ExpectSaveRefuses(const RefusedText<Why>& c, const std::function<ShownBox(const std::string& place)>& refusal) {
  SCOPED_TRACE(c.what);
  SavingUser user(c.model);
  c.paste(user.s());
  user.s().DataModified = true;
  const std::string place = c.place.empty() ? user.s().Get<Label>("lblBase").Caption() : c.place;
  user.Save();
  EXPECT_EQ(user.Log(), std::vector<ShownBox>{refusal(place)});
  EXPECT_FALSE(std::filesystem::exists(user.File()));
  EXPECT_TRUE(user.s().DataModified);
}

// A device whose tag holds a comma uploads as it is; SAVE names the tag and writes nothing, and the
// tag retyped saves and opens to the same screen.
class DeviceTagTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DeviceTagTest, SaveNamesTheTagAndWritesNothingUntilItIsRetyped) {
  SavingUser user(GetParam());
  user.program.store().SetValue("01", "02", "TT-001,A");
  user.program.Upload(user.s());
  ASSERT_EQ(user.Log().back(), BoxOf(MsgUploadComplete));
  ASSERT_EQ(user.TagBox().Text(), "TT-001,A");
  const bool modified = user.s().DataModified;

  user.Save();
  EXPECT_EQ(user.Log(), (std::vector<ShownBox>{{"「01-02 タグ番号」にｶﾝﾏ(,)があるため、ﾌｧｲﾙに保存できません。"
                                                 "変更してから保存して下さい。",
                                                 MsgStyle::kExclamation, "ﾌｧｲﾙに保存"}}));
  EXPECT_FALSE(std::filesystem::exists(user.File()));
  EXPECT_EQ(user.s().DataModified, modified);

  user.Type("Text", "TT-001,A", user.TagBox().Index());
  EXPECT_EQ(user.TagBox().Text(), "TT-001A") << "a typed comma is dropped";
  user.Save();
  ASSERT_EQ(user.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  const auto image = test_support::ImageValues(user.s().Image);
  user.TagBox().SetText("changed", Cause::User);
  user.Open();
  EXPECT_EQ(user.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  EXPECT_EQ(user.TagBox().Text(), "TT-001A");
  EXPECT_EQ(test_support::ImageValues(user.s().Image), image);
}

INSTANTIATE_TEST_SUITE_P(TagItems, DeviceTagTest, ::testing::Values("G2YT.def", "G2YPA.def", "G2YU.def", "QK.def"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// The author and memo records carry their commas, and the file opens to the same texts. A comma
// typed into a table field stays there, as in every number box, and SAVE names the field and writes
// nothing.
TEST(TypedCommaTest, TheFileTabOpensAsTypedAndATableFieldsCommaIsNamed) {
  for (const char* model : {"G2YU.def", "G8YT2.def"}) {
    SCOPED_TRACE(model);
    SavingUser user(model);
    LayoutTcGrid(user.s(), true);
    user.Type("txtAuthor", "山田,太郎");
    user.s().Get<TextBox>("txtMemo").SetText("a, b\r\n$100\r\n,", Cause::User);
    user.Type("txtBase", "1,5");
    EXPECT_EQ(user.s().Get<TextBox>("txtBase").Text(), "1,5");
    user.Save();
    EXPECT_EQ(user.Log(),
              std::vector<ShownBox>{Unsavable(user.s().Get<Label>("lblBase").Caption(), UnsavableText::kComma)});
    EXPECT_FALSE(std::filesystem::exists(user.File()));

    user.s().Get<TextBox>("txtBase").SetText("15", Cause::User);
    user.Save();
    ASSERT_EQ(user.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
    user.s().Get<TextBox>("txtBase").SetText("0", Cause::User);
    user.s().Get<TextBox>("txtAuthor").SetText("", Cause::User);
    user.Open();
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
    EXPECT_EQ(user.s().Get<TextBox>("txtAuthor").Text(), "山田,太郎");
    EXPECT_EQ(user.s().Get<TextBox>("txtMemo").Text(), "a, b\r\n$100\r\n,");
    EXPECT_EQ(user.s().Get<TextBox>("txtBase").Text(), "15");
  }
}

// Texts that come into a box without typing (pasted, set by a table transfer) are named by SAVE,
// which writes nothing and leaves the configuration marked as changed.
TEST(PastedTextTest, SaveNamesWhereTheTextStands) {
  const RefusedText<UnsavableText> cases[] = {
      {"QK.def", "value", [](ConfigScreen& s) { s.Get<TextBox>("Text", 1).SetText("A,B", Cause::User); },
       "01-02 タグ番号", UnsavableText::kComma},
      {"QK.def", "memo line read as a key",
       [](ConfigScreen& s) { s.Get<TextBox>("txtMemo").SetText("x\r\n  \"$End", Cause::User); }, "メモ",
       UnsavableText::kKeyLine},
      {"G8YT2.def", "memo line of the table section's key",
       [](ConfigScreen& s) { s.Get<TextBox>("txtMemo").SetText("x\r\n$Table\r\ny", Cause::User); }, "メモ",
       UnsavableText::kKeyLine},
      {"QK.def", "author with a line break",
       [](ConfigScreen& s) { s.Get<TextBox>("txtAuthor").SetText("a\r\nb", Cause::User); }, "作者名",
       UnsavableText::kLineBreak},
      {"G8YT2.def", "table base",
       [](ConfigScreen& s) {
         LayoutTcGrid(s, true);
         s.Get<TextBox>("txtBase").SetText("-1,5", Cause::User);
       },
       "", UnsavableText::kComma},
      {"G8YT2.def", "table point",
       [](ConfigScreen& s) {
         LayoutTcGrid(s, true);
         s.Get<Grid>("TCFlexGrid").SetTextMatrix(3, 1, "0,125");
       },
       "ﾃｰﾌﾞﾙの3行目", UnsavableText::kComma},
      {"G2YU.def", "range", [](ConfigScreen& s) {
         LayoutRtdGrid(s, true);
         s.Get<ComboBox>("cmbRange").SetText("0,1");
       },
       "ﾚﾝｼﾞ", UnsavableText::kComma},
      {"G2YPA2.def", "linearizer point",
       [](ConfigScreen& s) { s.Get<Grid>("LnrFlexGrid").SetTextMatrix(2, 2, "1,5"); }, "ﾃｰﾌﾞﾙの2行目",
       UnsavableText::kComma},
  };
  for (const auto& c : cases)
    ExpectSaveRefuses(c, [&c](const std::string& place) { return Unsavable(place, c.why); });
}

// A character that the files' code page lacks would come back as "?": SAVE names the box and the
// character, writes nothing and leaves the configuration marked as changed.
TEST(LackingCharacterTest, SaveNamesTheBoxAndTheCharacter) {
  // `why`: the character named.
  const RefusedText<std::string> cases[] = {
      {"QK.def", "author", [](ConfigScreen& s) { s.Get<TextBox>("txtAuthor").SetText("José Müller", Cause::User); },
       "作者名", "é"},
      {"G2YT.def", "memo",
       [](ConfigScreen& s) { s.Get<TextBox>("txtMemo").SetText("校正済み\r\n한국어 메모", Cause::User); }, "メモ",
       "한"},
      {"QK.def", "tag", [](ConfigScreen& s) { s.Get<TextBox>("Text", 1).SetText("TT-😀", Cause::User); },
       "01-02 タグ番号", "😀"},
      // A kanji and a half-width katakana whose code-page bytes form a UTF-8 character: the file,
      // all else ASCII, would open as UTF-8.
      {"QK.def", "author read as UTF-8",
       [](ConfigScreen& s) { s.Get<TextBox>("txtAuthor").SetText("莚｢", Cause::User); }, "作者名", "莚｢"},
      {"G8YT2.def", "table base",
       [](ConfigScreen& s) {
         LayoutTcGrid(s, true);
         s.Get<TextBox>("txtBase").SetText("½", Cause::User);
       },
       "", "½"},
  };
  for (const auto& c : cases) {
    ExpectSaveRefuses(c, [&c](const std::string& place) {
      const std::string& character = c.why;
      ScriptedMessageBoxes expected;
      expected.AcceptOkBoxes(true);
      MsgCfgCharacterUnsavable(expected, place, character);
      EXPECT_EQ(expected.Log().front().prompt, "「" + place + "」に保存できない文字「" + character +
                                                   "」があるため、ﾌｧｲﾙに保存できません。変更してから保存して下さい。");
      return expected.Log().front();
    });
  }
}

// What the code page holds is saved as before, byte for byte: the characters other systems code
// apart and that look the same either way (the wave dash, the dash), circled digits and half-width
// katakana.
TEST(LackingCharacterTest, WhatTheCodePageHoldsIsSavedAsItWas) {
  SavingUser user("QK.def");
  user.Type("txtAuthor", "山田〜①ｱ—");
  user.Save();
  ASSERT_EQ(user.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  EXPECT_NE(test_support::FileBytes(user.File()).find("\"0\",\"\x8e\x52\x93\x63\x81\x60\x87\x40\xb1\x81\x5c\"\r\n"),
            std::string::npos);
}

// The same characters beside Japanese text, whose bytes are no UTF-8, save and open as they were.
TEST(LackingCharacterTest, ALookalikeOfUtf8AmongJapaneseTextSavesAndOpens) {
  SavingUser user("QK.def");
  user.Type("txtAuthor", "莚｢山田");
  user.Save();
  ASSERT_EQ(user.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  user.s().Get<TextBox>("txtAuthor").SetText("", Cause::User);
  user.Open();
  EXPECT_EQ(user.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  EXPECT_EQ(user.s().Get<TextBox>("txtAuthor").Text(), "莚｢山田");
}

// A file name as long as the folder takes (83 kanji and "12.cfg", 255 bytes) saves and opens.
TEST(LongestNameTest, AFileOfTheLongestNameSavesAndOpens) {
  SavingUser user("QK.def");
  user.name.clear();
  for (int n = 0; n < 83; ++n) user.name += "設";
  user.name += "12.cfg";
  ASSERT_EQ(user.name.size(), 255u);
  user.Type("Text", "TT-255", user.TagBox().Index());
  user.Type("txtAuthor", "山田");
  user.Save();
  ASSERT_EQ(user.Log(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  EXPECT_EQ(user.s().Get<TextBox>("txtFileTitle").Text(), user.name);
  const auto image = test_support::ImageValues(user.s().Image);

  user.TagBox().SetText("changed", Cause::User);
  user.s().Get<TextBox>("txtAuthor").SetText("", Cause::User);
  user.Open();
  EXPECT_EQ(user.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  EXPECT_EQ(user.TagBox().Text(), "TT-255");
  EXPECT_EQ(user.s().Get<TextBox>("txtAuthor").Text(), "山田");
  EXPECT_EQ(test_support::ImageValues(user.s().Image), image);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user.folder.path()), {}), 1);
}

// A key line of a table file whose value holds a decimal comma is refused as a point line is, and
// the table and its fields stay as they were.
TEST(TableFileKeyTest, AKeyWithADecimalCommaIsRefusedLikeAPoint) {
  struct Case {
    const char* model;
    SensorKind table;
    std::vector<std::string> lines;
    int refused_line;
  };
  const Case cases[] = {
      {"G8YT2.def", SensorKind::kThermocouple, {"Base,\"1,5\"", "Step,1", "Size,2", "0.1", "0.2"}, 1},
      {"G8YR2.def", SensorKind::kRtd, {"Size,2", "Base,-50", "Step,\"1,5\"", "0.1", "0.2"}, 3},
      {"G2YU.def", SensorKind::kThermocouple, {"Base,-50", "Step,\"0,5\"", "Size,2", "0.1", "0.2"}, 2},
      {"G2YU.def", SensorKind::kRtd, {"Range,\"0,1\"", "Base,-50", "Step,1", "Size,2", "0.1", "0.2"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " line " + std::to_string(c.refused_line));
    SavingUser user(c.model);
    LayoutUserTableGrid(user.s(), c.table, true);
    user.s().Get<TextBox>("txtBase").SetText("-20");
    user.s().Get<TextBox>("txtStep").SetText("5");
    std::string bytes;
    for (const std::string& line : c.lines) bytes += line + "\r\n";
    user.Import(bytes);
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{Unreadable(c.refused_line, "ﾃｰﾌﾞﾙﾁｪｯｸ")});
    EXPECT_EQ(user.s().Get<TextBox>("txtBase").Text(), "-20");
    EXPECT_EQ(user.s().Get<TextBox>("txtStep").Text(), "5");
  }
}

// The key lines before a linearizer's points go the same way.
TEST(TableFileKeyTest, ALinearizerKeyWithADecimalCommaIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"G2YU.def", "Base,\"1,5\""}, {"G2YPA2.def", "Size,\"2,5\""}, {"G8YM2.def", "Step,\"2,5\""}};
  for (const auto& [model, key_line] : cases) {
    SCOPED_TRACE(model);
    SavingUser user(model);
    user.Import(std::string(key_line) + "\r\n0,0\r\n100,100\r\n");
    EXPECT_EQ(user.Log(), std::vector<ShownBox>{Unreadable(1)});
  }
}

}  // namespace saved_file_opens_test
}  // namespace virdal
