// The real program on an X server of its own, COM1 on a shipped model's simulated device, ended the
// ways the system ends a program: SIGTERM, SIGHUP or SIGINT (a logout, its terminal closed, Ctrl+C
// there), its X server gone (a remote session that drops), or the process ended under it from
// inside its event loop (as Qt's X platform ends it when it finds its display gone first). A model
// of each command dialect: QHY speaks with reply codes, G8YT2 with text prompts.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "common/texts/end_texts.h"
#include "devsim/item_write.h"
#include "support/device_on_com1.h"
#include "support/real_time.h"
#include "support/x_server.h"
#include "tests/support/transcripts.h"

namespace virdal {
namespace ended_by_the_system_test {

using test_support::ItemWrite;
using test_support::kHangGuardMs;
using test_support::Transcript;

struct Model {
  const char* def_file;
  // Its entry in the model list.
  const char* entry;
  // The box the output simulation sends.
  const char* set_box;
};

const Model kQhy{"QHY.def", "QHY", "Text(19)"};
const Model kG8yt2{"G8YT2.def", "G8YT2 熱電対入力", "Text(18)"};

const Transcript kProgrammingMode = ItemWrite("01", "01", "1");
const Transcript kMonitorMode = ItemWrite("01", "01", "0");

// What the program is doing when it is ended.
enum class Situation {
  kDownloading,
  // A DOWNLOAD whose next item comes back wrong once the program is ended: it stops on the error.
  kDownloadStopping,
  kHoldingOutput,
  // Idle with unsaved changes, a message box standing (CHECK's) or the file dialog (SAVE's).
  kBoxStanding,
  kFileDialogStanding,
};
// How it is ended: a signal, its X server gone, or the process ended under it.
enum class Ending { kSignal, kXServerGone, kExitUnderIt };

// The lock files a port's device may have, by Qt's naming ("/dev/pts/3": "LCK..pts_3").
std::vector<std::filesystem::path> LockFilesOf(std::string device) {
  if (device.starts_with("/dev/")) device.erase(0, 5);
  for (char& c : device)
    if (c == '/') c = '_';
  return {std::filesystem::path("/var/lock") / ("LCK.." + device), std::filesystem::path("/tmp") / ("LCK.." + device)};
}

bool LockHeld(const std::string& device) {
  for (const auto& file : LockFilesOf(device))
    if (std::filesystem::exists(file)) return true;
  return false;
}

bool EndsWith(const Transcript& transcript, const Transcript& tail) {
  return transcript.size() >= tail.size() && std::equal(tail.begin(), tail.end(), transcript.end() - tail.size());
}

// The real program played by the user probe (probe/user_probe.cpp) on its own X server, its COM1
// on the model's device, which this test's event loop serves.
class RealProgram {
 public:
  explicit RealProgram(const Model& model) : device_(model.def_file) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x_.display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_QPA_GENERIC_PLUGINS", "virdaluserprobe");
    environment.insert("QT_PLUGIN_PATH", VIRDAL_PROBE_PLUGINS);
    const QString leak_check = environment.value("LSAN_OPTIONS");
    environment.insert("LSAN_OPTIONS", leak_check + (leak_check.isEmpty() ? "" : ":") +
                                           QStringLiteral("suppressions=" VIRDAL_X_PLATFORM_LEAKS));
    // A sanitizer's finding must not pass for the program's own status 1.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "exitcode=23");
    program_.setProcessEnvironment(environment);
    QObject::connect(&program_, &QProcess::readyReadStandardOutput,
                     [this] { reports_ += QString::fromUtf8(program_.readAllStandardOutput()); });
    program_.start(VIRDAL_PROGRAM, {});
  }
  ~RealProgram() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished();
  }
  RealProgram(const RealProgram&) = delete;
  RealProgram& operator=(const RealProgram&) = delete;

  test_support::DeviceOnCom1& device() { return device_; }
  test_support::VirtualXServer& x() { return x_; }
  bool Running() const { return program_.state() == QProcess::Running; }

  void Step(const std::string& step) { program_.write((step + "\n").c_str()); }
  void Signal(int number) { ::kill(static_cast<pid_t>(program_.processId()), number); }

