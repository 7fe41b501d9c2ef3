// The Modbus tab of the universal compact screen against its simulated device: READ OUT, WRITE IN,
// the address check and the device's system reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "devsim/sim_device.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "modbus/modbus_settings.h"
#include "platform/runtime.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"
#include "support/transcripts.h"

namespace virdal {
namespace modbus_test {

using test_support::DefinitionRow;
using test_support::FamilyFixture;
using test_support::Repeated;
using test_support::ItemWrite;
using test_support::Join;
using test_support::PromptRead;
using test_support::Transcript;

// The tests compare whole boxes, so the text, the style number and the title must all match.
const ShownBox kChangedBox{"Modbus通信ﾌﾟﾛﾄｺﾙを変更しました。", 0, "Modbus設定変更"};
const ShownBox kInvalidBox{"不適当なデータがあります。色が反転した値を変更して下さい。", 48, "設定値ﾁｪｯｸ"};
const ShownBox kBlankBox{"空白の項目があります。値を入力して下さい。", 48, "CJM交換"};
const ShownBox kCommErrorBox{
    "通信が正しく行われていません。次の①・②を確認して下さい。\n\r①変換器は正しく接続されていますか。\n\r"
    "②ﾎﾟｰﾄは正しく設定されていますか。",
    48, "通信ﾃｽﾄ"};

constexpr int kAddressBox = 20;
// Items 82, 83 and 84 use consecutive elements of the Combo array, so item 84 is Combo 4 + 84 - 82
// = 6.
constexpr int kFirstCombo = 4;

// READ OUT as the line sees it: one read of group 00, then the four settings in order. WRITE IN
// and the reset end with the same exchanges, so several tests compare it with the tail of their
// transcript.
const Transcript kReadOut =
    Join({PromptRead("00", "01"), PromptRead("01", "81"), PromptRead("01", "82"), PromptRead("01", "83"), PromptRead("01", "84")});

// The shipped universal compact model with its simulated device, on the Modbus tab as the model
// choice built it.
struct ModbusFixture : test_support::InstalledProgramWithDevice {
  static constexpr int kModbusTab = 5;
  ConfigScreen& screen;
  // The bar as each command arrived at the device.
  std::vector<double> bar_at_commands;

  // The takeover looks at each command before the device does. Returning nullopt leaves the reply
  // to the device, so sampling the bar does not change the exchange. The lambda keeps this, so the
  // fixture must stay where it was built.
  ModbusFixture() : screen(ChooseWithDevice("G2YU.def")) {
    screen.Tabs().SetTab(kModbusTab);
    device->SetTakeover([this](const std::string&) -> std::optional<devsim::Reply> {
      bar_at_commands.push_back(bar().Value());
      return std::nullopt;
    });
  }

  std::int64_t Now() const { return headless.runtime.Now(); }
  TextBox& address() { return screen.Get<TextBox>("Text", kAddressBox); }
  ComboBox& combo(int item) { return screen.Get<ComboBox>("Combo", kFirstCombo + item - 82); }
  ProgressBar& bar() { return screen.Get<ProgressBar>("Modbus_ProgressBar"); }
  CommandButton& button(const char* name) { return screen.Get<CommandButton>(name); }
  const std::vector<ShownBox>& Messages() const { return headless.messages.Log(); }
  std::string Stored(int item) const { return screen.Image.Value(1, item); }
  // A refused value is recognised by its background colour alone.
  bool Inverted(const Control& control) const { return control.BackColor() == ItemColors::kInvalidBack; }

