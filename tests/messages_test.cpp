/*
 * Checks the message box routines without a window: a host that records each box and returns a
 * scripted answer is handed to a routine, and the test then reads what was recorded. One table
 * pairs the routines with the style and title their box must have, and several tests walk that
 * table for rules that hold across it, such as encoding, line breaks and the kind of full stop.
 * The remaining tests call single routines for exact texts, for arguments put into the prompt and
 * for the value a question returns. Each host is created inside one test or helper call, so no
 * recorded box carries over to another test.
 */
#include "common/texts/messages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/program_file_messages.h"
#include "common/texts/refusal_messages.h"

namespace virdal {
namespace messages_test {

// Records every box and answers each with the scripted button.
class RecordingMessageBoxHost : public MessageBoxHost {
 public:
  // One recorded call of MsgBox. The strings are copies, so a box stays readable after the routine
  // that built its text has returned.
  struct Box {
    std::string prompt;
    int style;
    std::string title;
  };

  // The answer is fixed for the life of the host, so a routine that showed several boxes would get
  // the same button for each. The default suits tests that look only at the box and drop the
  // result.
  explicit RecordingMessageBoxHost(int answer = MsgAnswer::kOk) : answer_(answer) {}

  // Returns at once instead of waiting for a user, which lets a question run to its end within a
  // test.
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    boxes.push_back({prompt, style, title});
    return answer_;
  }

  // In the order shown, so after two routines ran on one host, index 0 is the first one's box and
  // index 1 the second one's. Nothing clears it.
  std::vector<Box> boxes;

