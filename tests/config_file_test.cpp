/*
 * Pins the text format of configuration files from both sides. The writer tests fill a fixture's
 * image, author and memo, save, and compare raw bytes. The reader tests feed lines or a saved file
 * to a fixture, often seeded with stale values, and compare the image, the texts, the boxes and
 * the calls made to the screen. The reader clears the old configuration, goes through the file
 * section by section and keeps what it took before it met trouble, so many expected results hold
 * only part of a file. The last test runs the model selection by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/texts/messages.h"
#include "support/config_file_fixture.h"

namespace virdal {
namespace config_file_test {

using test_support::BoxOf;
using test_support::CfgFormatBox;
using test_support::CfgGroupItemBox;
using test_support::ConfigFileFixture;
using test_support::FileBytes;
using test_support::ImageValues;
using Values = std::vector<std::tuple<int, int, std::string>>;

// The file of the round trip, as CP932 bytes: "技術 ﾀﾛｳ", "ﾒﾓ 1行目", "ｻﾝｷﾞｮｳﾒ", "ﾃｽﾄ".
const std::string kRoundTripFile =
    "$DefFile\r\n"
    "\"QHY.def\"\r\n"
    "$Data\r\n"
    "\"0\",\"0\",\"0\"\r\n"
    "\"1\",\"5\",\"12.5\"\r\n"
    "\"2\",\"50\",\"\xC3\xBD\xC4\"\r\n"
    "\"3\",\"99\",\"last\"\r\n"
    "$Memo\r\n"
    "\"0\",\"\x8B"
    "Z\x8F"
    "p \xC0\xDB\xB3\"\r\n"
    "\"1\",\"\xD2\xD3 1\x8D"
    "s\x96\xDA\r\n"
    "\r\n"
    "\xBB\xDD\xB7\xDE\xAE\xB3\xD2\"\r\n"
    "$End\r\n";

TEST(ConfigFileWriterTest, AllFourGroupsAuthorAndAThreeLineMemoGoOutByteForByteAndReadBack) {
  ConfigFileFixture f(ScreenId::QyConfig);
  f.def_file_name = "QHY.def";
  const Values values = {{0, 0, "0"}, {1, 5, "12.5"}, {2, 50, "ﾃｽﾄ"}, {3, 99, "last"}};
  // One value goes into each of the four groups, including the lowest position 0/0 and the highest
  // 3/99, so a group or item bound that is off by one would lose a record.
  for (const auto& [group, item, value] : values) f.image.SetValue(group, item, value);
  f.author_memo = {"技術 ﾀﾛｳ", "ﾒﾓ 1行目\r\n\r\nｻﾝｷﾞｮｳﾒ"};

  ASSERT_TRUE(f.Save(f.Path("round.cfg")));
  EXPECT_EQ(FileBytes(f.Path("round.cfg")), kRoundTripFile);
  // The order counts: the dialog supplies the path, and the fields show it only once the file has
  // been written.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"ShowSaveConfigDialog", "ShowFilePathInFields"}));
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{BoxOf(MsgSaveComplete)}));
  EXPECT_FALSE(f.data_modified);

  // Reading into a second fixture makes sure that nothing compared below is left over from the
  // writer's own image or memo.
  ConfigFileFixture back(ScreenId::QyConfig);
  back.Open(f.Path("round.cfg"));
  EXPECT_EQ(ImageValues(back.image), values);
  EXPECT_EQ(back.author_memo, f.author_memo);
  EXPECT_EQ(back.def_file_name, "QHY.def");
  // The reader also records the row of the file's definition in the model list, which is 1 for
  // QHY.def on this screen.
  EXPECT_EQ(back.app.globals().SavedListIndex, 1);
  EXPECT_TRUE(back.Boxes().empty());
}

TEST(ConfigFileWriterTest, TheLinesOfEachScreensPlainFile) {
  struct Case {
    const char* name;
    ScreenId screen;
    Values values;
    std::string expected;
  };
  // Records come out sorted whatever the order of setting: 3/99, 1/0 and 0/7 are written as 0/7,
  // 1/0 and 3/99. The two-group screen drops the value set at 2/0 and keeps 1/99. A quote inside a
  // value is not doubled or escaped, so a"b becomes "a"b" in the file.
  const Case cases[] = {
      {"an empty image still gives the name, the keys and both memo records",
       ScreenId::g2QyConfig,
       {},
       "$DefFile\r\n\"K1H.def\"\r\n$Data\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n"},
      {"group 3 item 99 comes last, by group then item",
       ScreenId::g2QyConfig_V3,
       {{3, 99, "z"}, {1, 0, "b"}, {0, 7, "a"}},
       "$DefFile\r\n\"K1H.def\"\r\n$Data\r\n\"0\",\"7\",\"a\"\r\n\"1\",\"0\",\"b\"\r\n\"3\",\"99\",\"z\"\r\n"
       "$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n"},
      {"the screen with one definition always names it",
       ScreenId::UnivConfig,
       {{1, 10, "TC K"}},
       "$DefFile\r\n\"Univ.def\"\r\n$Data\r\n\"1\",\"10\",\"TC K\"\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n"},
      {"a two-group image never writes groups 2 and 3",
       ScreenId::QyConfig_V3,
       {{2, 0, "x"}, {1, 99, "y"}},
       "$DefFile\r\n\"K1H.def\"\r\n$Data\r\n\"1\",\"99\",\"y\"\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n"},
      {"quotes go in unchanged",
       ScreenId::QyConfig,
       {{0, 1, "a\"b"}},
       "$DefFile\r\n\"K1H.def\"\r\n$Data\r\n\"0\",\"1\",\"a\"b\"\r\n$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n"},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    // Every case sets the same name, so the expected Univ.def of the one-definition screen can
    // only come from the screen itself.
    f.def_file_name = "K1H.def";
    for (const auto& [group, item, value] : c.values) f.image.SetValue(group, item, value);
    ASSERT_TRUE(f.Save(f.Path("out.cfg"))) << c.name;
    EXPECT_EQ(FileBytes(f.Path("out.cfg")), c.expected) << c.name;
  }
}

TEST(ConfigFileWriterTest, ACancelledDialogOrAnEmptyPathWritesNothingAndShowsNothing) {
  // In the first pass save_choice is left alone, which stands for a cancelled dialog; in the
  // second the dialog returns an empty path. Both give up the save, but they differ in what
  // happens to ConfigFilePath.
  for (const bool chosen_empty : {false, true}) {
    ConfigFileFixture f(ScreenId::QyConfig);
    f.app.globals().ConfigFilePath = "kept.cfg";
    if (chosen_empty) f.save_choice = "";
    EXPECT_FALSE(WriteConfigFile(f.app, f.Context()));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"ShowSaveConfigDialog"}));
    EXPECT_TRUE(f.Boxes().empty());
    EXPECT_TRUE(f.data_modified);
    // A cancelled dialog leaves the remembered path alone, while an empty choice has already
    // overwritten it by the time the save gives up.
    EXPECT_EQ(f.app.globals().ConfigFilePath, chosen_empty ? "" : "kept.cfg");
    EXPECT_TRUE(std::filesystem::is_empty(f.folder.path()));
  }
}

TEST(ConfigFileReaderTest, EdgeCasesOfTheFormat) {
  const std::vector<std::string> kHead = {"$DefFile", "\"QHY.def\"", "$Data"};
  const std::vector<std::string> kMemo = {"$Memo", "\"0\",\"Ito\"", "\"1\",\"note\"", "$End"};
  // Builds a file from the fixed head, which ends with the $Data key, then the records of the
  // case, then its tail. A case can therefore bend one section while the others stay well formed.
  auto file = [&](std::vector<std::string> data, std::vector<std::string> tail) {
    return test_support::Concat({kHead, data, tail});
  };
  struct Case {
    const char* name;
    ScreenId screen;
    std::vector<std::string> lines;
    Values values;
    AuthorMemoTexts author_memo;
    std::vector<ShownBox> boxes;
  };
  // A bad record shows the group/item box and ends $Data, and the next line must then be a key. If
  // the bad record is the last one, $Memo follows and is read as usual; if another record follows,
  // the format box comes too and the memo stays empty. A record with four fields still stores its
  // first three, so "1","2","a","b" leaves a at 1/2. Group and item are rounded half to even: 1.5
  // and 2.5 both give 2. The unknown model ends the read with no box, and a value of blanks leaves
  // nothing in the image.
  const Case cases[] = {
      {"leading zeros", ScreenId::QyConfig, file({"\"01\",\"05\",\"x\""}, kMemo), {{1, 5, "x"}}, {"Ito", "note"}, {}},
      {"1.5 and 2.5 round to the even 2",
       ScreenId::QyConfig,
       file({"\"1.5\",\"2.5\",\"x\""}, kMemo),
       {{2, 2, "x"}},
       {"Ito", "note"},
       {}},
      {"four fields in the last record",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\",\"b\""}, kMemo),
       {{1, 2, "a"}},
       {"Ito", "note"},
       {CfgGroupItemBox()}},
      {"four fields before another record",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\",\"b\"", "\"1\",\"3\",\"c\""}, kMemo),
       {{1, 2, "a"}},
       {},
       {CfgGroupItemBox(), CfgFormatBox()}},
      {"a blank line in $Data",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\"", "", "\"1\",\"3\",\"c\""}, kMemo),
       {{1, 2, "a"}},
       {},
       {CfgGroupItemBox(), CfgFormatBox()}},
      {"an unknown key on the very last line after a section is not looked at",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\""}, {"$Junk"}),
       {{1, 2, "a"}},
       {},
       {}},
      {"no $End",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\""}, {"$Memo", "\"0\",\"Ito\"", "\"1\",\"note\""}),
       {{1, 2, "a"}},
       {"Ito", "note"},
       {}},
      {"a key of another screen",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\""}, test_support::Concat({{"$Table", "\"5\",\"0\",\"10\""}, kMemo})),
       {{1, 2, "a"}},
       {},
       {CfgFormatBox()}},
      {"an unknown model",
       ScreenId::QyConfig,
       {"$DefFile", "\"nothere.def\"", "$Data", "\"1\",\"2\",\"a\"", "$Memo", "\"0\",\"Ito\"", "$End"},
       {},
       {},
       {}},
      {"a group outside the image",
       ScreenId::QyConfig,
       file({"\"4\",\"0\",\"x\"", "\"1\",\"1\",\"y\""}, kMemo),
       {},
       {},
       {CfgGroupItemBox(), CfgFormatBox()}},
      {"groups 2 and 3 outside a two-group image",
       ScreenId::QyConfig_V3,
       file({"\"1\",\"1\",\"y\"", "\"2\",\"0\",\"x\""}, {"$End"}),
       {{1, 1, "y"}},
       {},
       {CfgGroupItemBox()}},
      {"an item outside 0 to 99",
       ScreenId::QyConfig,
       file({"\"1\",\"100\",\"x\""}, {"$End"}),
       {},
       {},
       {CfgGroupItemBox()}},
      {"no key line at all", ScreenId::QyConfig, {"QHY.def", "\"1\",\"2\",\"a\""}, {}, {}, {CfgFormatBox()}},
      {"free lines before the first key and a value of blanks",
       ScreenId::QyConfig,
       test_support::Concat({{"VIRDAL", ""}, file({"\"1\",\"2\",\"   \"", "\"1\",\"3\",\"x\""}, kMemo)}),
       {{1, 3, "x"}},
       {"Ito", "note"},
       {}},
      {"text after $End is never read",
       ScreenId::QyConfig,
       test_support::Concat({file({"\"1\",\"2\",\"a\""}, {"$End", "$Data", "\"1\",\"3\",\"b\""})}),
       {{1, 2, "a"}},
       {},
       {}},
      {"a line that is no key where a key is due",
       ScreenId::QyConfig,
       file({"\"1\",\"2\",\"a\""}, test_support::Concat({{"$Junk"}, kMemo})),
       {{1, 2, "a"}},
       {},
       {CfgFormatBox()}},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    // The stale name, value and texts are planted so that an empty expectation proves the reader
    // cleared them, and did not merely find them empty.
    f.def_file_name = "before.def";
    f.image.SetValue(0, 0, "stale");
    f.author_memo = {"stale", "stale"};
    f.OpenLines(c.lines);
    EXPECT_EQ(ImageValues(f.image), c.values) << c.name;
    EXPECT_EQ(f.author_memo, c.author_memo) << c.name;
    EXPECT_EQ(f.Boxes(), c.boxes) << c.name;
    // None of these files runs a screen callback; the next test has the one case where the reader
    // calls ModelListClick.
    EXPECT_TRUE(f.calls.empty()) << c.name;
  }
}

TEST(ConfigFileReaderTest, TheDefinitionNameSetsTheListRowAndOnlyAListedOneSetsTheModel) {
  struct Case {
    const char* name;
    ScreenId screen;
    std::vector<std::string> lines;
    std::string def_file_name;
    int saved_list_index;
    Values values;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> kRest = {"$Data", "\"1\",\"2\",\"a\"", "$End"};
  // On the QyConfig screen QHY.def is row 1, G8YT2.def row 3 and G8YR2.def row 4. Row 0 is set
  // both for a name the list lacks and for the one-definition screen's own file, and only the
  // latter goes on to read the data. On that screen the listed QHY.def does set the name and row
  // 1, yet the read stops before $Data and the image stays empty.
  const Case cases[] = {
      {"a listed model",
       ScreenId::QyConfig,
       test_support::Concat({{"$DefFile", "\"G8YR2.def\""}, kRest}),
       "G8YR2.def",
       4,
       {{1, 2, "a"}},
       {}},
      {"the last of two name lines counts",
       ScreenId::QyConfig,
       test_support::Concat({{"$DefFile", "\"QHY.def\"", "\"G8YT2.def\""}, kRest}),
       "G8YT2.def",
       3,
       {{1, 2, "a"}},
       {}},
      {"a model the list lacks stops the read and keeps the model",
       ScreenId::g8QyConfig,
       test_support::Concat({{"$DefFile", "\"G8XX.def\""}, kRest}),
       "before.def",
       0,
       {},
       {}},
      {"no $DefFile section leaves both", ScreenId::QyConfig, kRest, "before.def", 99, {{1, 2, "a"}}, {}},
      {"one-definition screen: its own file runs the click and reads on",
       ScreenId::UnivConfig,
       test_support::Concat({{"$DefFile", "\"Univ.def\""}, kRest}),
       "before.def",
       0,
       {{1, 2, "a"}},
       {"ModelListClick"}},
      {"one-definition screen: a listed model's file stops the read",
       ScreenId::UnivConfig,
       test_support::Concat({{"$DefFile", "\"QHY.def\""}, kRest}),
       "QHY.def",
       1,
       {},
       {}},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    f.def_file_name = "before.def";
    // 99 is none of the rows expected after a $DefFile section, so finding it afterwards means
    // that the reader never set the index.
    f.app.globals().SavedListIndex = 99;
    f.OpenLines(c.lines);
    EXPECT_EQ(f.def_file_name, c.def_file_name) << c.name;
    EXPECT_EQ(f.app.globals().SavedListIndex, c.saved_list_index) << c.name;
    EXPECT_EQ(ImageValues(f.image), c.values) << c.name;
    EXPECT_EQ(f.calls, c.calls) << c.name;
    // Even the files that stop the read show no box here; the caller sees only the name, the row
    // and the missing values.
    EXPECT_TRUE(f.Boxes().empty()) << c.name;
  }
}

TEST(ConfigFileReaderTest, AFileThatCannotBeOpenedIsReportedAsNotFoundAndLeavesTheImageCleared) {
  ConfigFileFixture f(ScreenId::QyConfig);
  // The old value must go even though no file can be read: clearing does not depend on the open
  // succeeding.
  f.image.SetValue(1, 1, "stale");
  f.Open(f.Path("gone.cfg"));
  EXPECT_TRUE(ImageValues(f.image).empty());
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{BoxOf(MsgFileNotFound)}));
}

TEST(ConfigFileReaderTest, AuthorAndMemoWithCommasAndDollarLinesComeBackAsWritten) {
  ConfigFileFixture f(ScreenId::g2UnivConfig);
  f.def_file_name = "KUH.def";
  // The memo is written with its line breaks as they are, so its lines look like file lines to the
  // reader. Commas must not split them into records, and "$100 budget" or "$Tabl, e" must not end
  // the memo, because only a known key does.
  f.author_memo = {"Sato, Taro", "range 0, 100\r\n$100 budget\r\n$Tabl, e\r\nend"};
  ASSERT_TRUE(f.Save(f.Path("memo.cfg")));
  EXPECT_EQ(FileBytes(f.Path("memo.cfg")),
            "$DefFile\r\n\"KUH.def\"\r\n$Data\r\n$Table\r\n$Memo\r\n\"0\",\"Sato, Taro\"\r\n"
            "\"1\",\"range 0, 100\r\n$100 budget\r\n$Tabl, e\r\nend\"\r\n$End\r\n");
  // This screen's files carry a $Table key even when the table is empty, so the way back also
  // covers an empty section between $Data and $Memo.
  ConfigFileFixture back(ScreenId::g2UnivConfig);
  back.Open(f.Path("memo.cfg"));
  EXPECT_EQ(back.author_memo, f.author_memo);
  EXPECT_TRUE(back.Boxes().empty());
}

TEST(ConfigFileReaderTest, MemoRecordsAndLinesOfFilesThatFollowTheFormat) {
  struct Case {
    const char* name;
    std::vector<std::string> memo_lines;
    AuthorMemoTexts expected;
  };
  // A line that is not a record is added to the memo with a line break in front: "loose" on an
  // empty memo gives "\r\nloose", and "two" after the record M gives "M\r\ntwo". In the last case
  // $Data closes the memo, so the "0" line after it is a data record and the author stays empty.
  const Case cases[] = {
      {"a line without a comma before the records starts a memo line", {"loose", "\"0\",\"A\""}, {"A", "\r\nloose"}},
      {"the memo record replaces what the memo held", {"loose", "\"1\",\"M\"", "two"}, {"", "M\r\ntwo"}},
      {"other record numbers are ignored", {"\"7\",\"x\"", "\"0\",\"A\""}, {"A", ""}},
      {"a known key ends the memo", {"\"1\",\"M\"", "$Data", "\"0\",\"1\",\"v\""}, {"", "M"}},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(ScreenId::QyConfig);
    // There is no $DefFile here, so the memo is read without any model having been chosen.
    f.OpenLines(test_support::Concat({{"$Memo"}, c.memo_lines, {"$End"}}));
    EXPECT_EQ(f.author_memo, c.expected) << c.name;
    EXPECT_TRUE(f.Boxes().empty()) << c.name;
  }
}

TEST(SelectModelOfConfigFileTest, SelectsTheFirstRowOfTheNameOrReportsTheModelType) {
  struct Case {
    const char* def_file_name;
    std::vector<int> selected;
    bool message;
  };
  // An empty name selects row 0 without a message. The comparison is case-sensitive: g8yr2.def is
  // not G8YR2.def, so no row is selected and the box is shown.
  const Case cases[] = {{"G8YR2.def", {4}, false}, {"", {0}, false}, {"g8yr2.def", {}, true}};
  for (const Case& c : cases) {
    ConfigFileFixture f(ScreenId::QyConfig);
    std::vector<int> selected;
    // The callback collects the rows, so the comparison also catches a second selection or one
    // made despite the message.
    SelectModelOfConfigFile(f.app.messages(), f.models, c.def_file_name, [&](int row) { selected.push_back(row); });
    EXPECT_EQ(selected, c.selected) << c.def_file_name;
    EXPECT_EQ(f.Boxes(), c.message ? std::vector<ShownBox>{BoxOf(MsgModelTypeVerifyError)} : std::vector<ShownBox>{})
        << c.def_file_name;
  }
}

}  // namespace config_file_test
}  // namespace virdal
