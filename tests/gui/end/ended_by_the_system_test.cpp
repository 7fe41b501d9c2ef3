// The real program on an X server of its own, COM1 on a shipped model's simulated device, ended the
// ways the system ends a program: SIGTERM, SIGHUP or SIGINT (a logout, its terminal closed, Ctrl+C
// there), its X server gone (a remote session that drops), or the process ended under it from
// inside its event loop (as Qt's X platform ends it when it finds its display gone first); or on a
// Wayland compositor of its own, alone or with XWayland, or on GNOME's desktop, that is killed (a
// crash, a logout that kills it). A model of each command dialect: QHY speaks with reply codes,
// G8YT2 with text prompts.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>

#include "common/texts/captions.h"
#include "common/texts/end_texts.h"
#include "devsim/item_write.h"
#include "gui/start/qt_platform_choice.h"
#include "support/gnome_desktop.h"
#include "support/real_program.h"
#include "support/real_time.h"
#include "support/wayland_compositor.h"

namespace virdal {
namespace ended_by_the_system_test {

using test_support::EndsWith;
using test_support::GnomeDesktop;
using test_support::kHangGuardMs;
using test_support::kG8yt2;
using test_support::kMonitorMode;
using test_support::kProgrammingMode;
using test_support::kQhy;
using test_support::RealProgram;
using test_support::TestedModel;
using test_support::Transcript;
using test_support::WaylandCompositor;

// The screen that serves all its models with one definition.
const TestedModel kQae{"QAE.def", "QAE ユニバーサル入力", ""};
// The universal compact device, whose Modbus tab resets the device.
const TestedModel kG2yu{"G2YU.def", "G2YU ユニバーサル入力", ""};

// What the program is doing when it is ended.
enum class Situation {
  kDownloading,
  // A DOWNLOAD whose next item comes back wrong once the program is ended: it stops on the error.
  kDownloadStopping,
  // A DOWNLOAD at its completion message, which nobody answers.
  kDownloadCompleted,
  kHoldingOutput,
  // Idle with unsaved changes, a message box standing (CHECK's) or the file dialog (SAVE's), or
  // nothing.
  kBoxStanding,
  kFileDialogStanding,
  kIdleWithChanges,
  // The Modbus tab's system reset, its device silent while it restarts and the wait form shown.
  kResettingModbus,
};
// How it is ended: a signal, its X server gone, the process ended under it, its Wayland
// compositor gone, or its device gone with the line (ended with the program by Ctrl+C in the
// terminal both run in, its adapter pulled) and then the process ended under it, a signal, the
// close box or its X server gone.
enum class Ending {
  kSignal,
  kXServerGone,
  kExitUnderIt,
  kCompositorGone,
  kDeviceGoneThenExitUnderIt,
  kDeviceGoneThenSignal,
  kDeviceGoneThenClose,
  kDeviceGoneThenXServerGone,
};
// Where it draws: on an X server, on a Wayland compositor alone, or on one that serves X programs
// too (XWayland), as KDE's does, or on GNOME's desktop (mutter and its XWayland, Qt's GTK theme).
enum class Desktop { kX, kWayland, kWaylandWithXWayland, kGnome };
// The user's logging rules, which may quiet Qt's warnings.
enum class Logging { kAsInstalled, kWarningsOff, kDefaultWarningsOff, kWarningsOffInTheUsersFile };

struct Case {
  TestedModel model;
  Situation situation;
  Ending ending;
  // The signal that ends it; the second one answers the save prompt the first one brought.
  int signal = 0;
  int second_signal = 0;
  // The user, there after all, answers the first save prompt Cancel and keeps the program; CHECK
  // then shows its box again, and the signal comes once more.
  bool kept_once = false;
  // Nobody reads the error output from the ending on.
  bool error_output_unread = false;
  Desktop desktop = Desktop::kX;
  Logging logging = Logging::kAsInstalled;
};

// The device gone, the program ends by its own road.
bool DeviceGoneThenItsOwnEnd(const Case& test) {
  return test.ending == Ending::kDeviceGoneThenSignal || test.ending == Ending::kDeviceGoneThenClose ||
         test.ending == Ending::kDeviceGoneThenXServerGone;
}

bool DrawsOnXWayland(const Case& test) {
  return test.desktop == Desktop::kWaylandWithXWayland || test.desktop == Desktop::kGnome;
}

// Its display gone, the program goes on without its window: an X server's, XWayland's with its
// compositor.
bool GoesOnWindowless(const Case& test) {
  return test.ending == Ending::kXServerGone || (test.ending == Ending::kCompositorGone && DrawsOnXWayland(test));
}

// The process is ended under the program, which can only rescue its device: from inside, or by
// Qt's Wayland platform when the compositor goes.
bool EndedUnderIt(const Case& test) {
  return test.ending == Ending::kExitUnderIt || test.ending == Ending::kDeviceGoneThenExitUnderIt ||
         (test.ending == Ending::kCompositorGone && test.desktop == Desktop::kWayland);
}

const QString kSavePrompt = QStringLiteral("box: データは変更されています。保存しますか。");

bool Idle(Situation situation) {
  return situation == Situation::kBoxStanding || situation == Situation::kFileDialogStanding ||
         situation == Situation::kIdleWithChanges;
}

bool Downloading(Situation situation) {
  return situation == Situation::kDownloading || situation == Situation::kDownloadStopping;
}

bool AfterUpload(Situation situation) { return Downloading(situation) || situation == Situation::kDownloadCompleted; }

// The boxes the probe saw from the last step before the ending on: the DOWNLOAD's start question
// and its completion message, CHECK's message, and what came after the ending.
QStringList BoxesAfter(const QStringList& reports, Situation situation) {
  const char* last_step = AfterUpload(situation)                   ? "done: press cmdUpload"
                          : situation == Situation::kHoldingOutput ? "done: press cmdSet"
                                                                   : "done: type txtAuthor tester";
  return reports.mid(reports.indexOf(last_step) + 1).filter(QRegularExpression("^box: "));
}

// The boxes before the ending that the probe saw: the DOWNLOAD's start question (and its completion
// message standing), CHECK's message.
int BoxesBeforeTheEnding(Situation situation) {
  if (situation == Situation::kDownloadCompleted) return 2;
  return Downloading(situation) || situation == Situation::kBoxStanding ? 1 : 0;
}

// Every item but the mode item echoes another value from now on.
void EchoEveryItemWrong(devsim::Personality& device) {
  for (const auto& [address, value] : device.store().Values())
    if (address != std::make_pair(std::string("01"), std::string("01")))
      device.store().Find(address.first, address.second)->echo_fault = devsim::OtherText("-1");
}

// The desktop a case draws on, when not an X server of its own.
struct TestDesktop {
  explicit TestDesktop(Desktop desktop) {
    if (desktop == Desktop::kGnome) gnome = std::make_unique<GnomeDesktop>();
    if (desktop == Desktop::kWayland || desktop == Desktop::kWaylandWithXWayland)
      weston = std::make_unique<WaylandCompositor>(desktop == Desktop::kWaylandWithXWayland
                                                       ? WaylandCompositor::XServer::kXWayland
                                                       : WaylandCompositor::XServer::kNone);
  }
  void Kill() {
    if (weston) weston->Kill();
    if (gnome) gnome->Kill();
  }
  std::unique_ptr<WaylandCompositor> weston;
  std::unique_ptr<GnomeDesktop> gnome;
};

// The commands of a system reset, as the device hears the last of them.
const std::string kSystemReset = "DR";

// Brings the program into the situation, and ends it as the case says while it is in it.
void EndIn(RealProgram& run, const Case& test, TestDesktop* desktop = nullptr) {
  const auto end = [&run, &test, desktop] {
    if (test.situation == Situation::kDownloadStopping) EchoEveryItemWrong(run.device().device());
    if (test.error_output_unread) run.LeaveErrorOutputUnread();
    if (test.ending == Ending::kSignal) run.Signal(test.signal);
    if (test.ending == Ending::kXServerGone) run.x().Kill();
    if (test.ending == Ending::kDeviceGoneThenExitUnderIt || DeviceGoneThenItsOwnEnd(test)) run.device().GoAway();
    if (test.ending == Ending::kDeviceGoneThenSignal) run.Signal(test.signal);
    if (test.ending == Ending::kDeviceGoneThenClose) run.Step("close");
    if (test.ending == Ending::kDeviceGoneThenXServerGone) run.x().Kill();
    if (test.ending == Ending::kExitUnderIt || test.ending == Ending::kDeviceGoneThenExitUnderIt) run.Step("exit 1");
    if (test.ending == Ending::kCompositorGone) desktop->Kill();
  };
  run.Step("want on");
  run.Step(std::string("choose ") + test.model.entry);
  switch (test.situation) {
    case Situation::kDownloading:
    case Situation::kDownloadStopping:
      // A dozen commands into the writes, while the program waits for the device's answer.
      ASSERT_TRUE(run.InDownloadAt(12, end)) << run.ReportLines().join('\n').toStdString();
      return;
    case Situation::kDownloadCompleted:
      run.Step("press cmdUpload");
      ASSERT_TRUE(run.Reported("done: press cmdUpload"));
      run.Step("want off");
      run.Step("press cmdDownload");
      run.Step("answer OK");
      ASSERT_TRUE(run.Reported("box: ﾀﾞｳﾝﾛｰﾄﾞ完了。")) << run.ReportLines().join('\n').toStdString();
      end();
      return;
    case Situation::kHoldingOutput:
      ASSERT_TRUE(run.HoldOutput(test.model)) << run.ReportLines().join('\n').toStdString();
      end();
      return;
    case Situation::kIdleWithChanges:
      run.Step("type txtAuthor tester");
      ASSERT_TRUE(run.Reported("done: type txtAuthor tester")) << run.ReportLines().join('\n').toStdString();
      end();
      return;
    case Situation::kResettingModbus: {
      // The display goes as the device restarts; the program then waits out its silence.
      bool ended = false;
      run.device().BeforeAnswer = [&run, &ended, &end](std::size_t) {
        if (ended || run.device().Transcript().back() != kSystemReset) return;
        ended = true;
        end();
      };
      run.Step("tab Modbus");
      run.Step("press cmdResetModbus");
      const bool reached = QTest::qWaitFor([&ended] { return ended; }, kHangGuardMs);
      run.device().BeforeAnswer = nullptr;
      ASSERT_TRUE(reached) << run.ReportLines().join('\n').toStdString();
      return;
    }
    case Situation::kBoxStanding:
    case Situation::kFileDialogStanding: {
      const bool box = test.situation == Situation::kBoxStanding;
      run.Step("want off");
      run.Step("type txtAuthor tester");
      run.Step(box ? "press cmdCheck" : "press cmdSave");
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return !run.ReportLines().filter(box ? "box: " : "dialog: ").empty(); }, kHangGuardMs))
          << run.ReportLines().join('\n').toStdString();
      end();
      return;
    }
  }
}