 private:
  // Handed back unchanged and not checked against the style, so a test must choose a button that
  // makes sense for the question it asks.
  int answer_;
};

// Box titles, by code point.
const std::string kTitleDownload = "\uFF80\uFF9E\uFF73\uFF9D\uFF9B\uFF70\uFF84\uFF9E";  // ﾀﾞｳﾝﾛｰﾄﾞ
// The kana here are half-width, and a voicing mark is a code point of its own after its kana: ﾌﾟ
// is FF8C then FF9F, which makes eight code points in this title. A full-width or composed
// spelling looks alike but compares unequal, which the escapes make visible.
const std::string kTitleUpload = "\uFF71\uFF6F\uFF8C\uFF9F\uFF9B\uFF70\uFF84\uFF9E";  // ｱｯﾌﾟﾛｰﾄﾞ
// Mixes full-width kanji with half-width kana, as several titles below do. Both MsgCommError and
// the communication case of MsgDefinitionNotRead must use it.
const std::string kTitleCommTest = "\u901A\u4FE1\uFF83\uFF7D\uFF84";           // 通信ﾃｽﾄ
// Shared by the boxes for blank, invalid, rounded and out-of-range values, but not by the two fine
// adjustment range boxes, which have the titles that follow.
const std::string kTitleCheck = "\u8A2D\u5B9A\u5024\uFF81\uFF6A\uFF6F\uFF78";  // 設定値ﾁｪｯｸ
// Expected both when the zero fine value is out of range and when the definition needed for that
// adjustment was not read.
const std::string kTitleZeroFineCheck =
    "\uFF7E\uFF9E\uFF9B\u5FAE\u8ABF\u6574\u5024\uFF81\uFF6A\uFF6F\uFF78";  // ｾﾞﾛ微調整値ﾁｪｯｸ
// The span counterpart of the title above. Only the words before the shared ending differ, so
// swapping the two in the table is easy to miss by eye.
const std::string kTitleSpanFineCheck =
    "\uFF7D\uFF8A\uFF9F\uFF9D\u5FAE\u8ABF\u6574\u5024\uFF81\uFF6A\uFF6F\uFF78";  // ｽﾊﾟﾝ微調整値ﾁｪｯｸ
// Also the title for program and definition files that cannot be read, not only for a file the
// user opens.
const std::string kTitleOpenFile = "\uFF8C\uFF67\uFF72\uFF99\u3092\u958B\u304F";  // ﾌｧｲﾙを開く
const std::string kTitleSaveFile = "\uFF8C\uFF67\uFF72\uFF99\u306B\u4FDD\u5B58";  // ﾌｧｲﾙに保存
const std::string kTitleLinearizer = "\uFF98\uFF86\uFF71\uFF97\uFF72\uFF7B\uFF9E";  // ﾘﾆｱﾗｲｻﾞ
const std::string kTitleEeprom = "EEPROM";
const std::string kTitleIoCheck = "I/O \uFF81\uFF6A\uFF6F\uFF78";   // I/O ﾁｪｯｸ
const std::string kTitleCjm = "CJM\u4EA4\u63DB";                    // CJM交換
const std::string kTitleModbus = "Modbus\u8A2D\u5B9A\u5909\u66F4";  // Modbus設定変更
// The blank between the two words is the only difference from kTitleTableError. It marks the
// notices of a finished read or write, so tidying it away would merge the two titles and fail the
// tests.
const std::string kTitleTableNotice =
    "\uFF83\uFF70\uFF8C\uFF9E\uFF99 \uFF81\uFF6A\uFF6F\uFF78";  // ﾃｰﾌﾞﾙ ﾁｪｯｸ
// Without the blank: used for the boxes about a blank item or a failed read or write, and for the
// table case of MsgDefinitionNotRead.
const std::string kTitleTableError =
    "\uFF83\uFF70\uFF8C\uFF9E\uFF99\uFF81\uFF6A\uFF6F\uFF78";  // ﾃｰﾌﾞﾙﾁｪｯｸ

// One row of the table below. Its title is copied from the constants above when the table is
// initialized; within one source file that happens in order of definition, so the constants must
// stay above the table, or rows would copy strings not yet constructed.
struct CatalogueEntry {
  // Printed when a check fails, and also the key by which two tests look up their exceptions. A
  // routine listed several times, such as MsgDefinitionNotRead, carries the case in parentheses,
  // so a lookup by the bare routine name would not find those rows.
  const char* name;
  // A plain function pointer, which the lambdas convert to because they capture nothing. Each
  // lambda supplies the routine's extra arguments and drops its result, so routines of different
  // signatures fit in one table.
  void (*show)(MessageBoxHost&);
  // Compared as one whole number with what reaches the host, so a change to any part of the style
  // fails the row.
  int style;
  // Usually fixed by the routine. MsgFileNameUnsavable is given its title by the caller instead,
  // so its row shows that the title passed in arrives unchanged.
  std::string title;
};

// Every routine of the catalogue, arguments as "x", with the style and title its box must have.
const CatalogueEntry kCatalogue[] = {
    {"MsgSelectModel", [](MessageBoxHost& h) { MsgSelectModel(h); }, 48, kTitleUpload},
    {"MsgModelComboVerifyError", [](MessageBoxHost& h) { MsgModelComboVerifyError(h); }, 48,
     kTitleUpload},
    {"MsgModelTypeVerifyError", [](MessageBoxHost& h) { MsgModelTypeVerifyError(h); }, 48,
     kTitleUpload},
    {"AskModelMatches", [](MessageBoxHost& h) { AskModelMatches(h); }, 4, kTitleUpload},
    {"AskStartUpload", [](MessageBoxHost& h) { AskStartUpload(h); }, 1, kTitleUpload},
    {"AskUpload100PointLinearizer", [](MessageBoxHost& h) { AskUpload100PointLinearizer(h); }, 4,
     kTitleUpload},
    {"MsgUploadError", [](MessageBoxHost& h) { MsgUploadError(h); }, 1, kTitleUpload},
    {"MsgUploadComplete", [](MessageBoxHost& h) { MsgUploadComplete(h); }, 0, kTitleUpload},
    {"MsgItemsNotUploaded", [](MessageBoxHost& h) { MsgItemsNotUploaded(h, {"x"}); }, 48, kTitleUpload},
    {"MsgCommError", [](MessageBoxHost& h) { MsgCommError(h); }, 48, kTitleCommTest},
    {"AskStartDownload", [](MessageBoxHost& h) { AskStartDownload(h); }, 1, kTitleDownload},
    {"AskDownload100PointLinearizer", [](MessageBoxHost& h) { AskDownload100PointLinearizer(h); },
     4, kTitleDownload},
    {"MsgProgrammingModeFailed", [](MessageBoxHost& h) { MsgProgrammingModeFailed(h); }, 48,
     kTitleDownload},
    {"MsgMonitorModeFailed", [](MessageBoxHost& h) { MsgMonitorModeFailed(h); }, 48,
     kTitleDownload},
    {"MsgModelMismatch", [](MessageBoxHost& h) { MsgModelMismatch(h); }, 48, kTitleDownload},
    {"MsgItem11Mismatch", [](MessageBoxHost& h) { MsgItem11Mismatch(h, "x"); }, 48, kTitleDownload},
    {"MsgItem11ComboVerifyError", [](MessageBoxHost& h) { MsgItem11ComboVerifyError(h); }, 48,
     kTitleDownload},
    {"MsgItem10NotSettable", [](MessageBoxHost& h) { MsgItem10NotSettable(h); }, 48,
     kTitleDownload},
    {"MsgItem10Mismatch", [](MessageBoxHost& h) { MsgItem10Mismatch(h, "x"); }, 48, kTitleDownload},
    {"MsgItemVerifyError", [](MessageBoxHost& h) { MsgItemVerifyError(h, "x", "x"); }, 48,
     kTitleDownload},
    {"MsgItemDownloadError", [](MessageBoxHost& h) { MsgItemDownloadError(h, "x", "x"); }, 48,
     kTitleDownload},
    {"MsgItemDownloadVerifyError", [](MessageBoxHost& h) { MsgItemDownloadVerifyError(h, "x"); },
     48, kTitleDownload},
    {"MsgDownloadVerifyError", [](MessageBoxHost& h) { MsgDownloadVerifyError(h); }, 48,
     kTitleDownload},
    {"MsgGroupItemWriteError", [](MessageBoxHost& h) { MsgGroupItemWriteError(h, "x", "x"); }, 48,
     kTitleDownload},
    {"MsgLnrVerifyError", [](MessageBoxHost& h) { MsgLnrVerifyError(h); }, 48, kTitleDownload},
    {"MsgLnr16VerifyError", [](MessageBoxHost& h) { MsgLnr16VerifyError(h); }, 48, kTitleDownload},
    {"MsgLinearizerProcessingError", [](MessageBoxHost& h) { MsgLinearizerProcessingError(h); }, 48,
     kTitleDownload},
    {"MsgDownloadComplete", [](MessageBoxHost& h) { MsgDownloadComplete(h); }, 0, kTitleDownload},
    {"MsgItemValueNotSendable", [](MessageBoxHost& h) { MsgItemValueNotSendable(h, "x", "x"); }, 48,
     kTitleDownload},
    {"MsgItemValueHoldsControlCharacter", [](MessageBoxHost& h) { MsgItemValueHoldsControlCharacter(h, "x"); }, 48,
     kTitleDownload},
    {"MsgBlankTextBox", [](MessageBoxHost& h) { MsgBlankTextBox(h); }, 48, kTitleCheck},
    {"MsgInvalidData", [](MessageBoxHost& h) { MsgInvalidData(h); }, 48, kTitleCheck},
    {"MsgCheckComplete", [](MessageBoxHost& h) { MsgCheckComplete(h); }, 0, kTitleCheck},
    {"MsgRoundedTo5ms", [](MessageBoxHost& h) { MsgRoundedTo5ms(h, "x", "x", "x"); }, 48,
     kTitleCheck},
    {"MsgRoundedTo005V", [](MessageBoxHost& h) { MsgRoundedTo005V(h, "x", "x", "x"); }, 48,
     kTitleCheck},
    {"MsgOutputRange", [](MessageBoxHost& h) { MsgOutputRange(h, "x", "x"); }, 48, kTitleCheck},
    {"MsgCountRange", [](MessageBoxHost& h) { MsgCountRange(h, "x", "x"); }, 48, kTitleCheck},
    {"MsgThresholdRange", [](MessageBoxHost& h) { MsgThresholdRange(h, "x", "x"); }, 48,
     kTitleCheck},
    {"MsgZeroFineRange", [](MessageBoxHost& h) { MsgZeroFineRange(h, "x", "x"); }, 48,
     kTitleZeroFineCheck},
    {"MsgSpanFineRange", [](MessageBoxHost& h) { MsgSpanFineRange(h, "x", "x"); }, 48,
     kTitleSpanFineCheck},
    {"MsgFileNotFound", [](MessageBoxHost& h) { MsgFileNotFound(h); }, 48, kTitleOpenFile},
    {"MsgCfgFormatError", [](MessageBoxHost& h) { MsgCfgFormatError(h); }, 48, kTitleOpenFile},
    {"MsgCfgGroupItemFormatError", [](MessageBoxHost& h) { MsgCfgGroupItemFormatError(h); }, 48,
     kTitleOpenFile},
    {"MsgCfgModelNotListed", [](MessageBoxHost& h) { MsgCfgModelNotListed(h, "x"); }, 48, kTitleOpenFile},
    {"MsgCfgFileUnreadable",
     [](MessageBoxHost& h) { MsgCfgFileUnreadable(h, "x", std::make_error_code(std::errc::io_error)); }, 48,
     kTitleOpenFile},
    {"MsgCfgFileNotText", [](MessageBoxHost& h) { MsgCfgFileNotText(h); }, 48, kTitleOpenFile},
    {"MsgDefFormatError", [](MessageBoxHost& h) { MsgDefFormatError(h, "x"); }, 48, kTitleOpenFile},
    {"MsgProgramFileUnreadable",
     [](MessageBoxHost& h) { MsgProgramFileUnreadable(h, "x", std::make_error_code(std::errc::io_error)); }, 48,
     kTitleOpenFile},
    {"MsgProgramFileDamaged", [](MessageBoxHost& h) { MsgProgramFileDamaged(h, "x"); }, 48, kTitleOpenFile},
    {"MsgDefinitionNotRead (UPLOAD)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kUpload); }, 48, kTitleUpload},
    {"MsgDefinitionNotRead (DOWNLOAD)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kDownload); }, 48, kTitleDownload},
    {"MsgDefinitionNotRead (CHECK)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kCheck); }, 48, kTitleCheck},
    {"MsgDefinitionNotRead (SAVE)", [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kSave); },
     48, kTitleSaveFile},
    {"MsgDefinitionNotRead (I/O check)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kIoCheck); }, 48, kTitleIoCheck},
    {"MsgDefinitionNotRead (zero fine adjustment)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kZeroFineAdjust); }, 48,
     kTitleZeroFineCheck},
    {"MsgDefinitionNotRead (span fine adjustment)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kSpanFineAdjust); }, 48,
     kTitleSpanFineCheck},
    {"MsgDefinitionNotRead (communication)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kCommunication); }, 48,
     kTitleCommTest},
    {"MsgDefinitionNotRead (CJM)", [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kCjm); },
     48, kTitleCjm},
    {"MsgDefinitionNotRead (Modbus)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kModbus); }, 48, kTitleModbus},
    {"MsgDefinitionNotRead (table)",
     [](MessageBoxHost& h) { MsgDefinitionNotRead(h, "x", DefinitionNeededBy::kTable); }, 48, kTitleTableError},
    {"MsgSaveComplete", [](MessageBoxHost& h) { MsgSaveComplete(h); }, 0, kTitleSaveFile},
    {"MsgCfgTextUnsavable", [](MessageBoxHost& h) { MsgCfgTextUnsavable(h, "x", UnsavableText::kComma); }, 48,
     kTitleSaveFile},
    {"MsgCfgCharacterUnsavable", [](MessageBoxHost& h) { MsgCfgCharacterUnsavable(h, "x", "x"); }, 48,
     kTitleSaveFile},
    {"AskSaveChangesBox", [](MessageBoxHost& h) { AskSaveChangesBox(h); }, 35, kTitleSaveFile},
    {"AskModifyPreviousCell", [](MessageBoxHost& h) { AskModifyPreviousCell(h); }, 4,
     kTitleLinearizer},
    {"MsgLinearizerFileNotFound", [](MessageBoxHost& h) { MsgLinearizerFileNotFound(h); }, 48,
     kTitleLinearizer},
    {"MsgEepromItemInvalid", [](MessageBoxHost& h) { MsgEepromItemInvalid(h, "x"); }, 48,
     kTitleEeprom},
    {"MsgEepromWriteError", [](MessageBoxHost& h) { MsgEepromWriteError(h); }, 48, kTitleEeprom},
    {"MsgSensorTableFileMissing", [](MessageBoxHost& h) { MsgSensorTableFileMissing(h, "x", "x"); }, 48,
     kTitleEeprom},
    {"MsgBadInputTypeNumber", [](MessageBoxHost& h) { MsgBadInputTypeNumber(h); }, 48,
     kTitleEeprom},
    {"MsgBadOutputTypeNumber", [](MessageBoxHost& h) { MsgBadOutputTypeNumber(h); }, 48,
     kTitleEeprom},
    {"MsgEepromAccessModeError", [](MessageBoxHost& h) { MsgEepromAccessModeError(h); }, 48,
     kTitleEeprom},
    {"MsgAdcInputTypeUnreadable", [](MessageBoxHost& h) { MsgAdcInputTypeUnreadable(h); }, 48,
     kTitleEeprom},
    {"MsgModeChangeFailed", [](MessageBoxHost& h) { MsgModeChangeFailed(h); }, 48, kTitleIoCheck},
    {"AskChangeCjm", [](MessageBoxHost& h) { AskChangeCjm(h); }, 308, kTitleCjm},
    {"MsgCjmBlankItem", [](MessageBoxHost& h) { MsgCjmBlankItem(h); }, 48, kTitleCjm},
    {"MsgCjmChanged", [](MessageBoxHost& h) { MsgCjmChanged(h); }, 0, kTitleCjm},
    {"MsgCjmDefaulted", [](MessageBoxHost& h) { MsgCjmDefaulted(h); }, 0, kTitleCjm},
    {"MsgModbusProtocolChanged", [](MessageBoxHost& h) { MsgModbusProtocolChanged(h); }, 0,
     kTitleModbus},
    {"MsgTableRead", [](MessageBoxHost& h) { MsgTableRead(h); }, 0, kTitleTableNotice},
    {"MsgTableWritten", [](MessageBoxHost& h) { MsgTableWritten(h); }, 0, kTitleTableNotice},
    {"MsgTableBlankItem", [](MessageBoxHost& h) { MsgTableBlankItem(h); }, 48, kTitleTableError},
    {"MsgTableWriteFailed", [](MessageBoxHost& h) { MsgTableWriteFailed(h); }, 48,
     kTitleTableError},
    {"MsgTableReadFailed", [](MessageBoxHost& h) { MsgTableReadFailed(h); }, 48, kTitleTableError},
    {"MsgTableReadWriteError", [](MessageBoxHost& h) { MsgTableReadWriteError(h); }, 48,
     kTitleTableError},
    {"MsgFileNameUnsavable", [](MessageBoxHost& h) { MsgFileNameUnsavable(h, kTitleSaveFile); }, 48, kTitleSaveFile},
};

// Runs one routine against a fresh host and hands back a copy of its box, since the host ends with
// the call. Showing no box or more than one is recorded as a failure under the caller's trace.
RecordingMessageBoxHost::Box ShowOnce(void (*show)(MessageBoxHost&)) {
  RecordingMessageBoxHost host;
  show(host);
  EXPECT_EQ(host.boxes.size(), 1u);
  // The check above does not stop the function, and ASSERT_EQ could not be used in one that
  // returns a value. Without this test for empty, front() on an empty vector would be undefined;
  // the blank box returned instead lets the caller go on to the next row.
  return host.boxes.empty() ? RecordingMessageBoxHost::Box{} : host.boxes.front();
}

// Splits a prompt at each LF followed by CR, the reverse of the usual CR LF. "A\n\rB" gives "A"
// and "B"; a text without a break comes back as one line, and an empty text as one empty line. The
// result is therefore never empty, and callers may use front() on it.
std::vector<std::string> SplitAtLfCr(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // The loop body moves start past the break before the next search uses it. In "A\n\rB" the break
  // is found at 1, start becomes 3, and the second search finds nothing.
  for (auto brk = text.find("\n\r"); brk != std::string::npos; brk = text.find("\n\r", start)) {
    lines.push_back(text.substr(start, brk - start));
    start = brk + 2;
  }
  // The text after the last break is kept even when it is empty, so a prompt that ends with a
  // break shows up as an extra empty line.
  lines.push_back(text.substr(start));
  return lines;
}

// The checks do not stop at the first failure, so one run reports every row that is wrong, each
// under its name.
TEST(MessageCatalogue, EachRoutineShowsOneBoxWithItsStyleAndTitle) {
  for (const auto& entry : kCatalogue) {
    SCOPED_TRACE(entry.name);
    const auto box = ShowOnce(entry.show);
    EXPECT_FALSE(box.prompt.empty());
    EXPECT_EQ(box.style, entry.style);
    EXPECT_EQ(box.title, entry.title);
  }
}

// The texts are UTF-8 here and must come back byte for byte after a trip through code page 932. A
// prompt reworded with a character that the code page lacks is caught here. The inserted arguments
// are plain "x", so the test speaks for the fixed wording.
TEST(MessageCatalogue, EveryPromptAndTitleSurvivesCp932RoundTrip) {
  for (const auto& entry : kCatalogue) {
    SCOPED_TRACE(entry.name);
    const auto box = ShowOnce(entry.show);
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(box.prompt)), box.prompt);
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(box.title)), box.title);
  }
}

