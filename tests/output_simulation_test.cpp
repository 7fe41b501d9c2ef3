// Output simulation: OUTPUT checks the typed percentage, puts the device into programming mode,
// writes the value and holds the screen with only OFF enabled; OFF puts the device back into monitor
// mode and unlocks the screen. A close while holding releases the output before the save question.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/item_write.h"
#include "devsim/sim_device.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/simulation_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace output_simulation_test {

using test_support::ItemWrite;
using test_support::Join;
using test_support::SimulationFixture;
using test_support::SimulationScreen;
using test_support::Transcript;

// The two numbers are indices of Text controls, one for the box typed into and one for the box
// that shows the device's echo. Where no item keys are given, the defaults apply: here the mode is
// item 01 and the output value item 03.
const SimulationScreen kFirstGeneration{ScreenId::QyConfig, "QK.def", 19, 20};
const SimulationScreen kUniversal{ScreenId::UnivConfig, "", 18, 19};
const SimulationScreen kThirdGeneration{ScreenId::QyConfig_V3, "QHK2.def", 16, 17};
// Uses the same boxes as the model above but a narrower range: 110 is refused here and sent there.
const SimulationScreen kNarrowRange{ScreenId::QyConfig_V3, "QEDL2.def", 16, 17};
const SimulationScreen kCompact{ScreenId::g2QyConfig, "", 15, 16};
const SimulationScreen kPulse{ScreenId::g2QyConfig_V4, "", 22, 23};
// This screen has its own box names and item keys, so the expected commands must be built from the
// model's fields and not from fixed item numbers.
const SimulationScreen kSecondCompact{ScreenId::g2QyConfig_V2, "", 22, 23, "24_set", "24_mon", "22", "24"};
const SimulationScreen kMicro{ScreenId::g8QyConfig, "", 18, 19};

// The limits are put in as text, because the number of decimals belongs to the message: "-15.00"
// on one screen, "-5" on another.
ShownBox RangeBox(const std::string& low, const std::string& high) {
  return {"出力設定値は、" + low + "% から " + high + "% の範囲です。", 48, "設定値ﾁｪｯｸ"};
}

// The busy flag stays set for the whole hold, not just during the writes. The OFF button must be
// enabled and have the focus, since it is the way out of the hold.
bool Holding(const ConfigScreen& screen) {
  return screen.app().globals().CommBusy && !screen.Get<CommandButton>("cmdUpload").Enabled() &&
         !screen.Get<CommandButton>("cmdSet").Enabled() && !screen.Tabs().TabEnabled(0) &&
         screen.Get<CommandButton>("cmdStatusMonOFF").Enabled() &&
         screen.ActiveControl() == &screen.Get<CommandButton>("cmdStatusMonOFF");
}

// Not the exact opposite of Holding: a half unlocked screen is neither, so tests that must tell
// the two apart check both.
bool Idle(const ConfigScreen& screen) {
  return !screen.app().globals().CommBusy && screen.Get<CommandButton>("cmdUpload").Enabled() &&
         screen.Get<CommandButton>("cmdSet").Enabled() && screen.Get<CommandButton>("cmdStatusMonOFF").Enabled();
}

// The commands of a successful OUTPUT. Programming mode comes first and the value second; the
// order is part of what is compared.
Transcript StartOf(const SimulationScreen& model, const std::string& value) {
  return Join({ItemWrite("01", model.mode_item, "1"), ItemWrite("01", model.item, value)});
}

