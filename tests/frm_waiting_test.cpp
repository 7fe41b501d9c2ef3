#include "common/waiting/frm_waiting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "common/texts/captions.h"
#include "devsim/prompt_personality.h"
#include "support/device_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace frm_waiting_test {

using Fixture = test_support::ProgramFixture<devsim::PromptPersonality>;
using test_support::Transcript;

struct Sample {
  double value;
  bool loaded;
  bool operator==(const Sample&) const = default;
};

// Reads the bar halfway through each 500 ms step of a showing that starts now, and once after it.
void SampleEachStep(Fixture& f, frmWaiting& dialog, std::vector<Sample>& samples) {
  const std::int64_t start = f.Now();
  for (int step = 0; step <= frmWaiting::kSteps; ++step) {
    // The 250 ms offset keeps samples off the multiples of 500 where the bar moves, so callback
    // order cannot decide a value. Samples fall at 250, 750 and so on; the last, at 5750, finds
    // the dialog unloaded.
    f.headless.runtime.At(start + step * 500 + 250, [&] {
      samples.push_back({dialog.Get<ProgressBar>("Reset_ProgressBar").Value(), dialog.Loaded()});
    });
  }
}

TEST(WaitingDialogTest, FillsInElevenStepsOf500MsThenUnloadsItself) {
  Fixture f;
  frmWaiting& dialog = WaitingDialog(f.app);
  const std::vector<Sample> expected = {{0, true},  {10, true}, {20, true}, {30, true}, {40, true},  {50, true},
                                        {60, true}, {70, true}, {80, true}, {90, true}, {100, true}, {100, false}};
  // The second showing proves that the bar starts from 0 again, although the first left it at 100.
  for (int showing = 1; showing <= 2; ++showing) {
    const std::int64_t start = f.Now();
    std::vector<Sample> samples;
    SampleEachStep(f, dialog, samples);
    dialog.ShowModal();
    EXPECT_EQ(f.Now() - start, 5500) << "showing " << showing;
    EXPECT_FALSE(dialog.Loaded()) << "showing " << showing;
    // ShowModal returns at 5500, before the last sample is due. It must run here, while the vector
    // that the callbacks hold by reference still exists.
    f.headless.runtime.RunUntil(start + 6000);
    EXPECT_EQ(samples, expected) << "showing " << showing;
  }
  EXPECT_EQ(dialog.Caption(), "System Reset");
  const auto& message = dialog.Get<Label>("lblResetMsg");
  EXPECT_EQ(message.Caption(), TextSystemResetWait());
  EXPECT_EQ(message.FontName(), "ＭＳ Ｐゴシック");
  EXPECT_TRUE(f.device.Transcript().empty());
}

// Stands in for the screen that resets the device: programming mode, the reset's wait dialog,
// monitor mode, all as one device operation.
class StandInCaller : public Form {
 public:
  StandInCaller(FormManager& manager, Application& app) : Form(manager, "StandInCaller"), app_(app) {}

  void RunReset() {
    // Declared before the mode writer and so destroyed after it, which keeps both mode writes
    // inside one operation.
    SerialLink::OperationScope operation(app_.link());
    ModeWriter modes(app_, ScreenId::g2UnivConfig);
    modes.EnterProgrammingMode();
    Step("dialog shown");
    WaitingDialog(app_).ShowModal();
    Step("dialog closed");
    modes.EnterMonitorMode();
    Step("monitor mode");
  }

  std::vector<std::string> steps;
  int activations = 0;

 protected:
  void Form_Activate() override { ++activations; }

 private:
  void Step(const std::string& what) { steps.push_back(what + " at " + std::to_string(app_.runtime().Now())); }
  Application& app_;
};

StandInCaller& ShowCaller(Fixture& f) {
  f.personality.store().Define("01", "01", {"Prog/Monitor", "0"});
  f.app.device_item_names()[0] = "Prog/Monitor";
  auto& caller = f.app.forms().Instance<StandInCaller>(f.app.forms(), f.app);
  caller.Show();
  return caller;
}

// Relies on Step putting the time last: "dialog closed at 7000" gives 7000.
std::int64_t TimeOfStep(const std::string& step) { return std::stoll(step.substr(step.rfind(' ') + 1)); }

TEST(WaitingDialogTest, TheCallerGoesOnOnceTheDialogHasUnloaded) {
  Fixture f;
  StandInCaller& caller = ShowCaller(f);
  caller.RunReset();
  // Writes 0 to 2 are G01, I01 and D1, so the dialog opens when the echo of D1 arrives. Write 3 is
  // the G01 that starts the return to monitor mode.
  const std::int64_t shown = f.EchoArrives(f.headless.port.Writes().at(2));
  const std::int64_t closed = shown + 5500;
  EXPECT_EQ(caller.steps[0], "dialog shown at " + std::to_string(shown));
  EXPECT_EQ(caller.steps[1], "dialog closed at " + std::to_string(closed));
  EXPECT_EQ(f.headless.port.Writes().at(3).at, closed) << "the monitor-mode write follows at once";
  EXPECT_EQ(caller.steps.size(), 3u);
  EXPECT_EQ(f.device.Transcript(), (Transcript{"G01", "I01", "D1", "G01", "I01", "D0"}));
  EXPECT_EQ(caller.activations, 2) << "the caller is active again after the modal dialog";
  EXPECT_FALSE(WaitingDialog(f.app).Loaded());
}

TEST(WaitingDialogTest, AnExitDuringTheDialogEndsTheProgramAfterTheCallersMonitorModeWrite) {
  Fixture f;
  StandInCaller& caller = ShowCaller(f);
  f.headless.runtime.At(2000, [&] { f.app.globals().ExitRequested = true; });
  // All three steps are logged before ProgramEnd comes out, so it is raised while RunReset's local
  // objects are being destroyed.
  EXPECT_THROW(caller.RunReset(), ProgramEnd);
  ASSERT_EQ(caller.steps.size(), 3u) << "the dialog ran to its end and the caller finished";
  // Confirms that the request at 2000 ms fell inside the dialog: shown before 2000 and open for
  // 5500, it cannot have closed by then.
  EXPECT_LT(TimeOfStep(caller.steps[0]), 2000);
  EXPECT_EQ(TimeOfStep(caller.steps[1]) - TimeOfStep(caller.steps[0]), 5500);
  EXPECT_EQ(f.device.Transcript(), (Transcript{"G01", "I01", "D1", "G01", "I01", "D0"}));
  EXPECT_EQ(f.personality.Mode(), "0");
  EXPECT_FALSE(f.headless.port.PortOpen());
}

TEST(WaitingDialogTest, TheDialogItselfNeverEndsTheProgram) {
  Fixture f;
  // With no caller's operation around the dialog, the request ends nothing: the full 5500 ms pass
  // and the port stays open.
  f.headless.runtime.At(1200, [&] { f.app.globals().ExitRequested = true; });
  EXPECT_NO_THROW(WaitingDialog(f.app).ShowModal());
  EXPECT_EQ(f.Now(), 5500);
  EXPECT_TRUE(f.headless.port.PortOpen());
}

}  // namespace frm_waiting_test
}  // namespace virdal
