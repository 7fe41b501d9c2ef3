// The real program ended where nothing of its own can run any more, COM1 on a shipped model's
// simulated device: killed (SIGKILL, as the OOM killer or `kill -9` end it) during a DOWNLOAD,
// during its programming-mode write, with an output held, or idle; crashed (abort(), a segmentation
// fault) during an exchange; or ended by GDK, which exits the process when the Wayland compositor
// goes where Qt's GTK theme is loaded. Its device guard, a process that outlives it, puts the device
// back in monitor mode once the program has gone, says so, and leaves no lock; with the device
// already safe it writes nothing and removes the lock the program left. The guard killed first,
// the program runs on and ends as without it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "common/texts/end_texts.h"
#include "gui/start/qt_platform_choice.h"
#include "support/gnome_desktop.h"
#include "support/real_program.h"
#include "support/real_time.h"
#include "support/wayland_compositor.h"

namespace virdal {
namespace killed_program_test {

using test_support::EndsWith;
using test_support::GnomeDesktop;
using test_support::kG8yt2;
using test_support::kHangGuardMs;
using test_support::kMonitorMode;
using test_support::kQhy;
using test_support::ProgramStart;
using test_support::RealProgram;
using test_support::TestedModel;
using test_support::Transcript;
using test_support::WaylandCompositor;

// Where the program is when it is ended.
enum class When {
  // A dozen commands into the DOWNLOAD's writes, waiting for the device's answer.
  kDownloading,
  // The DOWNLOAD's programming-mode write heard, its answer not yet read.
  kWritingProgrammingMode,
  // An output held at 50 % by the output simulation.
  kHoldingOutput,
  // After UPLOAD, its port open, the device in monitor mode.
  kIdle,
};

struct Case {
  TestedModel model;
  When when;
  int signal;
};

// What the device heard from `from` on.
Transcript HeardFrom(const Transcript& transcript, std::size_t from) {
  return {transcript.begin() + static_cast<std::ptrdiff_t>(std::min(from, transcript.size())), transcript.end()};
}

// What the device heard once the compositor of a DOWNLOAD's window went: the DOWNLOAD sends on
// until the loss reaches the program (GDK ends it from a later wait), none of it a mode write; then
// monitor mode, once.
bool DownloadSentOnThenPutBackOnce(const Transcript& after) {
  if (!EndsWith(after, kMonitorMode)) return false;
  const auto put_back = after.end() - static_cast<std::ptrdiff_t>(kMonitorMode.size());
  return std::find(after.begin(), put_back, kMonitorMode[1]) == put_back;
}

// Brings the program to the point, then runs `end` there.
void EndWhen(RealProgram& run, const TestedModel& model, When when, const std::function<void()>& end) {
  run.Step("want on");
  run.Step(std::string("choose ") + model.entry);
  switch (when) {
    case When::kDownloading:
    case When::kWritingProgrammingMode:
      ASSERT_TRUE(run.InDownloadAt(when == When::kDownloading ? 12 : 0, end))
          << run.ReportLines().join('\n').toStdString();
      return;
    case When::kHoldingOutput:
      ASSERT_TRUE(run.HoldOutput(model)) << run.ReportLines().join('\n').toStdString();
      end();
      return;
    case When::kIdle:
      run.Step("press cmdUpload");
      ASSERT_TRUE(run.Reported("done: press cmdUpload")) << run.ReportLines().join('\n').toStdString();
      ASSERT_TRUE(run.PortLockHeld()) << "the program holds its port";
      end();
      return;
  }
}

LeftState LeftIn(When when) { return when == When::kHoldingOutput ? LeftState::kOutputHeld : LeftState::kProgrammingMode; }

// No core file where the program runs, whatever the machine's limit.
bool WithoutCoreFile() {
  const rlimit none{0, 0};
  return ::setrlimit(RLIMIT_CORE, &none) == 0;
}

void Check(const Case& test) {
  SCOPED_TRACE(std::string(test.model.def_file) + ", when " + std::to_string(static_cast<int>(test.when)) +
               ", signal " + std::to_string(test.signal));
  ProgramStart start;
  start.before_start = WithoutCoreFile;
  // A segmentation fault ends the process as the system ends it, without the sanitizer's report.
  if (test.signal == SIGSEGV) start.also.insert("ASAN_OPTIONS", "handle_segv=0");
  RealProgram run(test.model, start);
  ASSERT_TRUE(run.DisplayUp()) << "the display did not come up";
  std::size_t heard_at_end = 0;
  ASSERT_NO_FATAL_FAILURE(EndWhen(run, test.model, test.when, [&] {
    heard_at_end = run.device().Transcript().size();
    run.HoldGuardUntilTheEnd();
    run.Signal(test.signal);
  }));
  EXPECT_EQ(run.EndingSignal(), test.signal);
  ASSERT_TRUE(run.GuardEnded()) << "the guard did not end";
  const std::string errors = run.ErrorOutput();
  const Transcript after = HeardFrom(run.device().Transcript(), heard_at_end);

  EXPECT_FALSE(run.PortLockOfTheRunLeft()) << "no lock of the program's or the guard's left";
  EXPECT_EQ(run.device().device().Mode(), "0");
  if (test.when == When::kIdle) {
    EXPECT_EQ(after, Transcript{}) << "nothing written to a device in monitor mode";
    EXPECT_EQ(errors.find("VIRDAL: "), std::string::npos) << errors;
    return;
  }
  EXPECT_EQ(after, kMonitorMode) << "the guard's write, and nothing more";
  const std::string said = PutBackAfterUnexpectedEndText(test.model.entry, LeftIn(test.when)) + "\n";
  EXPECT_NE(errors.find(said), std::string::npos) << errors;
  EXPECT_EQ(errors.find(said), errors.rfind(said)) << "said once\n" << errors;
}

TEST(KilledProgramTest, KilledItsDeviceIsPutBackInMonitorModeByItsGuard) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, When::kDownloading, SIGKILL},
      {kG8yt2, When::kDownloading, SIGKILL},
      {kQhy, When::kWritingProgrammingMode, SIGKILL},
      {kG8yt2, When::kWritingProgrammingMode, SIGKILL},
      {kQhy, When::kHoldingOutput, SIGKILL},
      {kG8yt2, When::kHoldingOutput, SIGKILL},
  };
  for (const Case& test : cases) Check(test);
}