TEST(MessageCatalogue, LinesAreJoinedWithLfThenCrOnly) {
  // Line counts for the prompts that have a break; a row whose name is not a key must have a
  // single line. Giving a message a second line means adding it here under the exact name it has
  // in the table.
  const std::map<std::string, std::size_t> multi_line = {
      {"MsgCommError", 3},      {"MsgItem11Mismatch", 2},  {"MsgItem10NotSettable", 2},
      {"MsgItem10Mismatch", 2}, {"MsgItemVerifyError", 2}, {"MsgRoundedTo5ms", 2},
      {"MsgRoundedTo005V", 2},  {"AskChangeCjm", 2},     {"MsgSensorTableFileMissing", 2},
      {"MsgItemsNotUploaded", 2}, {"MsgCfgFileUnreadable", 2}, {"MsgDefFormatError", 2},
      {"MsgProgramFileUnreadable", 2}, {"MsgProgramFileDamaged", 2},
  };
  for (const auto& entry : kCatalogue) {
    SCOPED_TRACE(entry.name);
    const auto lines = SplitAtLfCr(ShowOnce(entry.show).prompt);
    const auto found = multi_line.find(entry.name);
    // The expected count is 1 without a key, otherwise the mapped value: MsgCommError, for
    // example, must split into 3 lines.
    EXPECT_EQ(lines.size(), found == multi_line.end() ? 1u : found->second);
    for (const auto& line : lines) {
      // Needed beside the count: "A\r\nB" is not split, so it would pass as a single line, and
      // only the leftover CR and LF give it away.
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
      // Catches a prompt that starts or ends with a break, or has two in a row, where the split
      // leaves an empty line.
      EXPECT_FALSE(line.empty());
    }
  }
}