// The limits belong to the range: 115 and -15 are sent, 115.01 is refused. Outer blanks are
// dropped before sending, so " -5.5 " goes out as "-5.5", while a number with letters before or
// after it is refused as a whole.
TEST(OutputSimulationTest, TheTextSentMustBeANumberWithinTheScreensRange) {
  struct Case {
    SimulationScreen model;
    const char* typed;
    const char* sent;  // nullptr: refused with the range message
    ShownBox refusal = {};
  };
  const ShownBox first = RangeBox("-15.00", "115.00");
  // A row with nullptr needs its refusal box; accepted rows leave it empty because no message may
  // appear.
  const Case cases[] = {
      {kFirstGeneration, "115", "115"},
      {kFirstGeneration, "-15", "-15"},
      {kFirstGeneration, "115.01", nullptr, first},
      {kFirstGeneration, "", nullptr, first},
      {kFirstGeneration, "50abc", nullptr, first},
      {kFirstGeneration, "x50", nullptr, first},
      {kUniversal, "-20", "-20"},
      {kUniversal, "120.01", nullptr, RangeBox("-20.00", "120.00")},
      {kNarrowRange, "110", nullptr, RangeBox("-5", "105")},
      {kNarrowRange, "105", "105"},
      {kThirdGeneration, "110", "110"},
      {kCompact, "50abc", nullptr, first},
      {kCompact, " -5.5 ", "-5.5"},
      {kCompact, "x50", nullptr, first},
      {kPulse, " 50 ", "50"},
      {kPulse, "50abc", nullptr, first},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(IdentityOf(test.model.screen).name) + " \"" + test.typed + "\"");
    SimulationFixture f;
    ConfigScreen& screen = f.StartSimulation(test.model);

    SimulationFixture::Output(screen, test.model, test.typed);
    if (test.sent) {
      EXPECT_EQ(f.Commands(), StartOf(test.model, test.sent));
      EXPECT_TRUE(f.headless.messages.Log().empty());
      EXPECT_TRUE(Holding(screen));
    } else {
      // The check comes before the mode write, so a refused text must not even put the device into
      // programming mode.
      EXPECT_TRUE(f.Commands().empty());
      EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test.refusal});
      EXPECT_TRUE(Idle(screen));
      // The refused text stays in the box as it was typed.
      EXPECT_EQ(screen.Get<TextBox>("Text", test.model.set_box).Text(), test.typed);
    }
  }
}