  // Waits, serving the device, until the probe has reported the line `times` times.
  bool Reported(const QString& line, int times = 1) {
    return QTest::qWaitFor([&] { return ReportLines().count(line) >= times; }, kHangGuardMs);
  }
  QStringList ReportLines() const { return reports_.split('\n'); }

  // Waits, serving the device, until the program has ended: its exit status, -1 when it did not end
  // by itself.
  int Status() {
    const bool ended = QTest::qWaitFor([&] { return program_.state() == QProcess::NotRunning; }, kHangGuardMs);
    if (!ended || program_.exitStatus() != QProcess::NormalExit) return -1;
    return program_.exitCode();
  }
  std::string ErrorOutput() { return program_.readAllStandardError().toStdString(); }

 private:
  test_support::VirtualXServer x_;
  test_support::DeviceOnCom1 device_;
  QProcess program_;
  QString reports_;
};

struct Case {
  Model model;
  Situation situation;
  Ending ending;
  // The signal that ends it; the second one answers the save prompt the first one brought.
  int signal = 0;
  int second_signal = 0;
  // The user, there after all, answers the first save prompt Cancel and keeps the program; CHECK
  // then shows its box again, and the signal comes once more.
  bool kept_once = false;
};

const QString kSavePrompt = QStringLiteral("box: データは変更されています。保存しますか。");

bool Idle(Situation situation) {
  return situation == Situation::kBoxStanding || situation == Situation::kFileDialogStanding;
}

bool Downloading(Situation situation) {
  return situation == Situation::kDownloading || situation == Situation::kDownloadStopping;
}

// The boxes the probe saw from the last step before the ending on: the DOWNLOAD's start question,
// CHECK's message, and what came after the ending.
QStringList BoxesAfter(const QStringList& reports, Situation situation) {
  const char* last_step = Downloading(situation)                   ? "done: press cmdUpload"
                          : situation == Situation::kHoldingOutput ? "done: press cmdSet"
                                                                   : "done: type txtAuthor tester";
  return reports.mid(reports.indexOf(last_step) + 1).filter(QRegularExpression("^box: "));
}

// Every item but the mode item echoes another value from now on.
void EchoEveryItemWrong(devsim::Personality& device) {
  for (const auto& [address, value] : device.store().Values())
    if (address != std::make_pair(std::string("01"), std::string("01")))
      device.store().Find(address.first, address.second)->echo_fault = devsim::OtherText("-1");
}