// The user's rules that quiet Qt's warnings: in the environment, or in the user's own file, in a
// configuration folder of the test's.
void SetLogging(Logging logging, const QTemporaryDir& configuration, test_support::ProgramStart& start) {
  switch (logging) {
    case Logging::kAsInstalled: return;
    case Logging::kWarningsOff: start.also.insert("QT_LOGGING_RULES", "*.warning=false"); return;
    case Logging::kDefaultWarningsOff: start.also.insert("QT_LOGGING_RULES", "default.warning=false"); return;
    case Logging::kWarningsOffInTheUsersFile: {
      QDir(configuration.path()).mkpath("QtProject");
      QFile rules(QDir(configuration.path()).filePath("QtProject/qtlogging.ini"));
      if (rules.open(QIODevice::WriteOnly)) rules.write("[Rules]\n*.warning=false\n");
      start.also.insert("XDG_CONFIG_HOME", configuration.path());
      return;
    }
  }
}

// Whether the commands heard from `from` on hold the monitor mode write.
bool MonitorModeWrittenFrom(const Transcript& transcript, std::size_t from) {
  return std::search(transcript.begin() + static_cast<std::ptrdiff_t>(from), transcript.end(), kMonitorMode.begin(),
                     kMonitorMode.end()) != transcript.end();
}