  // The settings as typed and chosen: address, then the three option texts.
  void Enter(const std::string& slave, const char* baud = "38400", const char* parity = "None",
             const char* format = "Normal") {
    address().SetText(slave);
    screen.Image.SetValue(1, 82, baud);
    screen.Image.SetValue(1, 83, parity);
    screen.Image.SetValue(1, 84, format);
    headless.messages.ClearLog();
    line.ClearTranscript();
    bar_at_commands.clear();
  }
};

// --- The address check ---------------------------------------------------------------------------

struct AddressCase {
  const char* typed;
  // The expected image value after the click, for refused addresses as well: normalising comes
  // before judging.
  const char* stored;
  bool valid;
};

// Normalising trims blanks, changes to upper case and brings the text to two digits: "a" becomes
// "0A" and "001" becomes "01". A zero address is stored as empty. "80" is 128, one above the
// highest address 7F, and keeps its text but is refused.
TEST(ModbusCheckTest, TheAddressIsNormalisedAndJudgedAsOneTo7FHex) {
  const AddressCase cases[] = {{"7f", "7F", true},  {"a", "0A", true},  {"001", "01", true}, {" 5 ", "05", true},
                               {"80", "80", false}, {"0", "", false},   {"00", "", false},   {"G1", "G1", false},
                               {"-1", "-1", false}};
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets a new program, so the colour and the stored text of one address cannot reach
    // the next.
    ModbusFixture f;
    f.Enter(c.typed);
    f.button("cmdWriteInModbus").UserClick();
    EXPECT_EQ(f.Stored(81), c.stored);
    EXPECT_EQ(f.Inverted(f.address()), !c.valid);
    if (c.valid) {
      EXPECT_EQ(f.Messages().front(), kChangedBox);
    } else {
      EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kInvalidBox});
      // The check comes before the first command, so a refused address leaves the line untouched.
      EXPECT_TRUE(f.line.Transcript().empty());
    }
  }
}

// A box holding just a blank gets its own message, unlike "0", which also ends up stored as empty
// but is reported as invalid. With the box locked, normalising is skipped along with the
// judgement, so "7f" goes out in lower case as D7f.
TEST(ModbusCheckTest, ABlankAddressIsRefusedAndALockedOneIsSentUnchecked) {
  ModbusFixture blank;
  blank.Enter(" ");
  blank.button("cmdWriteInModbus").UserClick();
  EXPECT_EQ(blank.Messages(), std::vector<ShownBox>{kBlankBox});
  EXPECT_TRUE(blank.line.Transcript().empty());

  ModbusFixture locked;
  locked.Enter("7f");
  locked.address().SetLocked(true);
  locked.button("cmdWriteInModbus").UserClick();
  const Transcript& sent = locked.line.Transcript();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "D7f"), sent.end());
}

// "Mark" is not among None, Odd and Even. Locking the address lifts the check of the address only:
// the options are still checked, and just the offending list is inverted.
TEST(ModbusCheckTest, AnOptionValueInNoRowIsNeverSentAlsoWithALockedAddress) {
  for (bool locked : {false, true}) {
    ModbusFixture f;
    f.Enter("7F", "38400", "Mark");
    f.address().SetLocked(locked);
    f.button("cmdWriteInModbus").UserClick();
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kInvalidBox});
    EXPECT_TRUE(f.line.Transcript().empty());
    EXPECT_TRUE(f.Inverted(f.combo(83)));
    EXPECT_FALSE(f.Inverted(f.combo(82)));
  }
}

// --- WRITE IN and READ OUT ----------------------------------------------------------------------

TEST(ModbusWriteTest, WriteInSendsTheFourItemsThenReadsThemBack) {
  // The settings differ from what READ OUT finds on an untouched device in address, parity and
  // format, so the values compared at the end show that the write took effect.
  ModbusFixture f;
  f.Enter("7f", "38400", "Odd", "Swapped");
  // The bar is sampled while the closing box is open, because it is back at 0 by the time the
  // click returns.
  std::vector<double> bar_at_message;
  f.headless.messages.AnswerWith([&](const ShownBox&) {
    bar_at_message.push_back(f.bar().Value());
    return MsgAnswer::kOk;
  });
  f.button("cmdWriteInModbus").UserClick();
  const Transcript monitor = ItemWrite("01", "01", "0");
  // The programming mode must come before the items and the monitor mode after them. An option
  // travels as its number and not as its text: 38400 is the third entry of its list and goes out
  // as 2, Odd and Swapped as 1. The monitor mode is written twice in a row before the read-out.
  EXPECT_EQ(f.line.Transcript(),
            Join({PromptRead("00", "01"), ItemWrite("01", "01", "1"), ItemWrite("01", "81", "7F"), ItemWrite("01", "82", "2"),
                  ItemWrite("01", "83", "1"), ItemWrite("01", "84", "1"), monitor, monitor, kReadOut}));
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kChangedBox});
  EXPECT_EQ(bar_at_message, std::vector<double>{100});
  // The bar at the first command of the check, the programming mode and each item's write.
  const std::vector<double> expected_steps = {20, 20, 30, 50, 70, 90};
  for (std::size_t n = 0; n < expected_steps.size(); ++n) EXPECT_EQ(f.bar_at_commands[n * 3], expected_steps[n]) << n;
  EXPECT_EQ(f.bar().Value(), 0);
  EXPECT_EQ(f.Stored(81), "7F");
  EXPECT_EQ(f.Stored(83), "Odd");
  EXPECT_EQ(f.combo(84).Text(), "Swapped");
  EXPECT_FALSE(f.app.globals().CommBusy);
  EXPECT_EQ(f.device->Mode(), "0");
}

