/*
 * Drives the transfer of a linearizer table kept as device items between a config screen's value
 * image and a simulated device. The 16-point table takes items 60 to 91 of group 01, the 100-point
 * table items 00 to 99 of groups 02 and 03. A transfer test seeds the image or the device's store,
 * runs the transfer, then compares the device's transcript, the boxes shown or the progress bar's
 * values. Downloads write through a callback whose returned echo is checked against the value
 * sent; DownloadLinearizer16 also checks the values and enters programming mode first, which the
 * plain write functions leave to their caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/protocol/reply_code_dialect.h"
#include "common/texts/messages.h"
#include "devsim/linearizer_items.h"
#include "linearizer/linearizer_item_transfer.h"
#include "support/definition_lines.h"
#include "support/family_fixture.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace linearizer_item_transfer_test {

using test_support::BoxOf;
using test_support::FamilyFixture;
using test_support::Transcript;

// A screen whose device holds its linearizer as items, with the values `LnrProgressBar` took.
struct ItemTransfer : FamilyFixture {
  ConfigScreen& screen;
  std::vector<double> bar;

  // The bar hook is set after Show(), so `bar` holds only values set after the screen was built.
  // The hook captures `this`, so a fixture must stay where it was constructed.
  explicit ItemTransfer(ScreenId id) : FamilyFixture(id), screen(Show()) {
    headless.messages.AcceptOkBoxes(true);
    app.forms().OnChanged = [this](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "LnrProgressBar")
        bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
  }

  // The DOWNLOAD's checked write: the item is read first and written only when the read was
  // answered.
  CheckedItemWriter CheckedWrite() {
    // An empty result means no echo, whether the read or the write went unanswered. With both
    // answered the device hears five commands for an item, for example G01, I60, G01, I60, D1.5.
    // The callback uses the fixture through `this` and must not outlive it.
    return [this](const std::string& group, const std::string& item, const std::string& value) {
      ReplyCodeDialect dialect(app.link(), app.globals());
      if (dialect.ReadItemRetry(3, group, item).empty()) return std::string();
      return dialect.WriteItemRetry(3, group, item, value);
    };
  }
  std::vector<ShownBox> Boxes() { return headless.messages.Log(); }
};

// In the first case the label "DX(01):" and the two blanks are cut off, leaving "12.50". Silence
// and "CNG" make the read return false, while a bare label and "CNU" also store an empty value but
// count as answered.
TEST(LinearizerItemTransferTest, AReadTakesTheValueAfterTheLabelAndGoesOnPastAnItemWithoutOne) {
  const struct {
    const char* name;
    const char* answer;  // nullptr: silence
    std::string stored;
    bool every_answered;
  } cases[] = {
      {"label, blanks and value", "DX(01):  12.50", "12.50", true},
      {"exactly the label", "DX(01):", "", true},
      {"no answer", nullptr, "", false},
      {"refused", "CNG", "", false},
      {"no such item", "CNU", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemTransfer f(ScreenId::QyConfig_V3);
    f.personality->store().SetValue("01", "61", "7.25");
    // Arrival 0 applies the answer or the silence to each arrival of "I60", so a repeated attempt
    // cannot fetch the real value.
    if (c.answer)
      f.personality->AnswerInstead("I60", 0, c.answer);
    else
      f.device.InjectFault("I60", 0, devsim::Silence());

    EXPECT_EQ(ReadLinearizer16(f.screen), c.every_answered);

    EXPECT_EQ(f.screen.Image.Value(1, 60), c.stored);
    EXPECT_EQ(f.screen.Image.Value(1, 61), "7.25") << "the read goes on";
    // Each of the 32 items moves the bar by 100 / 32 = 3.125. The size is asserted first because
    // front() and back() are undefined on an empty vector.
    ASSERT_EQ(f.bar.size(), 32u);
    EXPECT_EQ(f.bar.front(), 3.125);
    EXPECT_EQ(f.bar.back(), 100);
    EXPECT_TRUE(f.Boxes().empty());
  }
}

TEST(LinearizerItemTransferTest, TheHundredPointReadRunsItsBarOncePerGroup) {
  ItemTransfer f(ScreenId::UnivConfig);
  f.personality->store().SetValue("03", "99", "-3.5");
  EXPECT_TRUE(ReadLinearizer100(f.screen));
  ASSERT_EQ(f.bar.size(), 200u);
  EXPECT_EQ(f.bar[99], 100) << "after group 02 item 99";
  EXPECT_EQ(f.bar[100], 1) << "after group 03 item 00";
  EXPECT_EQ(f.screen.Image.Value(3, 99), "-3.5");
  // A read needs only the group and item selects, since the answer to the item select carries the
  // value. So "I00" is the second command, and nothing follows the last "I99".
  EXPECT_EQ(f.device.Transcript()[1], "I00");
  EXPECT_EQ(f.device.Transcript().back(), "I99");
}

// The comparison is numeric, so "0.00" matches "0". The rows 12.33 and 12.35 sit on the limit
// itself, where the difference from 12.34 need not be exactly 0.01 in doubles; a changed
// comparison can break there first.
TEST(LinearizerItemTransferTest, VerifyLinearizerValueAllowsAHundredthEitherWay) {
  const struct {
    const char* reply;
    bool ok;
  } cases[] = {
      {"X(01):  12.33", true}, {"X(01):  12.35", true}, {"X(01):  12.32", false},
      {"X(01):  12.36", false}, {"", false},           {"X(01):12.34", true},
  };
  for (const auto& c : cases) EXPECT_EQ(VerifyLinearizerValue(c.reply, "12.34"), c.ok) << c.reply;
  EXPECT_TRUE(VerifyLinearizerValue("X(01):  0.00", "0")) << "an empty item goes as 0";
}

TEST(LinearizerItemTransferTest, TheSixteenPointDownloadWritesEachItemAfterItsReadAndProvesItsEcho) {
  ItemTransfer f(ScreenId::QyConfig);
  f.screen.Image.SetValue(1, 60, "1.5");
  f.screen.Image.SetValue(1, 91, "100");

  EXPECT_TRUE(DownloadLinearizer16(f.screen, f.CheckedWrite()));

  Transcript expected = {"G01", "I01", "D1"};
  // Items the test left unset go as "0". Each item costs the read's two selects, then the write's
  // two selects and its data command; the echo of that command is what gets compared, so no
  // read-back follows.
  for (int item = 60; item <= 91; ++item) {
    const std::string value = item == 60 ? "1.5" : item == 91 ? "100" : "0";
    const std::string i = "I" + std::to_string(item);
    expected.insert(expected.end(), {"G01", i, "G01", i, "D" + value});
  }
  EXPECT_EQ(f.device.Transcript(), expected);
  // One value comes before the items and one after each of the 32. Both tested steps fit 10 + 90 *
  // k / 32 for the k-th item: 12.8125 for k = 1 and 100 for k = 32.
  ASSERT_EQ(f.bar.size(), 33u);
  EXPECT_EQ(f.bar[0], 5);
  EXPECT_EQ(f.bar[1], 12.8125) << "after item 60";
  EXPECT_EQ(f.bar.back(), 100) << "after item 91";
  EXPECT_EQ(f.personality->Mode(), "1") << "the DOWNLOAD's end returns to monitor mode";
  EXPECT_TRUE(f.Boxes().empty());
}

// Item 70 is unset and goes as "0", and its echo is 0.02 off, twice what the comparison allows. No
// command follows the failing write, so the device's mode is left for the caller to reset.
TEST(LinearizerItemTransferTest, AMismatchStopsTheTableWithBothMessages) {
  ItemTransfer f(ScreenId::QyConfig);
  devsim::EchoOffBy(*f.personality, "01", "70", 0.02);

  EXPECT_FALSE(DownloadLinearizer16(f.screen, f.CheckedWrite()));

  EXPECT_EQ(f.device.Transcript().back(), "D0") << "item 70 is the last one written";
  EXPECT_EQ(f.device.Transcript()[f.device.Transcript().size() - 2], "I70");
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{"Lnr16 ﾀﾞｳﾝﾛｰﾄﾞﾃﾞｰﾀ照合ｴﾗｰ", 48, "ﾀﾞｳﾝﾛｰﾄﾞ"},
                                             {"ﾘﾆｱﾗｲｻﾞ処理ｴﾗｰ。ﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞを中止します。", 48, "ﾀﾞｳﾝﾛｰﾄﾞ"}}));
}

// The refusal holds for each arrival of "D1", so entering the mode is tried four times before the
// download gives up, and no item select follows.
TEST(LinearizerItemTransferTest, AFailedProgrammingModeWritesNothingAndShowsOnlyItsMessage) {
  ItemTransfer f(ScreenId::QyConfig);
  f.personality->AnswerInstead("D1", 0, "CNG");
  EXPECT_FALSE(DownloadLinearizer16(f.screen, f.CheckedWrite()));
  EXPECT_EQ(f.device.Transcript(), test_support::Repeated(4, {"G01", "I01", "D1"}));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgProgrammingModeFailed)});
}

// The callback never touches the link, so what the device hears is the read-backs alone: 32 items
// with a group and an item select each make 64 commands.
TEST(LinearizerItemTransferTest, AnUnansweredSixteenPointWriteIsReadBackBeforeItIsCompared) {
  ItemTransfer f(ScreenId::QyConfig_V3);
  f.personality->store().SetValue("01", "60", "2");
  f.screen.Image.SetValue(1, 60, "2");
  // The checked write gets no echo, the read-back finds the value the device holds.
  const CheckedItemWriter no_echo = [](const std::string&, const std::string&, const std::string&) {
    return std::string();
  };
  EXPECT_TRUE(WriteLinearizer16Points(f.screen, no_echo));
  EXPECT_EQ(f.device.Transcript().size(), 64u) << "one read-back of every item";
}

// A coordinate goes as the number its value holds, without the blanks or the "%" the table allows;
// a value that holds none stops the DOWNLOAD's step before anything is sent.
TEST(LinearizerItemTransferTest, ACoordinateGoesAsItsNumberAndAValueWithoutOneStopsTheStep) {
  {
    ItemTransfer f(ScreenId::QyConfig_V3);
    f.screen.Image.SetValue(1, 60, " 50 %");
    EXPECT_TRUE(WriteLinearizer16Points(f.screen, f.CheckedWrite()));
    const Transcript& heard = f.device.Transcript();
    EXPECT_EQ(std::ranges::count(heard, "D50"), 1);
    EXPECT_EQ(std::ranges::count(heard, "D50 "), 0);
  }
  // Item 66 is the seventh of the table, yet the six valid items before it are not sent either:
  // the values are checked as a whole before the first command.
  ItemTransfer f(ScreenId::QyConfig_V3);
  f.screen.Image.SetValue(1, 66, "5kHz");
  EXPECT_FALSE(DownloadLinearizer16(f.screen, f.CheckedWrite()));
  EXPECT_EQ(f.device.Transcript(), Transcript{});
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgInvalidData)});
}

// The first series' 100-point table goes down as the numbers in front of its units; the universal
// input compares the echo exactly, and a write without an echo fails there too.
TEST(LinearizerItemTransferTest, HundredPointWritesCompareTheEchoByScreen) {
  const struct {
    const char* name;
    ScreenId screen;
    const char* stored;
    const char* sent;
    double device_off_by;
    bool silent;
    bool ok;
  } cases[] = {
      {"unit tail cut off", ScreenId::QyConfig, "12.50%", "D12.50", 0, false, true},
      {"within a hundredth", ScreenId::QyConfig, "12.34", "D12.34", 0.005, false, true},
      {"exact echo", ScreenId::UnivConfig, "12.34", "D12.34", 0, false, true},
      {"echo off by a little", ScreenId::UnivConfig, "12.34", "D12.34", 0.005, false, false},
      {"no echo", ScreenId::UnivConfig, "12.34", "D12.34", 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemTransfer f(c.screen);
    // The device's items start at "0", so filling the image with "1" lets a written item be told
    // from an untouched one. It also makes the last command of a full write "D1", which here is
    // the value of group 03 item 99 and not a mode write.
    for (int item = 0; item < 100; ++item) {
      f.screen.Image.SetValue(2, item, "1");
      f.screen.Image.SetValue(3, item, "1");
    }
    f.screen.Image.SetValue(2, 0, c.stored);
    if (c.device_off_by != 0) devsim::EchoOffBy(*f.personality, "02", "00", c.device_off_by);
    // The fault is tied to the data command, and only group 02 item 00 sends this value, so the
    // silence hits that one write.
    if (c.silent) f.device.InjectFault(c.sent, 0, devsim::Silence());

    EXPECT_EQ(WriteLinearizer100Points(f.screen, f.CheckedWrite()), c.ok);

    // Index 4 is the first data command, after the two selects of the read and the two of the
    // write.
    EXPECT_EQ(f.device.Transcript()[4], c.sent);
    if (c.ok) {
      EXPECT_EQ(f.device.Transcript().back(), "D1");
      EXPECT_TRUE(f.Boxes().empty());
    } else {
      EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgLnrVerifyError)});
      EXPECT_EQ(f.personality->store().Value("02", "01"), "0") << "no item after the failing one is written";
    }
  }
}

// The universal input's UPLOAD asks for the 100-point table when its input type has a linearizer,
// reads it into the value image and shows it.
TEST(LinearizerItemTransferTest, TheUniversalInputsUploadReadsItsTableOnYes) {
  test_support::UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::UnivConfig,
      test_support::DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                                    {.item = "10", .upload = "Y", .shown = "N", .key = "$I10"}},
                                   {"$I10", "01,Linear,,,,,,,L"}, DefinitionProfileOf(ScreenId::UnivConfig).layout));
  f.device->store().SetValue("02", "01", "12.5");
  f.device->store().SetValue("03", "99", "115");
  // Yes to every question (Yes/No boxes), OK to the rest.
  std::vector<std::string> asked;
  // The low four bits of a box's style name its buttons, and 4 is Yes/No. A style of 36 gives 36 %
  // 16 = 4 and is answered Yes; 48 gives 0 and is answered OK.
  for (int box = 0; box < 4; ++box)
    f.headless.messages.AnswerWith([&](const ShownBox& shown) {
      asked.push_back(shown.prompt);
      return shown.style % 16 == 4 ? MsgAnswer::kYes : MsgAnswer::kOk;
    });
  f.Click(screen, "cmdUpload");

  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "ｱｯﾌﾟﾛｰﾄﾞ完了。");
  EXPECT_NE(std::find(asked.begin(), asked.end(), "100点ﾘﾆｱﾗｲｻﾞのﾃﾞｰﾀをｱｯﾌﾟﾛｰﾄﾞしますか。"), asked.end());
  // The image runs through the table row by row, X before Y. Group 02 item 01 is therefore Y of
  // point 1, at grid row 1, column 2, and group 03 item 99 is Y of point 100, at row 100, column
  // 2.
  EXPECT_EQ(screen.Image.Value(2, 1), "12.5");
  EXPECT_EQ(screen.Image.Value(3, 99), "115");
  EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(1, 2), "12.5");
  EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(100, 2), "115");
}

}  // namespace linearizer_item_transfer_test
}  // namespace virdal