// Runs the case: the device must end in monitor mode, the port's lock be gone, and what the user
// would have been told be said.
void Check(const Case& test) {
  SCOPED_TRACE(std::string(test.model.def_file) + ", situation " + std::to_string(static_cast<int>(test.situation)) +
               ", ending " + std::to_string(static_cast<int>(test.ending)) + ", signal " + std::to_string(test.signal) +
               ", desktop " + std::to_string(static_cast<int>(test.desktop)) + ", logging " +
               std::to_string(static_cast<int>(test.logging)));
  TestDesktop desktop(test.desktop);
  test_support::ProgramStart start;
  start.compositor = desktop.weston.get();
  start.gnome_desktop = desktop.gnome.get();
  const QTemporaryDir configuration;
  SetLogging(test.logging, configuration, start);
  RealProgram run(test.model, start);
  ASSERT_TRUE(run.DisplayUp()) << "the display did not come up";
  ASSERT_NO_FATAL_FAILURE(EndIn(run, test, &desktop));
  const std::size_t heard_at_end = run.device().Transcript().size();
  if (test.kept_once) {
    ASSERT_TRUE(run.Reported(kSavePrompt)) << run.ReportLines().join('\n').toStdString();
    run.Step("answer Cancel");
    run.Step("press cmdCheck");
    ASSERT_TRUE(run.Reported("done: press cmdCheck")) << run.ReportLines().join('\n').toStdString();
    run.Signal(test.signal);
  }
  if (test.second_signal) {
    ASSERT_TRUE(run.Reported(kSavePrompt, test.kept_once ? 2 : 1)) << run.ReportLines().join('\n').toStdString();
    run.Signal(test.second_signal);
  }
  if (test.ending == Ending::kDeviceGoneThenClose) {
    ASSERT_TRUE(run.Reported(kSavePrompt)) << run.ReportLines().join('\n').toStdString();
    run.Step("answer No");
  }
  const int status = run.Status();
  // The program saw to its device itself, also where the process was ended under it: nothing was
  // left to its guard.
  ASSERT_TRUE(run.GuardEnded());
  const std::string errors = run.ErrorOutput();
  const QStringList reports = run.ReportLines();

  const bool own_end = test.ending == Ending::kSignal || test.ending == Ending::kDeviceGoneThenSignal ||
                       test.ending == Ending::kDeviceGoneThenClose;
  EXPECT_EQ(status, own_end ? 0 : 1) << errors;
  EXPECT_FALSE(run.PortLockHeld());
  EXPECT_FALSE(run.PortLockOfTheRunLeft());
  for (const LeftState left : {LeftState::kProgrammingMode, LeftState::kOutputHeld})
    EXPECT_EQ(errors.find(PutBackAfterUnexpectedEndText(test.model.entry, left)), std::string::npos) << errors;
  if (DeviceGoneThenItsOwnEnd(test)) {
    // The release finds no device: the program says that the device may still hold its output, out
    // of reach; nothing is left to the guard.
    EXPECT_EQ(run.device().device().Mode(), "1");
    EXPECT_EQ(run.device().Transcript().size(), heard_at_end) << "nothing heard";
    const std::string not_reached = DeviceNotReachedText(test.model.entry, LeftState::kOutputHeld);
    EXPECT_NE(errors.find(not_reached), std::string::npos) << errors;
    EXPECT_EQ(errors.find(not_reached), errors.rfind(not_reached)) << "said once\n" << errors;
    if (test.ending == Ending::kDeviceGoneThenSignal) {
      // The release's failure is said instead of shown (the port found closed, or the mode write
      // unanswered, as the program meets the hang-up); the second signal answers the save prompt No.
      const bool release_failure_said =
          errors.find(UnreadBoxText("通信ﾃｽﾄ", "ﾎﾟｰﾄを開けませんでした。")) != std::string::npos ||
          errors.find(UnreadBoxText("ﾀﾞｳﾝﾛｰﾄﾞ", "ﾓﾆﾀﾓｰﾄﾞに変更できませんでした。")) != std::string::npos;
      EXPECT_TRUE(release_failure_said) << errors;
      EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, UnaskedBecause::kAskedAgain)), std::string::npos)
          << errors;
    }
    if (test.ending == Ending::kDeviceGoneThenXServerGone) {
      // The loss promised monitor mode: the line after it says it could not be.
      const auto lost = errors.find(DisplayLostText());
      EXPECT_NE(lost, std::string::npos) << errors;
      EXPECT_GT(errors.find(DeviceNotReachedText(test.model.entry, LeftState::kOutputHeld)), lost) << errors;
    }
    return;
  }
  if (test.ending == Ending::kDeviceGoneThenExitUnderIt) {
    // Out of reach, the device keeps its output; the user learns so: the port found closed, or the
    // mode write unanswered, as the program meets the hang-up.
    EXPECT_EQ(run.device().device().Mode(), "1");
    EXPECT_EQ(run.device().Transcript().size(), heard_at_end) << "nothing heard";
    const bool said = errors.find(DeviceNotReachedText(test.model.entry, LeftState::kOutputHeld)) != std::string::npos ||
                      errors.find(MonitorModeNotRestoredText(test.model.entry, LeftState::kOutputHeld)) != std::string::npos;
    EXPECT_TRUE(said) << errors;
    return;
  }
  EXPECT_EQ(run.device().device().Mode(), "0");
  if (Idle(test.situation))
    EXPECT_EQ(run.device().Transcript().size(), heard_at_end) << "nothing more sent";
  else if (test.situation == Situation::kResettingModbus)
    EXPECT_TRUE(MonitorModeWrittenFrom(run.device().Transcript(), heard_at_end)) << "the reset went on to its end";
  else
    EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
  if (Downloading(test.situation) && test.ending == Ending::kSignal) {
    EXPECT_TRUE(reports.contains(QString::fromStdString("notice: " + TextCannotEndDuringDownload()))) << errors;
  }
  if (test.ending == Ending::kSignal) {
    // Once a signal has come, no box waits for a user who may be gone; the save prompt alone asks.
    const QStringList boxes = BoxesAfter(reports, test.situation);
    ASSERT_FALSE(boxes.empty()) << reports.join('\n').toStdString();
    EXPECT_EQ(boxes.size(), BoxesBeforeTheEnding(test.situation) + 1 + (test.kept_once ? 2 : 0))
        << boxes.join('\n').toStdString();
    EXPECT_EQ(boxes.back(), kSavePrompt);
  }
  if (test.error_output_unread) return;
  // The completion that a signal came before, or found standing, is said.
  const std::string completed = UnreadBoxText("ﾀﾞｳﾝﾛｰﾄﾞ", "ﾀﾞｳﾝﾛｰﾄﾞ完了。");
  const bool completion_unread = (test.situation == Situation::kDownloading && !EndedUnderIt(test)) ||
                                 (test.situation == Situation::kDownloadCompleted && test.ending == Ending::kSignal);
  EXPECT_EQ(errors.find(completed) != std::string::npos, completion_unread) << errors;
  if (test.situation == Situation::kDownloadStopping) {
    EXPECT_NE(errors.find("VIRDAL: ﾀﾞｳﾝﾛｰﾄﾞ: "), std::string::npos) << "the error said instead of shown\n" << errors;
  }
  // The second signal answered the save prompt standing No, as one before the prompt does.
  if (test.ending == Ending::kSignal && test.second_signal) {
    EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, UnaskedBecause::kAskedAgain)), std::string::npos)
        << errors;
  }
  if (GoesOnWindowless(test)) {
    EXPECT_NE(errors.find(DisplayLostText()), std::string::npos) << errors;
    EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, UnaskedBecause::kNoDisplay)), std::string::npos)
        << errors;
  }
  if (EndedUnderIt(test)) {
    // A DOWNLOAD at its completion message has every setting in the device.
    EXPECT_EQ(errors.find(DownloadCutText(test.model.entry)) != std::string::npos,
              test.situation == Situation::kDownloading)
        << errors;
    // The compositor's loss is said as a display's is, and so are the changes.
    const bool display_lost = test.ending == Ending::kCompositorGone;
    EXPECT_EQ(errors.find(DisplayLostText()) != std::string::npos, display_lost) << errors;
    EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, display_lost ? UnaskedBecause::kNoDisplay
                                                                             : UnaskedBecause::kEndedUnderIt)),
              std::string::npos)
        << errors;
  }
}