TEST(ModbusReadTest, ASilentItemIsLeftEmptyTheOthersAreReadAndTheFailureIsTold) {
  ModbusFixture f;
  // The list shows a text that differs from the device's parity, None. That makes it visible below
  // that a failed read empties the stored value but leaves the shown text alone.
  f.combo(83).SetText("Even");
  f.line.InjectFault("I83", 0, devsim::Silence());
  f.button("cmdReadOutModbus").UserClick();
  // Item 83 is tried four times and then given up. The transcript goes on with item 84, so one
  // silent item does not end the read-out.
  EXPECT_EQ(f.line.Transcript(), Join({PromptRead("00", "01"), PromptRead("01", "81"), PromptRead("01", "82"),
                                         Repeated(4, {"G01", "I83"}), PromptRead("01", "84")}));
  EXPECT_EQ(f.Stored(81), "01");
  EXPECT_EQ(f.Stored(82), "38400");
  EXPECT_EQ(f.Stored(83), "");
  EXPECT_EQ(f.Stored(84), "Normal");
  EXPECT_EQ(f.combo(83).Text(), "Even");
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kCommErrorBox});
  // With a failed item no command is sent with the bar at 100, and the bar still returns to 0 at
  // the end.
  EXPECT_EQ(std::count(f.bar_at_commands.begin(), f.bar_at_commands.end(), 100), 0);
  EXPECT_EQ(f.bar().Value(), 0);
}

TEST(ModbusReadTest, AnAddressReplyTooShortForItsUnitIsAFailedRead) {
  ModbusFixture f;
  // The second D command is the one that fetches item 81, as the first belongs to the read of
  // group 00. The reply "D01" carries the address but ends before the unit, and the whole value is
  // dropped instead of being stored without it.
  f.device->AnswerInstead("D", 2, "D01");
  f.button("cmdReadOutModbus").UserClick();
  EXPECT_EQ(f.Stored(81), "");
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kCommErrorBox});
}

TEST(ModbusWriteTest, AFailedWriteDoesNotStopTheOthersAndTheReadOutStillFollows) {
  ModbusFixture f;
  f.Enter("7F");
  // D2 is the write of the baud rate, since 38400 has the number 2.
  f.line.InjectFault("D2", 0, devsim::Silence());
  f.button("cmdWriteInModbus").UserClick();
  const Transcript& sent = f.line.Transcript();
  // The length of the write part depends on the retries, so the read-out is compared from the end
  // of the transcript.
  const Transcript tail(sent.end() - static_cast<long>(kReadOut.size()), sent.end());
  EXPECT_EQ(tail, kReadOut);
  EXPECT_NE(std::find(sent.begin(), sent.end(), "I83"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "I84"), sent.end());
  // The communication error takes the place of the message that the settings were changed: one box
  // is shown, not both.
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kCommErrorBox});
}

// The stored value decides, not the text on the screen: after the failed read the list still shows
// "Even", yet the item counts as empty and WRITE IN refuses it before sending anything.
TEST(ModbusWriteTest, AfterAFailedReadTheEmptyItemIsRefusedUntilTheUserChoosesIt) {
  ModbusFixture f;
  f.combo(83).SetText("Even");
  f.line.InjectFault("I83", 0, devsim::Silence());
  f.button("cmdReadOutModbus").UserClick();
  f.headless.messages.ClearLog();
  // The failed read-out left its commands here. Without clearing them the test could not tell that
  // WRITE IN sent none.
  f.line.ClearTranscript();
  f.button("cmdWriteInModbus").UserClick();
  EXPECT_TRUE(f.line.Transcript().empty());
  EXPECT_TRUE(f.Inverted(f.combo(83)));
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kInvalidBox});

  // Choosing entry 1, Odd, fills the stored value again, and the check lets the write through.
  ASSERT_TRUE(f.combo(83).UserChoose(1));
  f.headless.messages.ClearLog();
  f.button("cmdWriteInModbus").UserClick();
  const Transcript& sent = f.line.Transcript();
  // The silence on I83 is still in force, so the test looks at which commands went out and not at
  // the closing box.
  for (const char* command : {"D01", "D2", "I83", "I84"})
    EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << command;
}

