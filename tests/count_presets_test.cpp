// Count presets and zero/span capture of the third generation: a count typed into a set box is
// written in programming mode and the device put straight back into monitor mode; "Zero adj." and
// "Span adj." make the device take its present input as the item's new value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace count_presets_test {

using test_support::ItemLine;
using test_support::ItemWrite;
using test_support::Join;
using test_support::MonitorFixture;
using test_support::Transcript;

// The limits are passed as text because the message must show them digit for digit, as in
// "-99999999".
ShownBox CountRangeBox(const std::string& low, const std::string& high) {
  return {"ｶｳﾝﾄ設定は、" + low + " から " + high + " の範囲です。", 48, "設定値ﾁｪｯｸ"};
}

// A counter model's count item: its set and display rows and boxes, and the button that presets it.
struct Counter {
  // Rows and buttons belong together: the button presets the count typed in set_row's box, and
  // shown_row's box displays it afterwards. The item is the two-digit text that goes into the
  // device command.
  const char* def_file;
  const char* item;
  const char* button;
  ItemLine set_row;
  ItemLine shown_row;
};
const Counter kFirstCount{"QDK2.def", "03", "cmdSet", {.item = "03_set", .text_box = "16"},
                          {.item = "03_mon", .text_box = "17"}};
const Counter kSecondCount{"QDZ3.def", "04", "cmdSet2", {.item = "04_set", .text_box = "15"},
                           {.item = "04_mon", .text_box = "18"}};
// The two totals share item, button and boxes and differ only in the definition file, so the
// different lower limits expected for them depend on the model alone.
const Counter kTotal{"QKJ2.def", "06", "cmdSet3", {.item = "06_set", .text_box = "21"}, {.item = "06", .text_box = "20"}};
const Counter kUnsignedTotal{"QDJ2.def", "06", "cmdSet3", {.item = "06_set", .text_box = "21"},
                             {.item = "06", .text_box = "20"}};

// The first row of every model's definition.
const ItemLine kRomRow{.group = "00", .item = "99", .shown = "N"};

// The row must name its text box by number, because std::stoi throws on text that does not start
// with one. The number is the index within the controls named "Text".
TextBox& BoxOf(const ConfigScreen& screen, const ItemLine& row) { return screen.Get<TextBox>("Text", std::stoi(row.text_box)); }

ConfigScreen& StartOnCounter(MonitorFixture& f, const Counter& counter) {
  ConfigScreen& screen =
      f.StartMonitorModel(ScreenId::QyConfig_V3, {kRomRow, counter.set_row, counter.shown_row}, {}, counter.def_file);
  // The frame is shown by the build of a model whose rows name it.
  MonitorFixture::ShowInFrames(screen.Get<CommandButton>(counter.button));
  return screen;
}

// Checks the busy flag, two buttons and the first tab together, since a lock that was only partly
// undone would leave one of them off. The same controls are checked whichever counter was used.
bool Unlocked(const ConfigScreen& screen) {
  return !screen.app().globals().CommBusy && screen.Get<CommandButton>("cmdUpload").Enabled() &&
         screen.Get<CommandButton>("cmdSet2").Enabled() && screen.Tabs().TabEnabled(0);
}

TEST(CountPresetsTest, TheCountIsCheckedThenWrittenAsAWholeNumber) {
  struct Case {
    Counter counter;
    const char* typed;
    const char* written;  // nullptr: refused
    ShownBox refusal = {};
  };
  // The upper limit is 2^32 - 1, the largest unsigned 32-bit number, so the cases try it and the
  // next number above it.
  const ShownBox thirty_two_bits = CountRangeBox("0", "4294967295");
  // A fraction is cut off and not rounded: 12.9 is written as 12. The signed total accepts
  // -99999999 and refuses -100000000, one step below its limit; the unsigned total already refuses
  // -1.
  const Case cases[] = {
      {kFirstCount, "4294967295", "4294967295"},
      {kFirstCount, "4294967296", nullptr, thirty_two_bits},
      {kFirstCount, "-1", nullptr, thirty_two_bits},
      {kFirstCount, "12.9", "12"},
      // Only a plain number is preset: nothing else reaches the device as another number.
      {kFirstCount, "", nullptr, thirty_two_bits},
      {kSecondCount, "x7", nullptr, thirty_two_bits},
      {kFirstCount, "1,000", nullptr, thirty_two_bits},
      {kFirstCount, "5\t6", nullptr, thirty_two_bits},
      {kFirstCount, "\xEF\xBC\x91\xEF\xBC\x92", nullptr, thirty_two_bits},
      {kTotal, "-99999999", "-99999999"},
      {kTotal, "-100000000", nullptr, CountRangeBox("-99999999", "99999999")},
      {kUnsignedTotal, "-1", nullptr, CountRangeBox("0", "99999999")},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.counter.def_file) + " \"" + test.typed + "\"");
    MonitorFixture f;
    ConfigScreen& screen = StartOnCounter(f, test.counter);
    TextBox& set = BoxOf(screen, test.counter.set_row);
    set.SetText(test.typed);

    MonitorFixture::Click(screen, test.counter.button);

    if (test.written) {
      // Item 01 switches the mode, 1 for programming and 0 for monitoring, so the count has to
      // stand between the two. For 12.9 on the first counter the middle command writes 12 to item
      // 03.
      EXPECT_EQ(f.Commands(), Join({ItemWrite("01", "01", "1"), ItemWrite("01", test.counter.item, test.written),
                                    ItemWrite("01", "01", "0")}));
      EXPECT_TRUE(f.headless.messages.Log().empty());
      EXPECT_EQ(BoxOf(screen, test.counter.shown_row).Text(), test.written);
      EXPECT_EQ(set.Text(), "");
    } else {
      // No command at all may go out, not even the mode switch: the count is checked before the
      // device is touched. The typed text stays so that the user can correct it.
      EXPECT_TRUE(f.Commands().empty());
      EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test.refusal});
      EXPECT_EQ(set.Text(), test.typed);
    }
    EXPECT_TRUE(Unlocked(screen));
  }
}