// Follows one OUTPUT and one OFF in full: what is sent, what the boxes show while the value is
// being written, and what remains on the screen afterwards.
TEST(OutputSimulationTest, OutputHoldsTheEchoAndOffReleasesIt) {
  struct Case {
    SimulationScreen model;
    // The pause the screen keeps after the programming-mode write.
    std::int64_t mode_wait_ms;
    const char* blink_timer;
  };
  const Case cases[] = {{kFirstGeneration, 0, "Item03_MonitorTimer"},
                        {kUniversal, 500, "Item03_MonitorTimer"},
                        {kSecondCompact, 0, "Item24_monitorTimer"},
                        {kMicro, 0, "Item03_MonitorTimer"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(IdentityOf(test.model.screen).name);
    SimulationFixture f;
    ConfigScreen& screen = f.StartSimulation(test.model);
    TextBox& shown = screen.Get<TextBox>("Text", test.model.shown_box);
    TextBox& set = screen.Get<TextBox>("Text", test.model.set_box);
    // The g8 screen shows the echo in a second box as well; on the others the pointer is null and
    // its checks are skipped.
    TextBox* second = test.model.screen == ScreenId::g8QyConfig ? &screen.Get<TextBox>("Text", 22) : nullptr;
    int colour_changes = 0;
    const TimerControl& blink = screen.Get<TimerControl>(test.blink_timer);
    bool blinking_while_written = false;
    // Runs when the device hears the value write, in the middle of the Output call. The blinking
    // can be seen just then, because the timer is already off again when Output returns.
    f.When("D50", 1, [&] {
      blinking_while_written = blink.Enabled() && (!second || second->BackColor() == SysColor::kInfoBackground);
    });
    // The handler already installed is kept and called after counting, so the screen's changes
    // still reach it.
    auto bar = f.app.forms().OnChanged;
    f.app.forms().OnChanged = [&](Form& form, Control* control) {
      if (control == &shown) ++colour_changes;
      bar(form, control);
    };

    SimulationFixture::Output(screen, test.model, " 50 ");
    // Counted before simulated time moves on, to compare with the count after two more seconds.
    const int changes_while_switching = colour_changes;

    EXPECT_EQ(f.Commands(), StartOf(test.model, "50"));
    // A lower bound: a screen without a pause passes with any gap, and the universal one must
    // leave at least 500 ms.
    EXPECT_GE(f.heard[3].at - f.heard[2].at, test.mode_wait_ms);
    EXPECT_TRUE(blinking_while_written);
    EXPECT_FALSE(blink.Enabled());
    EXPECT_GE(changes_while_switching, 3);
    EXPECT_EQ(shown.Text(), "50");
    EXPECT_EQ(shown.BackColor(), SysColor::kButtonFace);
    if (second) {
      EXPECT_EQ(second->Text(), "50");
      EXPECT_EQ(second->BackColor(), SysColor::kButtonFace);
    }
    EXPECT_TRUE(Holding(screen));
    EXPECT_FALSE(set.Enabled());
    EXPECT_EQ(f.device->Mode(), "1");
    // Two seconds of simulated time, in which a timer left running would change the box again.
    f.headless.runtime.RunUntil(f.headless.runtime.Now() + 2000);
    EXPECT_EQ(colour_changes, changes_while_switching);

    SimulationFixture::Click(screen, "cmdStatusMonOFF");

    // The transcript is not cleared in between, so the commands of OUTPUT come first and OFF adds
    // a single write of mode 0.
    EXPECT_EQ(f.Commands(), Join({StartOf(test.model, "50"), ItemWrite("01", test.model.mode_item, "0")}));
    EXPECT_EQ(f.device->Mode(), "0");
    EXPECT_TRUE(Idle(screen));
    EXPECT_TRUE(set.Enabled());
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

// The two writes fail in different ways. An unanswered value write is tried four times, and the
// screen still holds without a message, with the monitor box emptied. An unanswered mode write is
// also tried four times; then mode 0 is written, the failure is reported, no value is sent and the
// screen is idle again.
TEST(OutputSimulationTest, FailedWritesLeaveTheScreenAsTheyShould) {
  struct Case {
    const char* name;
    const char* silent;  // the command the device does not answer
    Transcript commands;
    std::vector<ShownBox> messages;
    bool holding;
    const char* shown;
    const char* mode;
  };
  // The silent device still does what it is told: a mode write it does not answer is taken.
  const Case cases[] = {
      {"value write", "D50",
       Join({ItemWrite("01", "01", "1"), test_support::Repeated(4, ItemWrite("01", "03", "50"))}), {}, true, "", "1"},
      {"programming mode", "D1",
       Join({test_support::Repeated(4, ItemWrite("01", "01", "1")), ItemWrite("01", "01", "0")}),
       {test_support::BoxOf(MsgProgrammingModeFailed)}, false, "7", "0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SimulationFixture f;
    ConfigScreen& screen = f.StartSimulation(kFirstGeneration);
    TextBox& shown = screen.Get<TextBox>("Text", kFirstGeneration.shown_box);
    // A text from before the OUTPUT tells a box that was emptied from one never touched: the first
    // case expects "" and the second still expects "7".
    shown.SetText("7");
    f.line.InjectFault(test.silent, 0, devsim::Silence());

    SimulationFixture::Output(screen, kFirstGeneration, "50");

    EXPECT_EQ(f.Commands(), test.commands);
    EXPECT_EQ(f.headless.messages.Log(), test.messages);
    EXPECT_EQ(shown.Text(), test.shown);
    EXPECT_EQ(shown.BackColor(), SysColor::kButtonFace);
    EXPECT_EQ(Holding(screen), test.holding);
    EXPECT_EQ(f.device->Mode(), test.mode);
    // Whatever fails, the screen must end up either holding or idle, never partly locked.
    EXPECT_EQ(Idle(screen), !test.holding);
    EXPECT_EQ(screen.Get<TextBox>("Text", kFirstGeneration.set_box).Enabled(), !test.holding);
    EXPECT_FALSE(screen.Get<TimerControl>("Item03_MonitorTimer").Enabled());
  }
}

TEST(OutputSimulationTest, AnEchoThatChangesTheMonitorBoxIsAnEdit) {
  SimulationFixture f;
  ConfigScreen& screen = f.StartSimulation(kFirstGeneration);
  // The device answers 49.5 to the 50 it is sent, so the monitor box and item 3 of the image must
  // take the echo and not the typed text.
  f.device->store().Find("01", "03")->echo_fault = devsim::OtherText("49.5");
  screen.Get<TextBox>("Text", kFirstGeneration.set_box).SetText("50");
  // Filling the set box comes first and the flag is cleared after it, so the edit found at the end
  // stems from the OUTPUT click.
  screen.DataModified = false;

  SimulationFixture::Click(screen, "cmdSet");

  EXPECT_EQ(screen.Get<TextBox>("Text", kFirstGeneration.shown_box).Text(), "49.5");
  EXPECT_EQ(screen.Image.Value(1, 3), "49.5");
  EXPECT_TRUE(screen.DataModified);
}

// The program's choice for a model whose definition gives the set or monitor row no box.
TEST(OutputSimulationTest, WithoutTheBoxesOutputDoesNothing) {
  SimulationFixture f;
  // The definition holds a single row that is not shown, so neither the set nor the monitor row
  // gets a box.
  ConfigScreen& screen =
      f.StartMonitorModel(ScreenId::QyConfig, {{.group = "00", .item = "99", .shown = "N"}}, {}, "QK.def");
  SimulationFixture::ShowInFrames(screen.Get<CommandButton>("cmdSet"));

  SimulationFixture::Click(screen, "cmdSet");

  EXPECT_TRUE(f.Commands().empty());
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_TRUE(Idle(screen));
}

// OFF does not depend on a preceding OUTPUT. It writes monitor mode even on an idle screen, and
// the screen is unlocked whether or not the device answers.
TEST(OutputSimulationTest, OffOnAnIdleScreenWritesMonitorModeAndUnlocks) {
  struct Case {
    bool device_answers;
    std::vector<ShownBox> messages;
  };
  const Case cases[] = {{true, {}}, {false, {test_support::BoxOf(MsgMonitorModeFailed)}}};
  for (const Case& test : cases) {
    SimulationFixture f;
    ConfigScreen& screen = f.StartSimulation(kFirstGeneration);
    if (!test.device_answers) f.line.InjectFault("D0", 0, devsim::Silence());

    SimulationFixture::Click(screen, "cmdStatusMonOFF");

    // One write when it is answered; otherwise the first attempt and three repeats, followed by
    // the message.
    const int attempts = test.device_answers ? 1 : 4;
    EXPECT_EQ(f.Commands(), test_support::Repeated(attempts, ItemWrite("01", "01", "0")));
    EXPECT_EQ(f.headless.messages.Log(), test.messages);
    EXPECT_TRUE(Idle(screen));
    // The focus goes back to the box for the next value.
    EXPECT_EQ(screen.ActiveControl(), &screen.Get<TextBox>("Text", kFirstGeneration.set_box));
  }
}

// The three ways of closing must send the same commands and ask the save question once. They
// differ in when the close is asked for and in what the answer leaves behind.
TEST(OutputSimulationTest, AClosedScreenReleasesTheOutputBeforeTheSaveQuestion) {
  struct Case {
    const char* name;
    bool during_write;
    int answer;
  };
  const Case cases[] = {{"holding, No ends the program", false, MsgAnswer::kNo},
                        {"holding, Cancel keeps it idle", false, MsgAnswer::kCancel},
                        {"during the value write, No", true, MsgAnswer::kNo}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SimulationFixture f;
    ConfigScreen& screen = f.StartSimulation(kFirstGeneration);
    // The echo 49 changes the monitor box, which counts as an edit; that gives the close something
    // to ask about.
    f.device->store().Find("01", "03")->echo_fault = devsim::OtherText("49");
    // The answer is queued beforehand, because the question comes up inside the call that closes
    // the screen.
    f.headless.messages.Answer(test.answer);
    bool close_refused = false;
    if (test.during_write) {
      // While the value write is running, Unload returns false and the close is only remembered.
      // It is carried out once the write is over, which is why ProgramEnd comes out of Output here
      // and not out of Unload.
      f.When("D50", 1, [&] { close_refused = !screen.Unload(); });
      EXPECT_THROW(SimulationFixture::Output(screen, kFirstGeneration, "50"), ProgramEnd);
      EXPECT_TRUE(close_refused);
    } else {
      SimulationFixture::Output(screen, kFirstGeneration, "50");
      if (test.answer == MsgAnswer::kNo)
        EXPECT_THROW(screen.Unload(), ProgramEnd);
      else
        EXPECT_FALSE(screen.Unload());
    }

    EXPECT_EQ(f.Commands(), Join({StartOf(kFirstGeneration, "50"), ItemWrite("01", "01", "0")}));
    EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
    EXPECT_EQ(f.device->Mode(), "0");
    // After No the program has ended, so the state of the screen is checked for Cancel alone.
    if (test.answer == MsgAnswer::kNo) continue;
    EXPECT_TRUE(screen.Loaded());
    EXPECT_TRUE(Idle(screen));
    // Cancel must also withdraw the request to exit, or the flag would outlast the refused close.
    EXPECT_FALSE(f.app.globals().ExitRequested);
  }
}

// A text that is no plain number would reach the device as another value (a part of it, or with an
// exponent): on every installed model it is refused with the range message and nothing is sent.
TEST(OutputSimulationTest, InstalledModelsRefuseTextsThatAreNoPlainNumber) {
  const SimulationScreen installed[] = {
      {ScreenId::QyConfig, "QK.def", 19, 20},
      {ScreenId::g2QyConfig_V2, "G2YPA2.def", 22, 23, "24_set", "24_mon", "22", "24"},
      {ScreenId::g2QyConfig_V3, "G2YPA.def", 12, 13},
      {ScreenId::g2QyConfig_V5, "G2YPA5.def", 22, 23}};
  for (const SimulationScreen& model : installed)
    for (const char* typed : {"12a3", "50,5", "5 0", "1e2", "1E1", "5.0.1"}) {
      SCOPED_TRACE(std::string(model.def_file) + " \"" + typed + "\"");
      // A new program and device for each text, so the transcript and the message log hold the
      // result of one attempt.
      test_support::InstalledProgramWithDevice program;
      ConfigScreen& screen = program.ChooseWithDevice(model.def_file);
      // Read before OUTPUT, so the comparison below also catches a change to the device's stored
      // value.
      const std::string output_before = program.device->store().Value("01", model.item);

      SimulationFixture::Output(screen, model, typed);

      EXPECT_EQ(program.line.Transcript(), Transcript{});
      EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{RangeBox("-15.00", "115.00")});
      EXPECT_EQ(program.device->store().Value("01", model.item), output_before);
      EXPECT_TRUE(Idle(screen));
    }
}

// Installed models and their devices: OUTPUT holds the echo, OFF unlocks, and a close while
// holding puts the device back into monitor mode before the save question.
TEST(OutputSimulationTest, InstalledModelsHoldAndReleaseTheirOutput) {
  const SimulationScreen installed[] = {
      {ScreenId::QyConfig, "QK.def", 19, 20},
      {ScreenId::UnivConfig, "QAE.def", 18, 19},
      {ScreenId::QyConfig_V2, "QEKD.def", 20, 21},
      {ScreenId::QyConfig_V2, "QDZG.def", 20, 21},
      {ScreenId::QyConfig_V2, "QEKF.def", 20, 21},
      {ScreenId::QyConfig_V3, "QHK2.def", 16, 17},
      {ScreenId::g2QyConfig, "G2YT.def", 15, 16},
      {ScreenId::g2UnivConfig, "G2YU.def", 18, 19},
      {ScreenId::g8QyConfig, "G8YT2.def", 18, 19},
      {ScreenId::g2QyConfig_V2, "G2YPA2.def", 22, 23, "24_set", "24_mon", "22", "24"},
      {ScreenId::g2QyConfig_V3, "G2YPA.def", 12, 13},
      {ScreenId::g2QyConfig_V4, "G2YPA4.def", 22, 23},
      {ScreenId::g2QyConfig_V5, "G2YPA5.def", 22, 23}};
  for (const SimulationScreen& model : installed) {
    SCOPED_TRACE(model.def_file);
    test_support::InstalledProgramWithDevice program;
    ConfigScreen& screen = program.ChooseWithDevice(model.def_file);
    // With 49.9 as the answer to 50, a monitor box that merely copied the typed text would fail
    // the check below.
    program.device->store().Find("01", model.item)->echo_fault = devsim::OtherText("49.9");
    EXPECT_TRUE(test_support::Reachable(screen.Get<TextBox>("Text", model.set_box))) << "the model's frame is shown";

    SimulationFixture::Output(screen, model, "50");

    EXPECT_EQ(program.line.Transcript(), StartOf(model, "50"));
    EXPECT_EQ(screen.Get<TextBox>("Text", model.shown_box).Text(), "49.9");
    EXPECT_TRUE(Holding(screen));

    SimulationFixture::Click(screen, "cmdStatusMonOFF");

    EXPECT_TRUE(Idle(screen));
    // A second OUTPUT after OFF shows that the screen can hold again, and sets up the close while
    // holding.
    SimulationFixture::Output(screen, model, "25");
    // Drops the commands sent so far, so the transcript compared at the end holds just what the
    // close sends: one write of mode 0.
    program.line.ClearTranscript();
    program.headless.messages.Answer(MsgAnswer::kNo);

    EXPECT_THROW(screen.Unload(), ProgramEnd);

    EXPECT_EQ(program.line.Transcript(), ItemWrite("01", model.mode_item, "0"));
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  }
}

}  // namespace output_simulation_test
}  // namespace virdal