// --- System reset -------------------------------------------------------------------------------

TEST(ModbusResetTest, TheResetRestartsTheDeviceReopensThePortAndReadsTheSettingsBack) {
  ModbusFixture f;
  f.screen.Tabs().SetTab(6);
  // The port is changed before the reset, so the port number compared below shows that reopening
  // uses the chosen port.
  ASSERT_TRUE(f.screen.Get<OptionButton>("OptCom3").UserClick());
  f.screen.Tabs().SetTab(ModbusFixture::kModbusTab);
  f.line.ClearTranscript();
  // A marker in an item outside the Modbus settings: choosing the model anew would overwrite it,
  // so its survival shows that this did not happen.
  f.screen.Image.SetValue(1, 50, "5");
  const std::int64_t start = f.Now();
  f.button("cmdResetModbus").UserClick();
  // The reset command R is written between the switch to the programming mode and the one back to
  // the monitor mode. The settings are read afterwards, from the restarted device.
  EXPECT_EQ(f.line.Transcript(), Join({ItemWrite("01", "01", "1"), ItemWrite("00", "88", "R"), ItemWrite("01", "01", "0"),
                                         kReadOut}));
  // The time is taken from the simulated runtime, in milliseconds, so the wait for the restart
  // costs the test no real time.
  EXPECT_GE(f.Now() - start, 5500);
  EXPECT_EQ(f.headless.port.CommPort(), 3);
  EXPECT_EQ(f.headless.port.Settings(), "38400,n,8,1");
  EXPECT_TRUE(f.headless.port.PortOpen());
  EXPECT_TRUE(f.Messages().empty()) << "the device's silence while it restarts is no error";
  EXPECT_EQ(f.Stored(82), "38400");
  EXPECT_EQ(f.screen.Image.Value(1, 50), "5") << "the activation after the dialog chooses no model";
  EXPECT_FALSE(f.app.globals().CommBusy);
}

// --- Busy state and exit ------------------------------------------------------------------------

TEST(ModbusWriteTest, ClicksDuringWriteInAndTheResetSendNothingAndAnExitWaitsForTheEnd) {
  // Both operations must hold off further clicks and put off the exit, so each runs against the
  // same interruption in a program of its own.
  for (const char* operation : {"cmdWriteInModbus", "cmdResetModbus"}) {
    SCOPED_TRACE(operation);
    ModbusFixture f;
    f.Enter("7F");
    bool refused = false;
    // The clicks and the exit are scheduled 60 ms ahead, which falls inside the running operation.
    // Unload must return false there: the exit is only noted and takes place later.
    f.headless.runtime.At(f.Now() + 60, [&f, &refused] {
      for (const char* name : {"cmdReadOutModbus", "cmdWriteInModbus", "cmdResetModbus"}) f.button(name).UserClick();
      refused = !f.screen.Unload();
    });
    // OK to the closing message, No to the save prompt of the exit.
    for (int n = 0; n < 3; ++n)
      f.headless.messages.AnswerWith([](const ShownBox& box) {
        return box.style == MsgStyle::kYesNoCancelQuestion ? MsgAnswer::kNo : MsgAnswer::kOk;
      });
    // The postponed exit runs when the operation is over, still inside this click, so ProgramEnd
    // comes out of UserClick.
    EXPECT_THROW(f.button(operation).UserClick(), ProgramEnd);
    EXPECT_TRUE(refused);
    const Transcript& sent = f.line.Transcript();
    // Guards the iterator arithmetic below, which would start before the beginning of a shorter
    // transcript.
    ASSERT_GE(sent.size(), kReadOut.size());
    EXPECT_EQ(Transcript(sent.end() - static_cast<long>(kReadOut.size()), sent.end()), kReadOut);
    // WRITE IN names item 81 twice, for the write and the read-back. The reset names it once, in
    // its read-out, so the comparison counts as 1 and gives 2 - 1 = 1. A higher count would mean
    // that one of the clicks got through.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "I81"), 2 - (std::string(operation) == "cmdResetModbus"))
        << "no second operation started";
    EXPECT_EQ(f.device->Mode(), "0");
  }
}