TEST(CountPresetsTest, APresetEndsUnlockedWithTheSetBoxEmptyAndFocused) {
  MonitorFixture f;
  ConfigScreen& screen = StartOnCounter(f, kTotal);
  TextBox& set = BoxOf(screen, kTotal.set_row);
  TextBox& shown = BoxOf(screen, kTotal.shown_row);
  // A negative fraction tells truncation from rounding down: -3.7 must become -3, where rounding
  // down would give -4.
  set.SetText("-3.7");
  bool locked_while_written = false;
  // The hook runs in the middle of the click, when the device is sent the count, which is the only
  // moment the lock can be seen. The variable starts false, so the test also fails if the hook
  // never runs.
  f.When("D-3", 1, [&] {
    locked_while_written = f.app.globals().CommBusy && !set.Enabled() &&
                           !screen.Get<CommandButton>("cmdSet3").Enabled() &&
                           screen.Get<TimerControl>("Item06_MonitorTimer").Enabled();
  });
  // The flag is lowered after the setup so that finding it raised below is the work of the preset.
  screen.DataModified = false;

  MonitorFixture::Click(screen, "cmdSet3");

  EXPECT_EQ(f.Commands(),
            Join({ItemWrite("01", "01", "1"), ItemWrite("01", "06", "-3"), ItemWrite("01", "01", "0")}));
  EXPECT_TRUE(locked_while_written);
  EXPECT_EQ(shown.Text(), "-3");
  EXPECT_EQ(shown.BackColor(), SysColor::kButtonFace);
  EXPECT_FALSE(screen.Get<TimerControl>("Item06_MonitorTimer").Enabled());
  EXPECT_EQ(set.Text(), "");
  EXPECT_TRUE(set.Enabled());
  EXPECT_EQ(screen.ActiveControl(), &set);
  EXPECT_EQ(f.device->Mode(), "0");
  // The count goes to the device and its display box but not into the configuration image, even
  // though the screen counts as modified.
  EXPECT_EQ(screen.Image.Value(1, 6), "");
  EXPECT_TRUE(screen.DataModified);
  EXPECT_TRUE(Unlocked(screen));
}

TEST(CountPresetsTest, ARefusedProgrammingModeLeavesTheTypedCount) {
  MonitorFixture f;
  ConfigScreen& screen = StartOnCounter(f, kFirstCount);
  BoxOf(screen, kFirstCount.shown_row).SetText("5");
  BoxOf(screen, kFirstCount.set_row).SetText("12.9");
  // The device stays silent on the switch to programming mode. The command is sent twice before
  // the program gives up, and the item's own write never follows.
  f.line.InjectFault("D1", 0, devsim::Silence());

  MonitorFixture::Click(screen, "cmdSet");

  // Monitor mode is requested even after the failure, because a device that took the switch but
  // did not answer would otherwise stay in programming mode.
  EXPECT_EQ(f.Commands(), Join({test_support::Repeated(2, ItemWrite("01", "01", "1")), ItemWrite("01", "01", "0")}));
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::BoxOf(MsgProgrammingModeFailed)});
  EXPECT_EQ(f.device->Mode(), "0") << "the device took the mode without a word";
  // The count was already cut to a whole number before the mode was asked for, so the box holds 12
  // and no longer 12.9.
  EXPECT_EQ(BoxOf(screen, kFirstCount.set_row).Text(), "12");
  EXPECT_TRUE(BoxOf(screen, kFirstCount.set_row).Enabled());
  EXPECT_EQ(BoxOf(screen, kFirstCount.shown_row).Text(), "5");
  EXPECT_TRUE(Unlocked(screen));
}

// The two-point model's zero and span points, and the input the device takes them from.
std::vector<ItemLine> TwoPointRows() {
  // Items 12 and 13 answer with a prefix before the number, which must not end up in the value.
  // Item 06 holds the input that both are taken from.
  return {kRomRow,
          {.item = "12", .text_box = "8", .reply_prefix = "ZP:"},
          {.item = "13", .text_box = "22", .reply_prefix = "SP:"},
          {.item = "06", .text_box = "20"}};
}