// The first line refers to both checks at once as ①・②, and the two lines after it must each open
// with the digit they explain, in that order. Renumbering one place without the other fails here.
TEST(MessageCatalogue, CommErrorNamesTheTwoChecksByCircledDigits) {
  RecordingMessageBoxHost host;
  MsgCommError(host);
  const auto lines = SplitAtLfCr(host.boxes.at(0).prompt);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\u2460\u30FB\u2461"), std::string::npos);  // circled 1, dot, circled 2
  // rfind with position 0 can match only at the very start, so this asks whether the line begins
  // with the digit, not whether it holds it somewhere.
  EXPECT_EQ(lines[1].rfind("\u2460", 0), 0u);
  EXPECT_EQ(lines[2].rfind("\u2461", 0), 0u);
}

// Both directions are checked: the named prompts must have the half-width stop at the end of their
// first line, and the others must not have it anywhere. In MsgRoundedTo5ms it stands right before
// the break, ahead of the "17msec" line.
TEST(MessageCatalogue, HalfWidthFullStopEndsTheFirstSentenceOfThreeMessagesOnly) {
  const std::string half_width_stop = "\uFF61";
  const std::set<std::string> with_half_width_stop = {"MsgEepromItemInvalid", "MsgRoundedTo5ms",
                                                      "MsgRoundedTo005V"};
  for (const auto& entry : kCatalogue) {
    SCOPED_TRACE(entry.name);
    const auto prompt = ShowOnce(entry.show).prompt;
    const bool expected = with_half_width_stop.count(entry.name) > 0;
    EXPECT_EQ(prompt.find(half_width_stop) != std::string::npos, expected);
    // The check above accepts the stop at any place; this one ties it to the end of the first
    // line. For a prompt without a break the first line is the whole prompt.
    EXPECT_EQ(SplitAtLfCr(prompt).front().ends_with(half_width_stop), expected);
  }
}

