/*
 * Runs the mode switches of ModeWriter against a simulated device and compares what was sent,
 * shown and waited for. A test describes a run as a Scenario. RunOn picks the device's personality
 * from the dialect, and Run builds program and device, applies the arrangement, calls one writer
 * and returns what happened as an Outcome. Times come from the simulated clock, so retries and
 * waits can be compared to the millisecond.
 */
#include "common/protocol/mode_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/prompt_personality.h"
#include "devsim/reply_code_personality.h"
#include "support/device_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace mode_writer_test {

using devsim::Silence;
using test_support::ProgramFixture;
using test_support::Repeated;
using test_support::Transcript;

constexpr const char* kModeItemName = "Prog/Monitor";

// Ties one switch of ModeWriter to the value it must write and to the box it must show on failure,
// so that one test body can serve several switches.
struct Writer {
  const char* name;
  const char* value;
  // nullopt: the writer gives no result.
  std::function<std::optional<bool>(ModeWriter&)> call;
  void (*message)(MessageBoxHost&);
};

const Writer kProgramming{"programming", "1", [](ModeWriter& w) { return std::optional(w.EnterProgrammingMode()); },
                          MsgProgrammingModeFailed};
const Writer kMonitor{"monitor", "0", [](ModeWriter& w) { return std::optional(w.EnterMonitorMode()); },
                      MsgMonitorModeFailed};
// EnterIoCheckMode returns nothing, so the call yields an empty optional, and the tests of this
// writer judge it by transcript, mode and boxes.
const Writer kIoCheck{"I/O check", "A",
                      [](ModeWriter& w) {
                        w.EnterIoCheckMode();
                        return std::optional<bool>();
                      },
                      MsgModeChangeFailed};

// What distinguishes the screens: the item that holds the mode, how often a failing switch is
// tried, and how long the programming switch waits afterwards.
struct ScreenRow {
  ScreenId screen;
  Dialect dialect;
  const char* mode_item;
  int attempts;
  int programming_wait_ms;
};

// Screen, dialect, mode item, attempts, wait after the programming-mode write.
const ScreenRow kScreenRows[] = {
    {ScreenId::QyConfig, Dialect::ReplyCode, "01", 4, 0},
    {ScreenId::UnivConfig, Dialect::ReplyCode, "01", 4, 500},
    {ScreenId::QyConfig_V2, Dialect::TextPrompt, "01", 4, 500},
    {ScreenId::g2QyConfig, Dialect::TextPrompt, "01", 4, 0},
    {ScreenId::g2UnivConfig, Dialect::TextPrompt, "01", 4, 0},
    {ScreenId::g8QyConfig, Dialect::TextPrompt, "01", 4, 0},
    {ScreenId::g2QyConfig_V2, Dialect::TextPrompt, "22", 4, 0},
    {ScreenId::g2QyConfig_V3, Dialect::TextPrompt, "01", 4, 0},
    {ScreenId::g2QyConfig_V4, Dialect::ReplyCode, "01", 4, 0},
    {ScreenId::g2QyConfig_V5, Dialect::ReplyCode, "01", 4, 0},
    {ScreenId::QyConfig_V3, Dialect::ReplyCode, "01", 2, 0},
};

struct Scenario {
  ScreenId screen;
  // A reference, so the writer must outlive the scenario. The ones used here are constants of the
  // namespace.
  const Writer& writer;
  const char* mode_item;
  // Called after Run has set up its defaults, so it can replace them or add a fault.
  std::function<void(devsim::SimDevice&, devsim::Personality&, DeviceItemNames&)> arrange;
};

struct Outcome {
  std::optional<bool> result;
  Transcript transcript;
  std::vector<ShownBox> boxes;
  // Stays -1 if no box is shown, which sets it apart from a box at time 0.
  std::int64_t box_at = -1;
  std::int64_t ends_at = 0;
  // When the echo of the last command came back, the point from which the wait after a switch is
  // measured. It stays 0 if nothing was written to the port.
  std::int64_t echo_arrived_at = 0;
  std::string mode;
  std::string other_item;  // the item of "01"/"01" and "01"/"22" that is not the mode item
};