TEST(ZeroSpanCaptureTest, TheDevicesAnswerBecomesTheItemsValue) {
  struct Case {
    const char* button;
    const char* item;
    int box;
  };
  const Case cases[] = {{"Command_I12", "12", 8}, {"Command_I13", "13", 22}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.button);
    MonitorFixture f;
    ConfigScreen& screen = f.StartMonitorModel(ScreenId::QyConfig_V3, TwoPointRows(), {}, "QWX2.def");
    // The input is put in the simulated device's store, not on the screen, so 12.34 can reach the
    // box only through the device's answer.
    f.device->store().SetValue("01", "06", "12.34");
    screen.DataModified = false;
    bool locked_while_written = false;
    // A capture writes the item with no data, so the hook waits for a bare "D", and the lock is
    // sampled while that command is under way.
    f.When("D", 1, [&] {
      locked_while_written = f.app.globals().CommBusy && !screen.Get<CommandButton>("Command_I12").Enabled() &&
                             !screen.Get<CommandButton>("Command_I13").Enabled() &&
                             !screen.Get<CommandButton>("cmdUpload").Enabled();
    });

    MonitorFixture::Click(screen, test.button);

    EXPECT_EQ(f.Commands(), Join({ItemWrite("01", "01", "1"), ItemWrite("01", test.item, ""), ItemWrite("01", "01", "0")}));
    EXPECT_TRUE(locked_while_written);
    const TextBox& box = screen.Get<TextBox>("Text", test.box);
    EXPECT_EQ(box.Text(), "12.34");
    EXPECT_EQ(box.BackColor(), SysColor::kWindowBackground);
    // Unlike a count preset, a captured point is part of the configuration and is stored under its
    // item: 12.34 at 1/12 or 1/13.
    EXPECT_EQ(screen.Image.Value(1, std::stoi(test.item)), "12.34");
    EXPECT_TRUE(screen.DataModified);
    EXPECT_TRUE(screen.Get<CommandButton>("Command_I12").Enabled());
    EXPECT_TRUE(screen.Get<CommandButton>("Command_I13").Enabled());
    EXPECT_TRUE(Unlocked(screen));
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

TEST(ZeroSpanCaptureTest, ACloseDuringTheCaptureWaitsForItsEnd) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(ScreenId::QyConfig_V3, TwoPointRows(), {}, "QWX2.def");
  f.device->store().SetValue("01", "06", "0.5");
  // The answer to the save prompt is queued in advance, since the prompt appears within the click.
  f.headless.messages.Answer(MsgAnswer::kNo);
  bool close_refused = false;
  // Unload is called in the middle of the capture and must return false, which keeps the screen
  // alive while the exchange still uses it.
  f.When("D", 1, [&] { close_refused = !screen.Unload(); });

  // The refused close is remembered and carried out when the capture is done, so the program ends
  // from within the click. The commands checked below include the return to monitor mode, which
  // must come before that end.
  EXPECT_THROW(MonitorFixture::Click(screen, "Command_I12"), ProgramEnd);

  EXPECT_TRUE(close_refused);
  EXPECT_EQ(f.Commands(), Join({ItemWrite("01", "01", "1"), ItemWrite("01", "12", ""), ItemWrite("01", "01", "0")}));
  // A single prompt shows that the refused close did not ask and that only the later one did.
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  EXPECT_EQ(f.device->Mode(), "0");
}

TEST(ZeroSpanCaptureTest, ARefusedProgrammingModeWritesNothing) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(ScreenId::QyConfig_V3, TwoPointRows(), {}, "QWX2.def");
  screen.Get<TextBox>("Text", 8).SetText("1.5");
  // Lowered after the text is set, so any change of the flag would come from the failed capture.
  screen.DataModified = false;
  f.line.InjectFault("D1", 0, devsim::Silence());

  MonitorFixture::Click(screen, "Command_I12");

  // Item 12 is missing from the commands: without a confirmed programming mode the capture is
  // never asked for, and the box keeps its 1.5.
  EXPECT_EQ(f.Commands(), Join({test_support::Repeated(2, ItemWrite("01", "01", "1")), ItemWrite("01", "01", "0")}));
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::BoxOf(MsgProgrammingModeFailed)});
  EXPECT_EQ(f.device->Mode(), "0") << "the device took the mode without a word";
  EXPECT_EQ(screen.Get<TextBox>("Text", 8).Text(), "1.5");
  EXPECT_EQ(screen.Get<TextBox>("Text", 8).BackColor(), SysColor::kWindowBackground);
  EXPECT_FALSE(screen.DataModified);
  EXPECT_TRUE(screen.Get<CommandButton>("Command_I12").Enabled());
  EXPECT_TRUE(Unlocked(screen));
}

}  // namespace count_presets_test
}  // namespace virdal