// SIGTERM, SIGHUP and SIGINT close the window as its close box does, by the exit rules: a DOWNLOAD
// runs to its end under the notice, a held output is released, the save prompt asks when the data
// are modified and a second signal answers it No (a user who answers Cancel keeps the program). A
// box or the file dialog standing is closed as Escape closes it (the DOWNLOAD's completion standing
// is said on the error output), and a DOWNLOAD that stops on an error ends the program all the same
// once the device is back in monitor mode.
TEST(EndedByTheSystemTest, ASignalClosesTheWindowByTheExitRules) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, Situation::kDownloading, Ending::kSignal, SIGTERM, SIGINT, true},
      {kG8yt2, Situation::kDownloading, Ending::kSignal, SIGHUP, SIGTERM},
      {kG8yt2, Situation::kDownloadStopping, Ending::kSignal, SIGINT, SIGHUP},
      {kQhy, Situation::kHoldingOutput, Ending::kSignal, SIGINT, SIGTERM},
      {kG8yt2, Situation::kHoldingOutput, Ending::kSignal, SIGTERM, SIGHUP},
      {kQhy, Situation::kBoxStanding, Ending::kSignal, SIGHUP, SIGINT},
      {kG8yt2, Situation::kFileDialogStanding, Ending::kSignal, SIGINT, SIGTERM},
      {kQhy, Situation::kDownloadCompleted, Ending::kSignal, SIGINT, SIGTERM},
      {kG8yt2, Situation::kDownloadCompleted, Ending::kSignal, SIGTERM, SIGHUP},
  };
  for (const Case& test : cases) Check(test);
}