// Runs one writer against a device of the given dialect whose mode item is named kModeItemName and
// listed among the model's item names.
template <class Personality>
Outcome Run(const Scenario& scenario) {
  ProgramFixture<Personality> f;
  // A second item under the other number shows a write that went to the wrong place: for mode item
  // "22" it is "01", and it must still read "idle" at the end.
  const std::string other = std::string(scenario.mode_item) == "01" ? "22" : "01";
  f.personality.store().Define("01", scenario.mode_item, {kModeItemName, "idle"});
  f.personality.store().Define("01", other, {"Other Item", "idle"});
  f.personality.SetModeItem("01", scenario.mode_item);
  // A prompt device answers with the item's name, and the switch goes on only if that name is
  // known. Listing it here is what lets the default runs succeed.
  f.app.device_item_names()[5] = kModeItemName;
  // Has to follow the definitions above, since an arrangement may redefine the mode item or empty
  // the list of names.
  scenario.arrange(f.device, f.personality, f.app.device_item_names());
  Outcome out;
  // The time is noted while the box is being answered, so waits that come before the box are part
  // of it.
  f.headless.messages.AnswerWith([&](const ShownBox&) {
    out.box_at = f.Now();
    return MsgAnswer::kOk;
  });
  ModeWriter writer(f.app, scenario.screen);
  out.result = scenario.writer.call(writer);
  out.transcript = f.device.Transcript();
  out.boxes = f.headless.messages.Log();
  out.ends_at = f.Now();
  const auto& writes = f.headless.port.Writes();
  if (!writes.empty()) out.echo_arrived_at = f.EchoArrives(writes.back());
  out.mode = f.personality.Mode();
  out.other_item = f.personality.store().Value("01", other);
  return out;
}

Outcome RunOn(Dialect dialect, const Scenario& scenario) {
  if (dialect == Dialect::TextPrompt) return Run<devsim::PromptPersonality>(scenario);
  return Run<devsim::ReplyCodePersonality>(scenario);
}

// Gets the expected box by running the message function against a scripted host, so the tests
// repeat none of its text.
std::vector<ShownBox> BoxOf(void (*message)(MessageBoxHost&)) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  message(boxes);
  return boxes.Log();
}

void Answering(devsim::SimDevice&, devsim::Personality&, DeviceItemNames&) {}
// Silence at the group command, the first of the exchange, so a switch cannot get as far as naming
// or writing the item.
void Silent(devsim::SimDevice& device, devsim::Personality&, DeviceItemNames&) {
  device.InjectFault("G01", 0, Silence());
}

TEST(ModeWriterTest, EveryScreenWritesItsModeItemWithItsRetriesAndWaits) {
  for (const ScreenRow& row : kScreenRows) {
    for (const Writer* writer : {&kProgramming, &kMonitor}) {
      const std::string label = std::string(IdentityOf(row.screen).name) + " " + writer->name;
      // The wait belongs to the programming switch. The monitor switch is expected to end without
      // one on every screen in the table.
      const int wait_ms = writer == &kProgramming ? row.programming_wait_ms : 0;

      const Outcome done = RunOn(row.dialect, {row.screen, *writer, row.mode_item, Answering});
      EXPECT_EQ(done.result, true) << label;
      EXPECT_EQ(done.transcript,
                (Transcript{"G01", std::string("I") + row.mode_item, std::string("D") + writer->value}))
          << label;
      EXPECT_EQ(done.mode, writer->value) << label;
      EXPECT_EQ(done.other_item, "idle") << label;
      EXPECT_TRUE(done.boxes.empty()) << label;
      // On success the writer returns as soon as the last echo is in, plus the wait: 500 ms later
      // for UnivConfig in programming mode, at the same moment for QyConfig.
      EXPECT_EQ(done.ends_at, done.echo_arrived_at + wait_ms) << label;

      const Outcome failed = RunOn(row.dialect, {row.screen, *writer, row.mode_item, Silent});
      EXPECT_EQ(failed.result, false) << label;
      EXPECT_EQ(failed.transcript, Repeated(row.attempts, {"G01"})) << label;
      EXPECT_EQ(failed.boxes, BoxOf(writer->message)) << label;
      // Each silent attempt lasts 3000 ms, and the wait is kept on failure too, before the box: 4
      // * 3000 + 500 = 12500 for UnivConfig in programming mode, 2 * 3000 = 6000 for QyConfig_V3.
      EXPECT_EQ(failed.box_at, row.attempts * 3000 + wait_ms) << label;
      EXPECT_EQ(failed.mode, "idle") << label;
    }
  }
}