// Both routines write to one host, so the boxes are told apart by call order: the notice first,
// the error second.
TEST(MessageCatalogue, TableNoticesAndTableErrorsDifferInTitleOnlyByTheBlank) {
  RecordingMessageBoxHost host;
  MsgTableWritten(host);
  MsgTableWriteFailed(host);
  // Must stop the test on failure, since both elements are read by index right after it.
  ASSERT_EQ(host.boxes.size(), 2u);
  const std::string notice_title = host.boxes[0].title;
  const std::string error_title = host.boxes[1].title;
  // Spelled out instead of taken from kTitleTableNotice, so the exact text with its blank is
  // pinned here independently of that constant.
  EXPECT_EQ(notice_title, "\uFF83\uFF70\uFF8C\uFF9E\uFF99 \uFF81\uFF6A\uFF6F\uFF78");
  std::string notice_without_blank = notice_title;
  // Removes each ASCII blank from a copy. What remains must equal the error title, which proves
  // that the blank is the whole difference.
  std::erase(notice_without_blank, ' ');
  EXPECT_EQ(notice_without_blank, error_title);
}

// The two prompts are compared with each other, not with a fixed text, so the wording may change
// as long as it changes in both routines.
TEST(MessageCatalogue, CjmAndTableBlankItemShareTheTextUnderTheirOwnTitles) {
  RecordingMessageBoxHost host;
  MsgCjmBlankItem(host);
  MsgTableBlankItem(host);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].prompt, host.boxes[1].prompt);
  EXPECT_NE(host.boxes[0].title, host.boxes[1].title);
}