// The error output a pipe whose reader is gone (`virdal 2>&1 | tee log` and Ctrl+C, an ssh session
// that drops with its X link): the lines the end writes there are dropped, and the program still
// ends by the exit rules, with the status it has without the pipe.
TEST(EndedByTheSystemTest, WithItsErrorOutputUnreadTheProgramStillEndsByTheExitRules) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, Situation::kDownloading, Ending::kSignal, SIGINT, SIGTERM, false, true},
      {kG8yt2, Situation::kDownloading, Ending::kXServerGone, 0, 0, false, true},
  };
  for (const Case& test : cases) Check(test);
}

// The X server gone, the program goes on without its window: the DOWNLOAD runs to its end, a held
// output is released, the changes it cannot ask about are said unsaved, the exit status is 1. The
// process ended under it all the same: the device back in monitor mode, a cut DOWNLOAD said, one
// at its completion message not. Every line names the model, also on the screen that serves all
// its models with one definition (QAE).
TEST(EndedByTheSystemTest, WithoutItsDisplayTheProgramEndsWithTheDeviceInMonitorMode) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kG8yt2, Situation::kDownloading, Ending::kXServerGone},
      {kQhy, Situation::kHoldingOutput, Ending::kXServerGone},
      {kQae, Situation::kIdleWithChanges, Ending::kXServerGone},
      {kQhy, Situation::kDownloading, Ending::kExitUnderIt},
      {kQhy, Situation::kDownloadCompleted, Ending::kExitUnderIt},
  };
  for (const Case& test : cases) Check(test);
}

