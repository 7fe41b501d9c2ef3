#include "common/texts/captions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/file_filters.h"

namespace virdal {
namespace captions_test {

// The text is a plain function pointer, so the table can hold catalogue functions directly. A
// lambda without captures converts to the same type, which is how LinearizerTabHint, which needs a
// mode, gets its two entries.
struct NamedText {
  const char* name;
  std::string (*text)();
};

// Every fixed text this catalogue hands out without arguments.
const NamedText kEveryFixedText[] = {
    {"TextFile", &TextFile},
    {"TextInput", &TextInput},
    {"TextOutput", &TextOutput},
    {"TextOutput1", &TextOutput1},
    {"TextOutput2", &TextOutput2},
    {"TextLinearizer", &TextLinearizer},
    {"TextTcTable", &TextTcTable},
    {"TextRtdTable", &TextRtdTable},
    {"TextFilter", &TextFilter},
    {"TextAlarm", &TextAlarm},
    {"TextCjm", &TextCjm},
    {"TextDipSwitch", &TextDipSwitch},
    {"TextModbus", &TextModbus},
    {"TextPort", &TextPort},
    {"TextIoCheck", &TextIoCheck},
    {"TextModel", &TextModel},
    {"TextAuthor", &TextAuthor},
    {"TextDirectory", &TextDirectory},
    {"TextFileName", &TextFileName},
    {"TextNotes", &TextNotes},
    {"TextUpload", &TextUpload},
    {"TextDownload", &TextDownload},
    {"TextOpen", &TextOpen},
    {"TextSave", &TextSave},
    {"TextCheck", &TextCheck},
    {"TextNew", &TextNew},
    {"TextExit", &TextExit},
    {"TextRow", &TextRow},
    {"TextColumn", &TextColumn},
    {"TextContent", &TextContent},
    {"TextOpenCsv", &TextOpenCsv},
    {"TextSaveCsv", &TextSaveCsv},
    {"TextModify", &TextModify},
    {"TextCancel", &TextCancel},
    {"TextModificationOfValue", &TextModificationOfValue},
    {"TextChangeCjm", &TextChangeCjm},
    {"TextCheckShort", &TextCheckShort},
    {"TextWriteIn", &TextWriteIn},
    {"TextReadOut", &TextReadOut},
    {"TextSystemResetWait", &TextSystemResetWait},
    {"TextSystemReset", &TextSystemReset},
    {"TextTablePitch", &TextTablePitch},
    {"TextTableMinTemp", &TextTableMinTemp},
    {"TextTableSize", &TextTableSize},
    {"TextRange", &TextRange},
    {"TextDefault", &TextDefault},
    {"TextZeroCorrection", &TextZeroCorrection},
    {"TextSpanCorrection", &TextSpanCorrection},
    {"TextLineResistance", &TextLineResistance},
    {"TextZeroPositionCal", &TextZeroPositionCal},
    {"TextFullPositionCal", &TextFullPositionCal},
    {"TextExecute", &TextExecute},
    {"TextReset", &TextReset},
    {"TextCalibrationReset", &TextCalibrationReset},
    {"TextTransmitting", &TextTransmitting},
    {"TextSetting", &TextSetting},
    {"TextMonitor", &TextMonitor},
    {"TextOutput1Monitor", &TextOutput1Monitor},
    {"TextOutput2Monitor", &TextOutput2Monitor},
    {"TextPleaseWait", &TextPleaseWait},
    {"TextZeroSpanAdjust", &TextZeroSpanAdjust},
    {"TextFirstOutput", &TextFirstOutput},
    {"TextSecondOutput", &TextSecondOutput},
    {"TextZeroFineAdjust", &TextZeroFineAdjust},
    {"TextSpanFineAdjust", &TextSpanFineAdjust},
    {"TextDetailSettings", &TextDetailSettings},
    {"TextClose", &TextClose},
    {"TextInputFrequency", &TextInputFrequency},
    {"TextMaximum", &TextMaximum},
    {"TextMinValue", &TextMinValue},
    {"TextWith", &TextWith},
    {"TextWithout", &TextWithout},
    {"TextUpperLimit", &TextUpperLimit},
    {"TextLowerLimit", &TextLowerLimit},
    {"TextCannotEndDuringDownload", &TextCannotEndDuringDownload},
    {"TextCjmPrompt", &TextCjmPrompt},
    {"FilterCsvFiles", &FilterCsvFiles},
    {"FilterCfgFiles", &FilterCfgFiles},
    {"FilterOpenFiles", &FilterOpenFiles},
    {"LinearizerTabHint(T)", [] { return LinearizerTabHint("T"); }},
    {"LinearizerTabHint(R)", [] { return LinearizerTabHint("R"); }},
};

// Cuts at each bar and keeps empty pieces: "a|b" gives "a" and "b", while "a|b|" gives "a", "b"
// and "". The closing bar of a filter therefore shows up as an extra empty item.
std::vector<std::string> SplitAtBars(const std::string& filter) {
  std::vector<std::string> items;
  std::string::size_type start = 0;
  for (auto bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
    items.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  // The rest after the last bar is added even when it is empty; a string without a bar comes back
  // as one item.
  items.push_back(filter.substr(start));
  return items;
}

TEST(CaptionTexts, EveryTextSurvivesCp932RoundTrip) {
  for (const auto& [name, text] : kEveryFixedText) {
    SCOPED_TRACE(name);
    const std::string shown = text();
    EXPECT_FALSE(shown.empty());
    // A character that CP932 cannot hold would not come back as itself, so this comparison finds
    // texts that the code page would damage.
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(shown)), shown);
  }
}

// Both widths occur in the catalogue, at times within one caption, so a conversion that unified
// them would change the texts. The cases also pin where an ASCII blank stands and where there is
// none.
TEST(CaptionTexts, KatakanaKeepTheirWidthCodePointForCodePoint) {
  struct ExpectedText {
    const char* expected;
    std::string (*text)();
  };
  const ExpectedText cases[] = {
      {"\uFF8C\uFF67\uFF72\uFF99", &TextFile},                     // half-width file
      {"\u30D5\u30A1\u30A4\u30EB\u540D", &TextFileName},           // full-width file name
      {"\u30D5\u30A1\u30A4\u30EB\u3092\u958B\u304F", &TextOpen},   // full-width open
      {"\u8A2D\u5B9A\u5024\uFF81\uFF6A\uFF6F\uFF78", &TextCheck},  // kanji, then half-width
      {"I/O \uFF81\uFF6A\uFF6F\uFF78", &TextIoCheck},              // ASCII blank kept
      {"Dip\uFF7D\uFF72\uFF6F\uFF81", &TextDipSwitch},             // no blank
      {"\uFF7C\uFF7D\uFF83\uFF91 \uFF98\uFF7E\uFF6F\uFF84", &TextSystemReset},  // one blank
  };
  for (const auto& [expected, text] : cases) {
    EXPECT_EQ(text(), expected);
  }
}

// The separator is LF followed by CR, the reverse of the usual Windows order. An editor or a
// helper that normalises line ends would break the match.
TEST(CaptionTexts, TwoLineCaptionsJoinWithLfThenCrAndNoTrailingBreak) {
  struct TwoLines {
    std::string (*text)();
    std::string first;
    std::string second;
  };
  const TwoLines cases[] = {
      {&TextSystemResetWait,
       "\uFF7C\uFF7D\uFF83\uFF91\u3092\uFF98\uFF7E\uFF6F\uFF84\u3057\u3066\u3044\u307E\u3059\u3002",
       "\u3057\u3070\u3089\u304F\u304A\u5F85\u3061\u4E0B\u3055\u3044"},
      {&TextCjmPrompt, "\u6E29\u5EA6\u88DC\u6B63\u5024\u3092\u5909\u66F4\u3057\u307E\u3059\u3002",
       "CJM\u306B\u6DFB\u4ED8\u3055\u308C\u3066\u3044\u308B\uFF83\uFF9E\uFF70\uFF80\u3092\u5165\u529B"
       "\u3057\u3066\u304F\u3060\u3055\u3044\u3002"},
  };
  for (const auto& [text, first, second] : cases) {
    // Comparing the whole string also rules out a break after the second line.
    EXPECT_EQ(text(), first + "\n\r" + second);
  }
}

// The mode is compared as a whole and with its case: "T" and "R" give a hint, while "t", "T " and
// "TR" give an empty string.
TEST(CaptionTexts, LinearizerTabHintMatchesModeExactly) {
  const std::string table_tab = "\u300C\uFF98\uFF86\uFF71\uFF97\uFF72\uFF7B\uFF9E\u300D";
  const std::string thermocouple = "\u71B1\u96FB\u5BFE";
  const std::string rtd = "\u6E2C\u6E29\u4F53";
  // A reverse search that may start no later than position 0 is a prefix test: it returns 0 if the
  // text begins with the tab's name and npos otherwise.
  EXPECT_EQ(LinearizerTabHint("T").rfind(table_tab, 0), 0u);
  // The two hints share their beginning, so the word for the sensor is what tells them apart.
  EXPECT_NE(LinearizerTabHint("T").find(thermocouple), std::string::npos);
  EXPECT_EQ(LinearizerTabHint("R").rfind(table_tab, 0), 0u);
  EXPECT_NE(LinearizerTabHint("R").find(rtd), std::string::npos);
  for (const char* other_mode : {"t", "r", "", "N", "T ", " R", "TR"}) {
    SCOPED_TRACE(other_mode);
    EXPECT_EQ(LinearizerTabHint(other_mode), "");
  }
}

TEST(CaptionTexts, PickLanguageKeepsTheFirstColumn) {
  struct Columns {
    int first;
    int second;
  };
  // The pairs rise and fall on purpose: {2, 3} would expose a function that returns the larger
  // value, {3, 2} one that returns the smaller.
  for (const auto& [first, second] : {Columns{7, 8}, Columns{2, 3}, Columns{3, 2}}) {
    EXPECT_EQ(PickLanguage(first, second), first);
  }
}

// The order matters as well as the pairing: each description is followed directly by its pattern,
// and the list ends without a bar, so the split gives exactly six items.
TEST(FileFilters, OpenFilterIsThreeDescriptionPatternPairs) {
  const std::vector<std::string> expected = {
      "\u3059\u3079\u3066\u306E\u30D5\u30A1\u30A4\u30EB (*.*)",
      "*.*",
      "VIRDAL\u3067\u4F5C\u6210\u3055\u308C\u305F\u30C6\u30AD\u30B9\u30C8\u30D5\u30A1\u30A4\u30EB (*.cfg)",
      "*.cfg",
      "\u30D7\u30ED\u30B0\u30E9\u30E0\u7BA1\u7406\u30D5\u30A1\u30A4\u30EB (*.def)",
      "*.def",
  };
  EXPECT_EQ(SplitAtBars(FilterOpenFiles()), expected);
}

// Unlike the open filter, these two end with a bar, which the split turns into a third, empty
// item. Code that joins filters has to know which kind it holds, or it will double or lose a bar.
TEST(FileFilters, CsvAndCfgFiltersEndWithTheirOwnBar) {
  const std::vector<std::string> csv = {
      "\u30AB\u30F3\u30DE\u533A\u5207\u308A\u306E\u30D5\u30A1\u30A4\u30EB (*.csv)", "*.csv", ""};
  EXPECT_EQ(SplitAtBars(FilterCsvFiles()), csv);
  const auto cfg = SplitAtBars(FilterCfgFiles());
  // Stops the test on a wrong count, since the lines below index into the vector.
  ASSERT_EQ(cfg.size(), 3u);
  EXPECT_EQ(cfg[1], "*.cfg");
  EXPECT_EQ(cfg[2], "");
}

// The folder may come with or without a closing slash, and may be the root itself. All three forms
// must give one slash between the parts: "/" leads to "/system/MdlVEDIFx.jpn" and not to a doubled
// slash.
TEST(FileFilters, ModelListLiesInSystemBesideTheProgram) {
  struct PathCase {
    const char* application_folder;
    const char* expected;
  };
  const PathCase cases[] = {
      {"/opt/virdal", "/opt/virdal/system/MdlVEDIFx.jpn"},
      {"/opt/virdal/", "/opt/virdal/system/MdlVEDIFx.jpn"},
      {"/", "/system/MdlVEDIFx.jpn"},
  };
  for (const auto& [application_folder, expected] : cases) {
    SCOPED_TRACE(application_folder);
    EXPECT_EQ(ModelListPath(application_folder).string(), expected);
  }
}

}  // namespace captions_test
}  // namespace virdal