// FF11 is the full-width digit one. An ASCII "1" in its place would fail, although it looks much
// the same on screen.
TEST(MessageCatalogue, PreviousCellQuestionStartsWithFullWidthOne) {
  RecordingMessageBoxHost host;
  AskModifyPreviousCell(host);
  EXPECT_EQ(host.boxes.at(0).prompt.rfind("\uFF11", 0), 0u);
}

// Compares whole prompts, so the fixed words around the arguments are pinned too. The arguments
// must go in untouched: for MsgOutputRange, " 0 " keeps both its blanks, and an empty upper limit
// leaves nothing in front of its percent sign.
TEST(MessageCatalogue, ArgumentsAreInsertedAsGiven) {
  // The lambda carries the arguments, and expected is the full prompt with its LF CR breaks.
  struct Assembled {
    void (*show)(MessageBoxHost&);
    std::string expected;
  };
  const Assembled cases[] = {
      {[](MessageBoxHost& h) { MsgGroupItemWriteError(h, "01", "34"); },
       "Group=01, Item=34\u3067 \uFF83\uFF9E\uFF70\uFF80\u66F8\u304D\u8FBC\u307F\uFF74\uFF97\uFF70"},
      {[](MessageBoxHost& h) { MsgItemDownloadError(h, "Group=01 Item=10", "NG"); },
       "Group=01 Item=10\u3067 \uFF80\uFF9E\uFF73\uFF9D\uFF9B\uFF70\uFF84\uFF9E\uFF74\uFF97\uFF70 : NG"},
      {[](MessageBoxHost& h) { MsgOutputRange(h, "-15", "115"); },
       "\u51FA\u529B\u8A2D\u5B9A\u5024\u306F\u3001-15% \u304B\u3089 115% \u306E\u7BC4\u56F2\u3067"
       "\u3059\u3002"},
      {[](MessageBoxHost& h) { MsgOutputRange(h, " 0 ", ""); },
       "\u51FA\u529B\u8A2D\u5B9A\u5024\u306F\u3001 0 % \u304B\u3089 % \u306E\u7BC4\u56F2\u3067"
       "\u3059\u3002"},
      {[](MessageBoxHost& h) { MsgCfgModelNotListed(h, "ZZ99.def"); },
       "cfgﾌｧｲﾙの機種(ZZ99.def)が機種ﾘｽﾄにありません。このﾌｧｲﾙは使えません。"},
      {[](MessageBoxHost& h) {
         // The path holds Japanese characters and must appear unaltered. The error code does not
         // appear as a number or as the library's own message, but as a Japanese sentence on the
         // second line.
         MsgCfgFileUnreadable(h, "/data/設定.cfg", std::make_error_code(std::errc::permission_denied));
       },
       "ファイル /data/設定.cfg を読み込めませんでした。\n\r読み取りが許可されていません。"},
      {[](MessageBoxHost& h) { MsgCfgFileUnreadable(h, "/data/a.cfg", std::make_error_code(std::errc::io_error)); },
       "ファイル /data/a.cfg を読み込めませんでした。\n\rディスクの読み書きでエラーが発生しました。"},
      {[](MessageBoxHost& h) {
         // A missing file gets its own sentence, different from the one for a file that may not be
         // read.
         MsgProgramFileUnreadable(h, "/opt/v/system/Qy_1/QHY.def",
                                  std::make_error_code(std::errc::no_such_file_or_directory));
       },
       "ファイル /opt/v/system/Qy_1/QHY.def を読み込めませんでした。\n\rファイルが見つかりません。"},
      {[](MessageBoxHost& h) {
         // The same error code as in the cfg case above must give the same second line, so the two
         // routines have to agree on how they word an error.
         MsgProgramFileUnreadable(h, "/opt/v/system/MdlVEDIFx.jpn", std::make_error_code(std::errc::permission_denied));
       },
       "ファイル /opt/v/system/MdlVEDIFx.jpn を読み込めませんでした。\n\r読み取りが許可されていません。"},
      {[](MessageBoxHost& h) { MsgProgramFileDamaged(h, "/opt/v/system/Qy_1/QHY.def"); },
       "ファイル /opt/v/system/Qy_1/QHY.def を読み込めませんでした。\n\rファイルが壊れています。"},
      {[](MessageBoxHost& h) { MsgDefFormatError(h, "/opt/v/system/Qy_1/QHY.def"); },
       "ファイル /opt/v/system/Qy_1/QHY.def を読み込めませんでした。\n\r"
       "defﾌｧｲﾙのﾌｫｰﾏｯﾄｴﾗｰです。ﾌﾟﾛｸﾞﾗﾑを再ｲﾝｽﾄｰﾙしてください。"},
      {[](MessageBoxHost& h) { MsgDefinitionNotRead(h, "QHY.def", DefinitionNeededBy::kDownload); },
       "機種の定義ﾌｧｲﾙ(QHY.def)を読み込めなかったため、この操作はできません。"},
      {[](MessageBoxHost& h) { MsgRoundedTo5ms(h, "12", "17", "15"); },
       "Item12 \u306E\u5024\u306F\u30015msec\u5358\u4F4D\u306B\u5207\u308A\u6368\u3066\u307E\u3057"
       "\u305F\uFF61\n\r17msec -----> 15msec"},
  };
  for (const auto& [show, expected] : cases) {
    EXPECT_EQ(ShowOnce(show).prompt, expected);
  }
}