// Brings the program into the situation, and ends it as the case says while it is in it.
void EndIn(RealProgram& run, const Case& test) {
  const auto end = [&run, &test] {
    if (test.situation == Situation::kDownloadStopping) EchoEveryItemWrong(run.device().device());
    if (test.ending == Ending::kSignal) run.Signal(test.signal);
    if (test.ending == Ending::kXServerGone) run.x().Kill();
    if (test.ending == Ending::kExitUnderIt) run.Step("exit 1");
  };
  run.Step("want on");
  run.Step(std::string("choose ") + test.model.entry);
  switch (test.situation) {
    case Situation::kDownloading:
    case Situation::kDownloadStopping: {
      run.Step("press cmdUpload");
      ASSERT_TRUE(run.Reported("done: press cmdUpload"));
      // A dozen commands into the writes, while the program waits for the device's answer.
      std::size_t writes_from = 0;
      run.device().BeforeAnswer = [&run, &end, &writes_from](std::size_t heard) {
        if (!writes_from && EndsWith(run.device().Transcript(), kProgrammingMode)) writes_from = heard;
        if (writes_from && heard == writes_from + 12) end();
      };
      run.Step("press cmdDownload");
      ASSERT_TRUE(QTest::qWaitFor([&] { return writes_from && run.device().Transcript().size() > writes_from + 12; },
                                  kHangGuardMs));
      run.device().BeforeAnswer = nullptr;
      return;
    }
    case Situation::kHoldingOutput:
      run.Step("tab I/O ﾁｪｯｸ");
      run.Step(std::string("type ") + test.model.set_box + " 50");
      run.Step("press cmdSet");
      ASSERT_TRUE(run.Reported("done: press cmdSet"));
      ASSERT_EQ(run.device().device().Mode(), "1") << "the output is held in programming mode";
      end();
      return;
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

// Runs the case: the device must end in monitor mode, the port's lock be gone, and what the user
// would have been told be said.
void Check(const Case& test) {
  SCOPED_TRACE(std::string(test.model.def_file) + ", situation " + std::to_string(static_cast<int>(test.situation)) +
               ", ending " + std::to_string(static_cast<int>(test.ending)) + ", signal " + std::to_string(test.signal));
  RealProgram run(test.model);
  ASSERT_FALSE(run.x().display().isEmpty()) << "the virtual X server did not start";
  const std::string port = run.device().TerminalPath();
  ASSERT_NO_FATAL_FAILURE(EndIn(run, test));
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
  const int status = run.Status();
  const std::string errors = run.ErrorOutput();
  const QStringList reports = run.ReportLines();

  EXPECT_EQ(status, test.ending == Ending::kSignal ? 0 : 1) << errors;
  EXPECT_FALSE(LockHeld(port));
  EXPECT_EQ(run.device().device().Mode(), "0");
  if (Idle(test.situation))
    EXPECT_EQ(run.device().Transcript().size(), heard_at_end) << "nothing more sent";
  else
    EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
  if (Downloading(test.situation) && test.ending == Ending::kSignal) {
    EXPECT_TRUE(reports.contains(QString::fromStdString("notice: " + TextCannotEndDuringDownload()))) << errors;
  }
  const std::string completed = UnreadBoxText("ﾀﾞｳﾝﾛｰﾄﾞ", "ﾀﾞｳﾝﾛｰﾄﾞ完了。");
  EXPECT_EQ(errors.find(completed) != std::string::npos,
            test.situation == Situation::kDownloading && test.ending != Ending::kExitUnderIt)
      << errors;
  if (test.situation == Situation::kDownloadStopping) {
    EXPECT_NE(errors.find("VIRDAL: ﾀﾞｳﾝﾛｰﾄﾞ: "), std::string::npos) << "the error said instead of shown\n" << errors;
  }
  switch (test.ending) {
    case Ending::kSignal: {
      // Once a signal has come, no box waits for a user who may be gone; the save prompt alone asks.
      const QStringList boxes = BoxesAfter(reports, test.situation);
      ASSERT_FALSE(boxes.empty()) << reports.join('\n').toStdString();
      const int before_the_end = Downloading(test.situation) || test.situation == Situation::kBoxStanding ? 1 : 0;
      EXPECT_EQ(boxes.size(), before_the_end + 1 + (test.kept_once ? 2 : 0)) << boxes.join('\n').toStdString();
      EXPECT_EQ(boxes.back(), kSavePrompt);
      break;
    }
    case Ending::kXServerGone:
      EXPECT_NE(errors.find(DisplayLostText()), std::string::npos) << errors;
      EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry)), std::string::npos) << errors;
      break;
    case Ending::kExitUnderIt:
      EXPECT_NE(errors.find(DownloadCutText(test.model.entry)), std::string::npos) << errors;
      break;
  }
}

// SIGTERM, SIGHUP and SIGINT close the window as its close box does, by the exit rules: a DOWNLOAD
// runs to its end under the notice, a held output is released, the save prompt asks when the data
// are modified and a second signal answers it No (a user who answers Cancel keeps the program). A
// box or the file dialog standing is closed as
// Escape closes it, and a DOWNLOAD that stops on an error ends the program all the same once the
// device is back in monitor mode.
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
  };
  for (const Case& test : cases) Check(test);
}

// The X server gone, the program goes on without its window: the DOWNLOAD runs to its end, a held
// output is released, the changes it cannot ask about are said unsaved, the exit status is 1. The
// process ended under it all the same: the device back in monitor mode, the cut DOWNLOAD said.
TEST(EndedByTheSystemTest, WithoutItsDisplayTheProgramEndsWithTheDeviceInMonitorMode) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kG8yt2, Situation::kDownloading, Ending::kXServerGone},
      {kQhy, Situation::kHoldingOutput, Ending::kXServerGone},
      {kQhy, Situation::kDownloading, Ending::kExitUnderIt},
  };
  for (const Case& test : cases) Check(test);
}

}  // namespace ended_by_the_system_test
}  // namespace virdal