// Its Wayland compositor gone (a crash, a logout that kills it): on Wayland alone Qt ends the
// process at once, and the program first puts the device back in monitor mode (a held output
// released), says the loss, a cut DOWNLOAD and the changes left unsaved, and leaves no lock; the
// status is 1. So it does whatever the user's logging rules say of Qt's warnings. Where the desktop
// serves X programs too (XWayland), the program draws as one and goes on without its window as on a
// lost X display: the DOWNLOAD runs to its end, and a system reset too, without its wait form.
TEST(EndedByTheSystemTest, WithoutItsCompositorTheProgramEndsWithTheDeviceInMonitorMode) {
  if (!WaylandCompositor::Installed() || !WaylandCompositor::XWaylandInstalled())
    GTEST_SKIP() << "no Wayland compositor or XWayland installed";
  if (!PlatformPluginInstalled("wayland", ReadQtPlatformChoice(0, nullptr)))
    GTEST_SKIP() << "no Wayland plugin of Qt's installed";
  const Case cases[] = {
      {.model = kQhy, .situation = Situation::kDownloading, .ending = Ending::kCompositorGone, .desktop = Desktop::kWayland},
      {.model = kQhy, .situation = Situation::kHoldingOutput, .ending = Ending::kCompositorGone, .desktop = Desktop::kWayland},
      {.model = kQae, .situation = Situation::kIdleWithChanges, .ending = Ending::kCompositorGone, .desktop = Desktop::kWayland},
      {.model = kG8yt2,
       .situation = Situation::kDownloading,
       .ending = Ending::kCompositorGone,
       .desktop = Desktop::kWaylandWithXWayland},
      {.model = kG2yu,
       .situation = Situation::kResettingModbus,
       .ending = Ending::kCompositorGone,
       .desktop = Desktop::kWaylandWithXWayland},
      {.model = kG8yt2,
       .situation = Situation::kDownloading,
       .ending = Ending::kCompositorGone,
       .desktop = Desktop::kWayland,
       .logging = Logging::kWarningsOff},
      {.model = kQhy,
       .situation = Situation::kHoldingOutput,
       .ending = Ending::kCompositorGone,
       .desktop = Desktop::kWayland,
       .logging = Logging::kDefaultWarningsOff},
      {.model = kG8yt2,
       .situation = Situation::kHoldingOutput,
       .ending = Ending::kCompositorGone,
       .desktop = Desktop::kWayland,
       .logging = Logging::kWarningsOffInTheUsersFile},
  };
  for (const Case& test : cases) Check(test);
}