// These routines pass the host's answer through as a number, and the caller has to compare it with
// the MsgAnswer values. Yes, No and Cancel are all tried for the save question, so an
// implementation that folds two of them together would fail.
TEST(MessageCatalogue, AnswerCodeQuestionsReturnTheButtonPressed) {
  struct AnswerCase {
    const char* name;
    // The pointer type is part of the test: a routine changed to return bool would no longer
    // compile in this table.
    int (*ask)(MessageBoxHost&);
    int pressed;
  };
  const AnswerCase cases[] = {
      {"AskSaveChangesBox", &AskSaveChangesBox, MsgAnswer::kYes},
      {"AskSaveChangesBox", &AskSaveChangesBox, MsgAnswer::kNo},
      {"AskSaveChangesBox", &AskSaveChangesBox, MsgAnswer::kCancel},
      {"AskStartDownload", &AskStartDownload, MsgAnswer::kOk},
      {"AskStartDownload", &AskStartDownload, MsgAnswer::kCancel},
      {"AskChangeCjm", &AskChangeCjm, MsgAnswer::kNo},
      {"AskModifyPreviousCell", &AskModifyPreviousCell, MsgAnswer::kYes},
      {"AskUpload100PointLinearizer", &AskUpload100PointLinearizer, MsgAnswer::kNo},
      {"AskDownload100PointLinearizer", &AskDownload100PointLinearizer, MsgAnswer::kYes},
  };
  for (const auto& [name, ask, pressed] : cases) {
    SCOPED_TRACE(name);
    // A new host for each case, because its answer cannot be changed once it is constructed.
    RecordingMessageBoxHost host(pressed);
    EXPECT_EQ(ask(host), pressed);
  }
}