TEST(ModbusButtonsTest, AModelWithoutTheModbusRowsKeepsTheButtonsDisabled) {
  ModbusFixture with;
  // The counterpart with the shipped model, without which buttons that are disabled everywhere
  // would pass.
  EXPECT_TRUE(with.button("cmdReadOutModbus").Enabled());
  FamilyFixture without(ScreenId::g2UnivConfig);
  // Rows 81 to 83 are present and just 84 is left out, so one missing row is enough to disable all
  // three buttons. Column 9 names the text box, column 10 the list, and column 11 the section with
  // its entries, where "0,9600" pairs a number with a text.
  without.WriteDefinition({DefinitionRow("00", "99", {}), DefinitionRow("01", "81", {{4, "Y"}, {9, "20"}}),
                           DefinitionRow("01", "82", {{4, "Y"}, {10, "4"}, {11, "$I82"}}),
                           DefinitionRow("01", "83", {{4, "Y"}, {10, "5"}, {11, "$I83"}})},
                          "", {"$I82", "0,9600,,", "$I83", "0,None,,"});
  ConfigScreen& screen = without.Show();
  for (const char* name : {"cmdReadOutModbus", "cmdWriteInModbus", "cmdResetModbus"})
    EXPECT_FALSE(screen.Get<CommandButton>(name).Enabled()) << name;
}

// The shipped model's Modbus rows: the address box and the three lists in view with their titles,
// the lists filled from their sections, and READ OUT showing the device's settings in them.
TEST(ModbusTabTest, TheShippedModelShowsTheSettingsAndReadOutFillsThem) {
  ModbusFixture f;
  // The lbl_Item captions are the item numbers themselves. The unit label has to be in view
  // although its caption is empty.
  const struct {
    const char* array;
    int index;
    const char* caption;
  } titles[] = {{"Label", 24, "スレーブアドレス"}, {"Label", 18, "ボーレート"}, {"Label", 19, "パリティ"},
                {"Label", 22, "浮動小数点形式"},   {"lbl_Item", 30, "81"},       {"lbl_Item", 27, "82"},
                {"lbl_Item", 28, "83"},           {"lbl_Item", 29, "84"},       {"lbl_unit", 18, ""}};
  for (const auto& title : titles) {
    const Label& label = f.screen.Get<Label>(title.array, title.index);
    EXPECT_TRUE(label.Visible()) << title.array << title.index;
    EXPECT_EQ(label.Caption(), title.caption);
  }
  EXPECT_TRUE(f.address().Visible());
  // Ordered by item, so that item - 82 is the index. The order of the entries matters as well,
  // since an option is sent as a number.
  const std::vector<std::vector<std::string>> lists = {{"9600", "19200", "38400"}, {"None", "Odd", "Even"},
                                                       {"Normal", "Swapped"}};
  for (int item = 82; item <= 84; ++item) {
    EXPECT_TRUE(f.combo(item).Visible()) << item;
    std::vector<std::string> entries;
    for (int row = 0; row < f.combo(item).ListCount(); ++row) entries.push_back(f.combo(item).List(row));
    EXPECT_EQ(entries, lists[static_cast<std::size_t>(item - 82)]) << item;
  }

  f.button("cmdReadOutModbus").UserClick();
  EXPECT_EQ(f.line.Transcript(), kReadOut);
  EXPECT_EQ(f.address().Text(), "01");
  EXPECT_EQ(f.combo(82).Text(), "38400");
  EXPECT_EQ(f.combo(83).Text(), "None");
  EXPECT_EQ(f.combo(84).Text(), "Normal");

  // A choice by the user reaches the stored value at once, without WRITE IN: index 2 is the third
  // entry, Even.
  ASSERT_TRUE(f.combo(83).UserChoose(2));
  EXPECT_EQ(f.Stored(83), "Even");
}

}  // namespace modbus_test
}  // namespace virdal