TEST(ModeWriterTest, TheIoCheckWriterOfTheUniversalInputScreen) {
  // This screen waits 500 ms after its programming switch but not after the I/O check, so the
  // failure box comes at 4 * 3000 = 12000.
  const Outcome done = RunOn(Dialect::ReplyCode, {ScreenId::UnivConfig, kIoCheck, "01", Answering});
  EXPECT_EQ(done.transcript, (Transcript{"G01", "I01", "DA"}));
  EXPECT_EQ(done.mode, "A");
  EXPECT_TRUE(done.boxes.empty());
  EXPECT_EQ(done.ends_at, done.echo_arrived_at) << "no wait";

  const Outcome failed = RunOn(Dialect::ReplyCode, {ScreenId::UnivConfig, kIoCheck, "01", Silent});
  EXPECT_EQ(failed.transcript, Repeated(4, {"G01"}));
  EXPECT_EQ(failed.boxes, BoxOf(MsgModeChangeFailed));
  EXPECT_EQ(failed.box_at, 12000);
}

// The refusal comes at the data command, after group and item were accepted. Each of the four
// attempts therefore starts again from the group command and sends all three commands, where
// silence at the group repeats G01 alone.
TEST(ModeWriterTest, ARefusalFailsTheSwitchLikeSilence) {
  const Outcome out =
      RunOn(Dialect::ReplyCode, {ScreenId::QyConfig, kProgramming, "01",
                                 [](auto&, devsim::Personality& p, auto&) { p.AnswerInstead("D1", 0, "CNG"); }});
  EXPECT_EQ(out.result, false);
  EXPECT_EQ(out.transcript, Repeated(4, {"G01", "I01", "D1"}));
  EXPECT_EQ(out.boxes, BoxOf(MsgProgrammingModeFailed));
}

// The list of names is emptied, so the name Run uses is unknown: the switch stops after I01 in
// each attempt and writes no data. "Maintenance SW" is accepted without being listed.
TEST(ModeWriterTest, APromptDeviceMustNameTheModeItemWithAKnownName) {
  const struct {
    const char* device_name;
    bool switched;
    Transcript transcript;
  } cases[] = {
      {kModeItemName, false, Repeated(4, {"G01", "I01"})},
      {"Maintenance SW", true, {"G01", "I01", "D0"}},
  };
  for (const auto& test : cases) {
    const Outcome out = RunOn(Dialect::TextPrompt, {ScreenId::g2QyConfig, kMonitor, "01",
                                                    [&](auto&, devsim::Personality& p, DeviceItemNames& names) {
                                                      p.store().Define("01", "01", {test.device_name, "idle"});
                                                      // Removes the name that Run has put into the list
                                                      // before this arrangement is called.
                                                      names.fill(std::string());
                                                    }});
    EXPECT_EQ(out.result, test.switched) << test.device_name;
    EXPECT_EQ(out.transcript, test.transcript) << test.device_name;
  }
}

}  // namespace mode_writer_test
}  // namespace virdal