// Here the routine has already turned the button into a decision. Each question is tried with both
// an accepting and a declining button, so one that returned a constant would fail in one of its
// two rows.
TEST(MessageCatalogue, BooleanQuestionsAreTrueOnlyForOkOrYes) {
  struct BooleanCase {
    const char* name;
    // Returning bool sets these apart from the questions in the test above. MsgUploadError belongs
    // here in spite of its Msg prefix: it reports whether OK was pressed, so its result carries
    // meaning.
    bool (*ask)(MessageBoxHost&);
    int pressed;
    bool expected;
  };
  const BooleanCase cases[] = {
      {"AskStartUpload", &AskStartUpload, MsgAnswer::kOk, true},
      {"AskStartUpload", &AskStartUpload, MsgAnswer::kCancel, false},
      {"AskModelMatches", &AskModelMatches, MsgAnswer::kYes, true},
      {"AskModelMatches", &AskModelMatches, MsgAnswer::kNo, false},
      {"MsgUploadError", &MsgUploadError, MsgAnswer::kOk, true},
      {"MsgUploadError", &MsgUploadError, MsgAnswer::kCancel, false},
  };
  for (const auto& [name, ask, pressed, expected] : cases) {
    SCOPED_TRACE(name);
    RecordingMessageBoxHost host(pressed);
    // For MsgUploadError, kOk must give true and kCancel false. A routine that merely converted
    // the answer to bool would return true for any nonzero button.
    EXPECT_EQ(ask(host), expected);
  }
}

}  // namespace messages_test
}  // namespace virdal
