// The micro screen's compensation tab: READ OUT shows the two values of group 01 item 27; the
// line-resistance and position-calibration commands send their sub-command, wait 3000 ms and read
// the values back, with their buttons disabled meanwhile.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devsim/adjustment_items.h"
#include "devsim/sim_device.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace sensor_compensation_test {

using test_support::MonitorFixture;
using test_support::Transcript;

// Every tab of the micro screen enabled, the compensation tab (5) among them.
const std::vector<std::string> kAllTabs = {"$SSTab", "True,True,True,True,True,True,True,True"};

// The definition file decides which command buttons a test can press: the line buttons are used
// with G8YR2.def, the position buttons with G8YM2.def.
ConfigScreen& StartOnMicro(MonitorFixture& f, const std::string& def_file) {
  return f.StartMonitorModel(ScreenId::g8QyConfig, {{.item = "10", .device_name = "Input Type"}}, kAllTabs, def_file);
}

// One exchange is three transmissions: group, item, then D with the letter. PairCommand("D") is
// the read G01, I27, DD, and PairCommand("Z") ends in DZ.
Transcript PairCommand(const std::string& letter) { return {"G01", "I27", "D" + letter}; }

TEST(SensorCompensationTest, ReadOutSplitsTheTwoValues) {
  struct Case {
    const char* stored;
    const char* first;
    const char* second;
  };
  // Two blanks in a row still separate just two values. A single value leaves the second box
  // empty, and an empty text leaves both empty.
  const Case cases[] = {{"12.3  0.45", "12.3", "0.45"}, {"12.3", "12.3", ""}, {"", "", ""}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.stored);
    MonitorFixture f;
    ConfigScreen& screen = StartOnMicro(f, "G8YM2.def");
    f.device->store().SetValue("01", "27", test.stored);
    // The old text proves that a missing second value clears the box instead of leaving it alone.
    screen.Get<TextBox>("txtCompY").SetText("old");

    MonitorFixture::Click(screen, "cmdReadOutComp");

    EXPECT_EQ(f.Commands(), PairCommand("D"));
    EXPECT_EQ(screen.Get<TextBox>("txtCompX").Text(), test.first);
    EXPECT_EQ(screen.Get<TextBox>("txtCompY").Text(), test.second);
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

TEST(SensorCompensationTest, ACommandWaitsThenReadsBackWithItsButtonsDisabled) {
  struct Case {
    const char* def_file;
    const char* button;
    const char* letter;
    std::vector<std::string> buttons;
    const char* first;
    const char* second;  // what txtCompY shows afterwards
  };
  // The order inside each list matters, because the expected switches are built from it.
  const std::vector<std::string> line = {"cmdLineReset", "cmdLineSet", "cmdReadOutComp"};
  const std::vector<std::string> position = {"cmdCalReset", "cmd0Per", "cmd100Per", "cmdReadOutComp"};
  // From the stored "1 2", cmd0Per replaces the first value and keeps the 2, cmd100Per keeps the 1
  // and replaces the second, and a reset gives 0 for both. With the line buttons the read-back
  // leaves txtCompY as it was.
  const Case cases[] = {
      {"G8YR2.def", "cmdLineSet", "Z", line, devsim::kCapturedFirstValue, "untouched"},
      {"G8YR2.def", "cmdLineReset", "R", line, "0", "untouched"},
      {"G8YM2.def", "cmd0Per", "Z", position, devsim::kCapturedFirstValue, "2"},
      {"G8YM2.def", "cmd100Per", "S", position, "1", devsim::kCapturedSecondValue},
      {"G8YM2.def", "cmdCalReset", "R", position, "0", "0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.button);
    MonitorFixture f;
    ConfigScreen& screen = StartOnMicro(f, test.def_file);
    f.device->store().SetValue("01", "27", "1 2");
    screen.Get<TextBox>("txtCompY").SetText("untouched");
    // Each switch of a group button's Enabled, in order.
    std::vector<std::pair<std::string, bool>> switched;
    std::map<std::string, bool> enabled;
    // The starting states are needed so that the first real switch counts as a change.
    for (const std::string& name : test.buttons) enabled[name] = screen.Get<CommandButton>(name).Enabled();
    // The handler already installed is kept and called first, so that the recording adds to its
    // work and does not replace it.
    auto earlier = f.app.forms().OnChanged;
    f.app.forms().OnChanged = [&](Form& form, Control* control) {
      earlier(form, control);
      // The notice also comes without a control, for other controls and for other properties, so
      // just a changed Enabled of a listed button is recorded.
      if (!control || !enabled.contains(control->Name()) || enabled[control->Name()] == control->Enabled()) return;
      enabled[control->Name()] = control->Enabled();
      switched.emplace_back(control->Name(), control->Enabled());
    };

    MonitorFixture::Click(screen, test.button);

    EXPECT_EQ(f.Commands(), test_support::Join({PairCommand(test.letter), PairCommand("D")}));
    // Entry 2 is the sub-command and entry 3 the group selection that opens the read-back, so
    // their distance is the wait.
    EXPECT_GE(f.heard[3].at - f.heard[2].at, 3000);
    std::vector<std::pair<std::string, bool>> expected;
    // Every button goes off before the first comes back on, and each switches exactly twice: three
    // line buttons give six entries.
    for (bool enabled : {false, true})
      for (const std::string& name : test.buttons) expected.emplace_back(name, enabled);
    EXPECT_EQ(switched, expected);
    EXPECT_EQ(screen.Get<TextBox>("txtCompX").Text(), test.first);
    EXPECT_EQ(screen.Get<TextBox>("txtCompY").Text(), test.second);
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

TEST(SensorCompensationTest, AReadBackWithoutReplyEmptiesBothBoxes) {
  MonitorFixture f;
  ConfigScreen& screen = StartOnMicro(f, "G8YM2.def");
  for (const char* box : {"txtCompX", "txtCompY"}) screen.Get<TextBox>(box).SetText("5");
  // The DD stays unanswered on each try, and a retry starts again at the group selection: 3
  // commands for DZ and 4 * 3 for the reads, 15 in all.
  f.line.InjectFault("DD", 0, devsim::Silence());

  MonitorFixture::Click(screen, "cmd0Per");

  EXPECT_EQ(f.Commands(), test_support::Join({PairCommand("Z"), test_support::Repeated(4, PairCommand("D"))}));
  EXPECT_EQ(screen.Get<TextBox>("txtCompX").Text(), "");
  EXPECT_EQ(screen.Get<TextBox>("txtCompY").Text(), "");
  // A failed read-back must still give the buttons back, or the tab would stay locked.
  EXPECT_TRUE(screen.Get<CommandButton>("cmd0Per").Enabled());
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

TEST(SensorCompensationTest, ACloseDuringACommandWaitsForItsReadBack) {
  MonitorFixture f;
  ConfigScreen& screen = StartOnMicro(f, "G8YR2.def");
  screen.DataModified = false;
  bool close_refused = false;
  // The close is tried from inside the exchange, when the first DZ goes out, and Unload reports
  // the refusal by returning false.
  f.When("DZ", 1, [&] { close_refused = !screen.Unload(); });

  // The refused close is remembered: once the read-back is done it ends the program, which reaches
  // the test as ProgramEnd thrown through the click.
  EXPECT_THROW(MonitorFixture::Click(screen, "cmdLineSet"), ProgramEnd);

  EXPECT_TRUE(close_refused);
  EXPECT_EQ(f.Commands(), test_support::Join({PairCommand("Z"), PairCommand("D")}));
  EXPECT_EQ(screen.Get<TextBox>("txtCompX").Text(), devsim::kCapturedFirstValue);
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

}  // namespace sensor_compensation_test
}  // namespace virdal