// GNOME's desktop (mutter, its XWayland, Qt's GTK theme with an X connection of GTK's own) with its
// compositor gone: the program goes on without its window as on a lost X display, whichever of its
// connections meets the loss first: the DOWNLOAD runs to its end, a held output is released, a
// system reset finishes without its wait form, the loss and the unsaved changes are said.
TEST(EndedByTheSystemTest, WithoutGnomesCompositorTheProgramEndsWithTheDeviceInMonitorMode) {
  if (!GnomeDesktop::Installed()) GTEST_SKIP() << "no GNOME compositor installed";
  if (!GnomeDesktop::GtkThemeInstalled()) GTEST_SKIP() << "no GTK theme of Qt's installed (scripts/setup installs it)";
  const Case cases[] = {
      {.model = kG8yt2, .situation = Situation::kDownloading, .ending = Ending::kCompositorGone, .desktop = Desktop::kGnome},
      {.model = kQhy, .situation = Situation::kHoldingOutput, .ending = Ending::kCompositorGone, .desktop = Desktop::kGnome},
      {.model = kG2yu, .situation = Situation::kResettingModbus, .ending = Ending::kCompositorGone, .desktop = Desktop::kGnome},
  };
  for (const Case& test : cases) Check(test);
}

// The device gone with its line (ended with the program by Ctrl+C in the terminal both run in, its
// adapter pulled: the terminal's other side closed) while it holds an output, and the process then
// ended under the program, or the program ended by signals, its close box or its X server gone:
// nothing answers the release, and the user learns that the device may still hold its output, or
// that it could not be put back in monitor mode, whichever way the program ends.
TEST(EndedByTheSystemTest, OutOfReachTheDeviceIsSaidToHoldItsOutput) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, Situation::kHoldingOutput, Ending::kDeviceGoneThenExitUnderIt},
      {kG8yt2, Situation::kHoldingOutput, Ending::kDeviceGoneThenExitUnderIt},
      {kQhy, Situation::kHoldingOutput, Ending::kDeviceGoneThenSignal, SIGINT, SIGINT},
      {kG8yt2, Situation::kHoldingOutput, Ending::kDeviceGoneThenSignal, SIGTERM, SIGTERM},
      {kQhy, Situation::kHoldingOutput, Ending::kDeviceGoneThenSignal, SIGHUP, SIGHUP},
      {kG8yt2, Situation::kHoldingOutput, Ending::kDeviceGoneThenClose},
      {kQhy, Situation::kHoldingOutput, Ending::kDeviceGoneThenXServerGone},
  };
  for (const Case& test : cases) Check(test);
}