// Idle, the device in monitor mode: the guard writes nothing, and the lock the killed program left
// goes.
TEST(KilledProgramTest, KilledIdleNothingIsWrittenAndItsLockGoes) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  for (const TestedModel& model : {kQhy, kG8yt2}) Check({model, When::kIdle, SIGKILL});
}

TEST(KilledProgramTest, CrashedDuringAnExchangeItsDeviceIsPutBackInMonitorMode) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, When::kDownloading, SIGABRT},
      {kG8yt2, When::kDownloading, SIGSEGV},
  };
  for (const Case& test : cases) Check(test);
}

// The guard killed first: the program goes on, its writes to the guard's pipe find no reader, and
// it ends as without a guard: a signal releases the held output, the second answers the save
// prompt, the port's lock goes.
TEST(KilledProgramTest, WithItsGuardKilledFirstTheProgramRunsOnAndEndsAsBefore) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  RealProgram run(kQhy);
  ASSERT_TRUE(run.DisplayUp()) << "the display did not come up";
  run.Step("want on");
  run.Step(std::string("choose ") + kQhy.entry);
  ASSERT_TRUE(run.Reported("done: want on"));
  const pid_t guard = run.Guard();
  ASSERT_GT(guard, 0) << "the program runs with a guard";
  ::kill(guard, SIGKILL);
  ASSERT_TRUE(run.GuardEnded());
  ASSERT_NO_FATAL_FAILURE(EndWhen(run, kQhy, When::kHoldingOutput, [&run] { run.Signal(SIGTERM); }));
  ASSERT_TRUE(run.Reported("box: データは変更されています。保存しますか。")) << run.ReportLines().join('\n').toStdString();
  run.Signal(SIGTERM);

  EXPECT_EQ(run.Status(), 0) << run.ErrorOutput();
  const std::string errors = run.ErrorOutput();
  EXPECT_EQ(run.device().device().Mode(), "0");
  EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
  EXPECT_FALSE(run.PortLockOfTheRunLeft());
  EXPECT_NE(errors.find(ChangesNotSavedText(kQhy.entry, UnaskedBecause::kAskedAgain)), std::string::npos) << errors;
  EXPECT_EQ(errors.find(PutBackAfterUnexpectedEndText(kQhy.entry, LeftState::kOutputHeld)), std::string::npos)
      << errors;
}

