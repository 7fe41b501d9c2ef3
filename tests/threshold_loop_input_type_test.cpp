// The input type that switches the threshold's controls off, chosen while the threshold loop runs:
// the loop is ended by its own STOP first, so the device does not stay in programming mode with a
// STOP button the user cannot reach.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/open_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace threshold_loop_input_type_test {

using test_support::InstalledProgramWithDevice;
using test_support::Transcript;

constexpr int kTypeList = 3;

// The installed fifth-generation pulse model; the user's action runs from the event loop when the
// device hears the command for the n-th time.
struct PulseProgram : InstalledProgramWithDevice {
  struct Action {
    std::string command;
    int occurrence;
    std::function<void()> act;
  };
  ConfigScreen& screen = ChooseWithDevice("G2YPA5.def");
  std::vector<Action> actions;
  std::map<std::string, int> arrivals;

  PulseProgram() {
    line.SetResponder([this](const std::string& heard) {
      ++arrivals[heard];
      for (const Action& action : actions)
        if (action.command == heard && action.occurrence == arrivals[heard])
          headless.runtime.At(headless.runtime.Now(), action.act);
      return device->Answer(heard);
    });
  }
  void When(const std::string& command, int occurrence, std::function<void()> act) {
    actions.push_back({command, occurrence, std::move(act)});
  }
  CommandButton& Start() const { return screen.Get<CommandButton>("cmdThresholdStart"); }
  // The user clicks START or STOP, on the page that holds it.
  bool ClickStart() const {
    test_support::OpenFixture::Show(Start());
    return Start().UserClick();
  }
};

TEST(ThresholdLoopInputTypeTest, ChoosingTheTypeWithoutThresholdStopsTheLoopFirst) {
  const struct {
    const char* type;
    bool loop_stopped;
  } kCases[] = {
      {"RS-422", true},
      {"接点", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    PulseProgram program;
    test_support::UserChooseEntry(program.screen, kTypeList, "電圧パルス");
    program.headless.runtime.SetTimeLimit(program.headless.runtime.Now() + 600'000);
    program.When("I06", 1, [&] { test_support::UserChooseEntry(program.screen, kTypeList, c.type); });
    if (!c.loop_stopped)
      program.When("I06", 2, [&] { ASSERT_TRUE(program.ClickStart()); });

    ASSERT_TRUE(program.ClickStart());

    const Transcript& heard = program.line.Transcript();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(Transcript(heard.end() - 3, heard.end()), (Transcript{"G01", "I01", "D0"}))
        << "the loop's end returns the device to monitor mode";
    EXPECT_EQ(program.device->store().Value("01", "01"), "0");
    EXPECT_EQ(program.Start().Caption(), "START");
    EXPECT_EQ(program.Start().Enabled(), !c.loop_stopped);
    EXPECT_EQ(program.screen.Get<Frame>("Frame", 1).Enabled(), !c.loop_stopped);
    EXPECT_FALSE(program.app.globals().CommBusy);
    EXPECT_TRUE(program.headless.messages.Log().empty());
  }
}

}  // namespace threshold_loop_input_type_test
}  // namespace virdal
