// The compact frequency screen's output trim: START (the zero group in monitor mode) locks the
// screen and sends the step to a typed target, each pass re-reads the trims, the last press goes to
// the device as a relative command at the next pass, STOP unlocks at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "monitor/item_blink.h"
#include "support/copied_program.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/shipped_models.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace output_trim_test {

using test_support::BoxOf;
using test_support::ItemLine;
using test_support::MonitorFixture;
using test_support::Join;
using test_support::Transcript;

// The trim boxes, empty, and the device's zero and span trims, as fractions.
ConfigScreen& StartTrim(MonitorFixture& f, const std::string& trims) {
  const std::vector<ItemLine> rows = {
      {.item = "28_zero", .shown = "Y", .text_box = "13", .device_name = "Output Trim Value"},
      {.item = "28_span", .shown = "Y", .text_box = "14", .device_name = "Output Trim Value"}};
  ConfigScreen& screen = f.StartMonitorModel(ScreenId::g2QyConfig_V2, rows, {}, "K2H.def");
  f.device->store().SetValue("01", "28", trims);
  // No target typed.
  for (int box : {13, 14}) screen.Get<TextBox>("Text", box).SetText("");
  return screen;
}

const Transcript kTrimRead = {"G01", "I28", "D"};

TEST(OutputTrimTest, StartStepsToTheTypedTargetThenEachPassReadsTheTrims) {
  struct Case {
    const char* name;
    const char* group;
    const char* typed;
    const char* trims;  // the device's zero and span trims, as fractions
    Transcript start;   // up to the first pass's read
    const char* shown;
  };
  const Case cases[] = {
      {"zero target", "OutZero", "0.50", "0.0025 1",
       Join({{"G01", "I22", "D0"}, kTrimRead, kTrimRead, {"G01", "I29", "DZ25"}}), "0.50"},
      // The raw difference would be 28.999999999999996 hundredths.
      {"zero target rounded to hundredths", "OutZero", "0.29", "0 1",
       Join({{"G01", "I22", "D0"}, kTrimRead, kTrimRead, {"G01", "I29", "DZ29"}}), "0.29"},
      {"span without target or mode", "OutSpan", "", "0.0025 1", {}, "100.00"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartTrim(f, test.trims);
    const std::string row = std::string("cmd") + test.group;
    TextBox& box = screen.Get<TextBox>("Text", std::string(test.group) == "OutZero" ? 13 : 14);
    box.SetText(test.typed);
    const int reads_before_pass = static_cast<int>(std::count(test.start.begin(), test.start.end(), "I28"));
    bool locked = false;
    f.When("I28", reads_before_pass + 1, [&] {
      locked = !screen.Get<CommandButton>("cmdUpload").Enabled() && screen.Get<CommandButton>(row + "Start").Enabled();
      screen.Get<CommandButton>(row + "Start").UserClick();
      locked = locked && screen.Get<CommandButton>("cmdUpload").Enabled() && f.app.globals().CommBusy;
    });

    MonitorFixture::Click(screen, row + "Start");

    EXPECT_EQ(f.Commands(), Join({test.start, kTrimRead}));
    EXPECT_EQ(box.Text(), test.shown);
    EXPECT_EQ(box.BackColor(), SysColor::kInfoBackground);
    EXPECT_TRUE(locked) << "locked while running; unlocked at STOP, busy until the loop ends";
    EXPECT_FALSE(f.app.globals().CommBusy);
  }
}

TEST(OutputTrimTest, OnlyTheLastPressGoesToTheDeviceWithinTheRange) {
  struct Case {
    const char* name;
    const char* group;
    const char* trims;
    std::vector<const char*> presses;
    Transcript sent;  // at the second pass, before its read
    std::function<void(MessageBoxHost&)> message = nullptr;
  };
  const Case cases[] = {
      {"two presses: the second", "OutZero", "0 1", {"P01", "M001"}, Join({kTrimRead, {"G01", "I29", "DZ-1"}})},
      {"zero to exactly 6", "OutZero", "0.0599 1", {"P001"}, Join({kTrimRead, {"G01", "I29", "DZ1"}})},
      {"zero beyond 6", "OutZero", "0.0595 1", {"P01"}, kTrimRead,
       [](MessageBoxHost& host) { MsgZeroFineRange(host, "-6", "6"); }},
      {"span beyond 106", "OutSpan", "0 1.0595", {"P01"}, kTrimRead,
       [](MessageBoxHost& host) { MsgSpanFineRange(host, "94", "106"); }},
      {"span down", "OutSpan", "0 1.0595", {"M01"}, Join({kTrimRead, {"G01", "I29", "DS-10"}})},
      {"reset", "OutSpan", "0 1.0595", {"Reset"}, {"G01", "I29", "DC0"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartTrim(f, test.trims);
    const std::string row = std::string("cmd") + test.group;
    f.When("I28", 1, [&] {
      for (const char* press : test.presses) screen.Get<CommandButton>(row + press).UserClick();
    });
    const int second_pass_read = 2 + static_cast<int>(std::count(test.sent.begin(), test.sent.end(), "I28"));
    f.When("I28", second_pass_read, [&] { screen.Get<CommandButton>(row + "Start").UserClick(); });

    MonitorFixture::Click(screen, row + "Start");

    const Transcript mode = std::string(test.group) == "OutZero" ? Transcript{"G01", "I22", "D0"} : Transcript{};
    EXPECT_EQ(f.Commands(), Join({mode, kTrimRead, test.sent, kTrimRead}));
    const std::vector<ShownBox> messages = test.message ? std::vector<ShownBox>{BoxOf(test.message)} : std::vector<ShownBox>{};
    EXPECT_EQ(f.headless.messages.Log(), messages);
  }
}

TEST(OutputTrimTest, NoStepWithoutTheDevicesTrimAndNoneAfterStop) {
  struct Case {
    const char* name;
    bool trims_answered;
    bool stop_with_press;
    Transcript after_first_read;
  };
  const Case cases[] = {
      {"no reply: the step is not sent", false, false, test_support::Repeated(8, kTrimRead)},
      {"STOP drops the press", true, true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartTrim(f, "0 1");
    if (!test.trims_answered) f.line.InjectFault("D", 0, devsim::Silence());
    f.When("I28", 1, [&] {
      screen.Get<CommandButton>("cmdOutSpanP001").UserClick();
      if (test.stop_with_press) screen.Get<CommandButton>("cmdOutSpanStart").UserClick();
    });
    // Without a stop with the press, STOP while the second pass reads.
    f.When("I28", 5, [&] { screen.Get<CommandButton>("cmdOutSpanStart").UserClick(); });

    MonitorFixture::Click(screen, "cmdOutSpanStart");

    const int first_read_attempts = test.trims_answered ? 1 : 4;
    EXPECT_EQ(f.Commands(),
              Join({test_support::Repeated(first_read_attempts, kTrimRead), test.after_first_read}));
  }
}


// The shipped frequency model with its factory device (trims "0 1": 0 % and 100 %): a target typed
// 0.50 % away, then START, and STOP while the first pass reads. The device adds a step each time it
// hears it, so the step goes once whatever line follows the answer to the command's item select;
// a step left without answer is not sent again, and the user is told.
TEST(OutputTrimTest, ATypedStepGoesToTheShippedDeviceOnce) {
  struct Case {
    const char* name;
    const char* group;
    const char* typed;
    const char* faulty;  // the command whose first answer goes wrong
    devsim::Misbehaviour fault;
    Transcript sent;
    const char* trims;
    std::vector<ShownBox> messages = {};
  };
  const Transcript zero_start = Join({{"G01", "I22", "D0"}, kTrimRead, kTrimRead});
  const Transcript zero_step = Join({zero_start, {"G01", "I29", "DZ50"}, kTrimRead});
  const Case cases[] = {
      {"zero, clean line", "OutZero", "0.50", "", nullptr, zero_step, "0.005 1"},
      {"zero, the item select's answer sent twice", "OutZero", "0.50", "I29", devsim::SentTwice(1), zero_step,
       "0.005 1"},
      {"zero, a stray \"COK\" after it", "OutZero", "0.50", "I29", devsim::LineAfter("COK\r", 1), zero_step,
       "0.005 1"},
      {"zero, a stray prompt line after it", "OutZero", "0.50", "I29", devsim::LineAfter("D      enter item\r", 1),
       zero_step, "0.005 1"},
      {"span, the item select's answer sent twice", "OutSpan", "100.50", "I29", devsim::SentTwice(1),
       Join({kTrimRead, kTrimRead, {"G01", "I29", "DS50"}, kTrimRead}), "0 1.005"},
      // The answer comes while the pass's group select waits, which the select refuses.
      {"zero, the step's answer later than its time-out", "OutZero", "0.50", "DZ50", devsim::Delay(3'500),
       Join({zero_start, {"G01", "I29", "DZ50", "G01"}, kTrimRead}), "0.005 1", {BoxOf(MsgCommError)}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    test_support::ServedProgram program;
    ConfigScreen& screen = program.Start("G2YPA2.def");
    const std::string row = std::string("cmd") + test.group;
    TextBox* box = ItemBox(screen, "01", std::string("28_") + (std::string(test.group) == "OutZero" ? "zero" : "span"));
    ASSERT_NE(box, nullptr);
    test_support::ChooseTabOf(*box);
    ASSERT_TRUE(box->UserType(test.typed));
    program.line.ClearTranscript();
    if (test.fault) program.line.InjectFault(test.faulty, 1, test.fault);
    // STOP while the first pass reads: the start reads the trims twice.
    program.line.SetAnswerFilter([&, reads = 0](const std::string& command, std::vector<devsim::TimedChunk> chunks) mutable {
      if (command == "I28" && ++reads == 3)
        program.headless.runtime.At(program.headless.runtime.Now(),
                                    [&] { screen.Get<CommandButton>(row + "Start").UserClick(); });
      return chunks;
    });

    MonitorFixture::Click(screen, row + "Start");

    EXPECT_EQ(program.line.Transcript(), test.sent);
    EXPECT_EQ(program.store().Value("01", "28"), test.trims);
    EXPECT_EQ(program.served->device().Mode(), "0");
    EXPECT_EQ(program.headless.messages.Log(), test.messages);
    EXPECT_FALSE(program.app.globals().CommBusy);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  }
}

// A port that tells a loop spinning at one moment of the virtual clock that it has closed, so that
// the loop ends (with its message) and its test fails instead of hanging; a loop that keeps its pace
// asks a few times at one moment.
class SpinBoundPort : public SimPort {
 public:
  using SimPort::SimPort;
  bool PortOpen() const override {
    if (runtime().Now() != moment_) {
      moment_ = runtime().Now();
      asks_ = 0;
    }
    spun_ = spun_ || ++asks_ > kAsksAtOneMoment;
    return !spun_ && SimPort::PortOpen();
  }
  bool Spun() const { return spun_; }

 private:
  static constexpr int kAsksAtOneMoment = 1'000;
  mutable std::int64_t moment_ = -1;
  mutable int asks_ = 0;
  mutable bool spun_ = false;
};

// The program on the copied folder, as CopiedProgram, on that port.
struct ProgramOnSpinBoundPort : test_support::CopiedSystemFolder {
  HeadlessRuntime runtime;
  ScriptedMessageBoxes messages;
  ScriptedFileDialogs files;
  SpinBoundPort port{runtime};
  Platform platform{runtime, messages, files, port};
  Application app{platform, folder.path()};
  devsim::SimDevice line{port, 1200};
  std::unique_ptr<devsim::Personality> device;

  ConfigScreen& Start(const std::string& def_file) {
    messages.AcceptOkBoxes(true);
    StartProgram(app);
    ConfigScreen& screen = test_support::ChooseModel(app, def_file);
    device = test_support::AttachModelDevice(line, screen, def_file);
    return screen;
  }
};

// The shipped definition with the group's row taken out, as an editor may leave it: the file reads
// whole, but the group has no box. Its loop still reads the trims and waits at its pace (it never
// spins), and STOP, clicked 5 s after START, ends it.
TEST(OutputTrimTest, AGroupWithoutItsBoxKeepsItsPaceAndStopEndsIt) {
  constexpr std::int64_t kStopAfterMs = 5'000;
  constexpr int kPassMs = 900;
  for (const char* group : {"OutZero", "OutSpan"}) {
    SCOPED_TRACE(group);
    ProgramOnSpinBoundPort program;
    const std::filesystem::path path = program.DefinitionPath("G2YPA2.def");
    std::string bytes = test_support::FileBytes(path);
    const std::string row = std::string("\r\n01,28_") + (std::string(group) == "OutZero" ? "zero," : "span,");
    const std::size_t at = bytes.find(row);
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, bytes.find("\r\n", at + 2) - at);
    test_support::WriteFileBytes(path, bytes);
    ConfigScreen& screen = program.Start("G2YPA2.def");
    ASSERT_EQ(program.messages.Log(), std::vector<ShownBox>{}) << "the definition reads whole";
    CommandButton& start = screen.Get<CommandButton>(std::string("cmd") + group + "Start");
    HeadlessRuntime& runtime = program.runtime;
    runtime.At(runtime.Now() + kStopAfterMs, [&] { start.UserClick(); });

    MonitorFixture::Click(screen, std::string("cmd") + group + "Start");

    EXPECT_FALSE(program.port.Spun()) << "the loop spins";
    const Transcript& sent = program.line.Transcript();
    const auto reads = std::count(sent.begin(), sent.end(), "I28");
    EXPECT_GE(reads, 1);
    EXPECT_LE(reads, kStopAfterMs / kPassMs + 1) << "each pass waits";
    const Transcript mode = std::string(group) == "OutZero" ? Transcript{"G01", "I22", "D0"} : Transcript{};
    EXPECT_EQ(sent, Join({mode, test_support::Repeated(static_cast<int>(reads), kTrimRead)}));
    EXPECT_EQ(start.Caption(), "START");
    EXPECT_FALSE(program.app.globals().CommBusy);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  }
}

}  // namespace output_trim_test
}  // namespace virdal