// Where Qt's GTK theme is loaded (GNOME's desktop, or QT_QPA_PLATFORMTHEME=gtk3), GDK opens a
// Wayland connection of its own, and when the compositor goes GDK's event source ends the process
// at once, from whatever wait the program is in, before the program hears of the loss. Whichever
// connection meets the loss first, the device is back in monitor mode once, the loss or the guard's
// work said, no lock left, the status 1: with XWayland beside it (mutter) and without (weston).
TEST(KilledProgramTest, EndedByGdkOnALostCompositorItsDeviceIsPutBackInMonitorMode) {
  if (!PlatformPluginInstalled("wayland", ReadQtPlatformChoice(0, nullptr)))
    GTEST_SKIP() << "no Wayland plugin of Qt's installed";
  if (!GnomeDesktop::GtkThemeInstalled()) GTEST_SKIP() << "no GTK theme of Qt's installed (scripts/setup installs it)";
  enum class Desktop { kMutter, kWeston };
  struct GdkCase {
    Desktop desktop;
    TestedModel model;
    When when;
  };
  const GdkCase cases[] = {
      {Desktop::kMutter, kG8yt2, When::kDownloading},
      {Desktop::kMutter, kQhy, When::kHoldingOutput},
      {Desktop::kWeston, kQhy, When::kDownloading},
      {Desktop::kWeston, kG8yt2, When::kHoldingOutput},
  };
  for (const GdkCase& test : cases) {
    SCOPED_TRACE(std::string(test.model.def_file) + ", desktop " + std::to_string(static_cast<int>(test.desktop)));
    const bool mutter = test.desktop == Desktop::kMutter;
    if (mutter ? !GnomeDesktop::Installed() : !WaylandCompositor::Installed()) continue;
    std::unique_ptr<GnomeDesktop> gnome = mutter ? std::make_unique<GnomeDesktop>() : nullptr;
    std::unique_ptr<WaylandCompositor> weston = mutter ? nullptr : std::make_unique<WaylandCompositor>();
    ProgramStart start;
    start.gnome_desktop = gnome.get();
    start.compositor = weston.get();
    start.also.insert("QT_QPA_PLATFORM", "wayland");
    start.also.insert("XDG_CURRENT_DESKTOP", "GNOME");
    start.also.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    RealProgram run(test.model, start);
    ASSERT_TRUE(run.DisplayUp()) << "the display did not come up";
    std::size_t heard_at_end = 0;
    ASSERT_NO_FATAL_FAILURE(EndWhen(run, test.model, test.when, [&] {
      heard_at_end = run.device().Transcript().size();
      run.HoldGuardUntilTheEnd();
      if (gnome) gnome->Kill();
      if (weston) weston->Kill();
    }));
    EXPECT_EQ(run.Status(), 1) << run.ErrorOutput();
    ASSERT_TRUE(run.GuardEnded()) << "the guard did not end";
    const std::string errors = run.ErrorOutput();

    EXPECT_FALSE(run.PortLockOfTheRunLeft());
    EXPECT_EQ(run.device().device().Mode(), "0");
    const Transcript after = HeardFrom(run.device().Transcript(), heard_at_end);
    if (test.when == When::kDownloading) {
      EXPECT_TRUE(DownloadSentOnThenPutBackOnce(after)) << testing::PrintToString(after);
    } else {
      EXPECT_EQ(after, kMonitorMode) << "put back once";
    }
    const bool by_the_guard =
        errors.find(PutBackAfterUnexpectedEndText(test.model.entry, LeftIn(test.when))) != std::string::npos;
    const bool by_the_program = errors.find(DisplayLostText()) != std::string::npos;
    EXPECT_NE(by_the_guard, by_the_program) << errors;
  }
}

}  // namespace killed_program_test
}  // namespace virdal