// A second signal counts whenever it comes: one that comes during a DOWNLOAD, long before the save
// prompt (a burst of them, which the system may partly merge into one), answers No to the prompt
// that comes after the DOWNLOAD. (The prompt a second signal finds standing: above.)
TEST(EndedByTheSystemTest, ASecondSignalAnswersTheSavePromptNoWheneverItComes) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case downloading{kG8yt2, Situation::kDownloading, Ending::kSignal, SIGTERM};
  RealProgram run(downloading.model);
  ASSERT_FALSE(run.x().display().isEmpty()) << "the virtual X server did not start";
  ASSERT_NO_FATAL_FAILURE(EndIn(run, downloading));
  // The burst a few writes after the first signal: the program has taken the first up meanwhile,
  // since it waited for each answer since.
  constexpr std::size_t kWritesBetween = 4;
  constexpr int kBurst = 200;
  bool burst_sent = false;
  const std::size_t burst_at = run.device().Transcript().size() + kWritesBetween;
  run.device().BeforeAnswer = [&run, &burst_sent, burst_at](std::size_t heard) {
    if (burst_sent || heard < burst_at) return;
    burst_sent = true;
    for (int sent = 0; sent < kBurst; ++sent) run.Signal(SIGTERM);
  };
  const int status = run.Status();
  const std::string errors = run.ErrorOutput();
  const QStringList reports = run.ReportLines();
  EXPECT_TRUE(burst_sent);
  EXPECT_EQ(status, 0) << errors << reports.join('\n').toStdString();
  EXPECT_FALSE(run.PortLockHeld());
  EXPECT_EQ(run.device().device().Mode(), "0");
  EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
  EXPECT_FALSE(reports.contains(kSavePrompt));
  EXPECT_NE(errors.find(ChangesNotSavedText(downloading.model.entry, UnaskedBecause::kAskedAgain)), std::string::npos)
      << errors;
}

// Started with SIGHUP and SIGINT ignored (`nohup virdal &`, a script's background job), the program
// keeps them ignored: only SIGTERM asks, and the user who answers its save prompt Cancel keeps it.
TEST(EndedByTheSystemTest, ASignalIgnoredAtTheStartStaysIgnored) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  test_support::ProgramStart start;
  start.ignored_signals = {SIGHUP, SIGINT};
  RealProgram run(kQhy, start);
  ASSERT_FALSE(run.x().display().isEmpty()) << "the virtual X server did not start";
  const Case idle{kQhy, Situation::kIdleWithChanges, Ending::kSignal, SIGHUP};
  ASSERT_NO_FATAL_FAILURE(EndIn(run, idle));
  run.Signal(SIGINT);
  run.Signal(SIGTERM);
  ASSERT_TRUE(run.Reported(kSavePrompt)) << run.ReportLines().join('\n').toStdString();
  run.Step("answer Cancel");
  run.Step("press cmdCheck");
  ASSERT_TRUE(run.Reported("done: press cmdCheck")) << run.ReportLines().join('\n').toStdString();
  EXPECT_TRUE(run.Running());
  EXPECT_EQ(run.ReportLines().count(kSavePrompt), 1);
  run.Signal(SIGTERM);
  ASSERT_TRUE(run.Reported(kSavePrompt, 2)) << run.ReportLines().join('\n').toStdString();
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Status(), 0) << run.ErrorOutput();
}

}  // namespace ended_by_the_system_test
}  // namespace virdal
