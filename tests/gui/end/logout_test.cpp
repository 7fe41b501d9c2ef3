// The real program in a desktop session (SESSION_MANAGER set) on an X server of its own, COM1 on a
// shipped model's simulated device, its session manager the test's own: a logout ends it by the
// exit rules, a session manager that goes away or cancels the logout leaves it running, and one that
// never answers holds its start only a while.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <string>

#include "common/texts/captions.h"
#include "common/texts/end_texts.h"
#include "common/texts/start_texts.h"
#include "support/real_program.h"
#include "support/real_time.h"
#include "support/session_manager.h"

namespace virdal {
namespace logout_test {

using test_support::EndsWith;
using test_support::kG8yt2;
using test_support::kHangGuardMs;
using test_support::kMonitorMode;
using test_support::kQhy;
using test_support::RealProgram;
using test_support::SessionManager;
using test_support::SilentSessionManager;
using test_support::TestedModel;

const QString kSavePrompt = QStringLiteral("box: データは変更されています。保存しますか。");

std::string Lines(const QStringList& lines) { return lines.join('\n').toStdString(); }

// The program registered with the session manager, the model chosen and its boxes answered as
// wanted.
struct SessionProgram {
  explicit SessionProgram(const TestedModel& model) : run(model, Start()) {
    run.Step("want on");
    run.Step(std::string("choose ") + model.entry);
  }
  test_support::ProgramStart Start() {
    test_support::ProgramStart start;
    start.session_manager = manager.address();
    return start;
  }
  bool Registered() {
    return !manager.address().isEmpty() && QTest::qWaitFor([&] { return manager.ClientReady(); }, kHangGuardMs);
  }
  // Waits until the program has ended and the manager has heard all it said: the exit status.
  int Status() {
    const int status = run.Status();
    return QTest::qWaitFor([&] { return !manager.ClientReady(); }, kHangGuardMs) ? status : -1;
  }
  // Ends the program that the logout left running, as a user who does not save.
  void EndAfterwards() {
    run.Signal(SIGTERM);
    if (run.Reported(kSavePrompt, run.ReportLines().count(kSavePrompt) + 1)) run.Signal(SIGTERM);
  }

  SessionManager manager;
  RealProgram run;
};

struct Case {
  TestedModel model;
  bool downloading;
  // The session manager lets the program ask its user.
  bool may_ask;
  // The user's answer at the save prompt.
  const char* answer = "";
};

// A logout during which the program may ask: the window closes by the exit rules in the program's
// turn, and the logout waits for it (a DOWNLOAD runs to its end under the notice first, the save
// prompt asks): No ends the program, Yes saves first, Cancel cancels the logout and keeps the
// program. A logout during which nobody may ask ends the program when the session is over, every
// box answered for the user: a DOWNLOAD run to its end, the changes said unsaved.
TEST(LogoutTest, ALogoutEndsTheProgramByTheExitRules) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const Case cases[] = {
      {kQhy, false, true, "No"},     {kQhy, false, true, "Cancel"}, {kG8yt2, false, true, "Yes"},
      {kQhy, false, false},          {kG8yt2, true, true, "No"},    {kQhy, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.model.def_file) + (test.downloading ? ", downloading" : ", idle") +
                 (test.may_ask ? ", may ask, " : ", may not ask") + test.answer);
    SessionProgram session(test.model);
    RealProgram& run = session.run;
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager: "
                                      << session.manager.address().toStdString() << run.ErrorOutput();
    const auto logout = [&] { session.manager.StartLogout(test.may_ask); };
    if (test.downloading) {
      ASSERT_TRUE(run.InDownloadAt(12, logout)) << Lines(run.ReportLines());
    } else {
      run.Step("type txtAuthor tester");
      ASSERT_TRUE(run.Reported("done: type txtAuthor tester"));
      logout();
    }
    const QString saved_file = QDir::temp().filePath(QStringLiteral("logout.cfg"));
    if (test.may_ask) {
      // The logout waits on the program.
      if (test.downloading) {
        ASSERT_TRUE(run.Reported(QString::fromStdString("notice: " + TextCannotEndDuringDownload())));
        EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted");
      }
      ASSERT_TRUE(run.Reported(kSavePrompt)) << Lines(run.ReportLines());
      EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted");
      run.Step(std::string("answer ") + test.answer);
      if (std::string(test.answer) == "Yes") run.Step("save " + saved_file.toStdString());
    }
    if (std::string(test.answer) == "Cancel") {
      ASSERT_TRUE(QTest::qWaitFor([&] { return session.manager.Heard().contains("saved"); }, kHangGuardMs));
      EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted\nturn done, logout cancelled\nlogout cancelled\nsaved");
      run.Step("press cmdCheck");
      ASSERT_TRUE(run.Reported("done: press cmdCheck"));
      EXPECT_TRUE(run.Running()) << "the program kept";
      session.EndAfterwards();
    }
    const int status = session.Status();
    const std::string errors = run.ErrorOutput();
    const QStringList heard = session.manager.Heard();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_FALSE(run.PortLockHeld());
    EXPECT_EQ(run.device().device().Mode(), "0");
    if (test.downloading) {
      EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
    }
    if (!test.may_ask) {
      EXPECT_EQ(Lines(heard.mid(0, 2)), "saved\ndie");
      EXPECT_FALSE(run.ReportLines().filter("box: ").contains(kSavePrompt)) << Lines(run.ReportLines());
      EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, UnaskedBecause::kSessionEnd)), std::string::npos)
          << errors;
    } else if (std::string(test.answer) != "Cancel") {
      EXPECT_EQ(Lines(heard.mid(0, 3)), "turn wanted\nturn done\nsaved");
    }
    if (std::string(test.answer) == "Yes") {
      EXPECT_TRUE(QFile::exists(saved_file));
      QFile::remove(saved_file);
    }
  }
}

// What becomes of the session manager during a DOWNLOAD.
enum class Gone {
  // It ends first, or crashes.
  kCut,
  // Its user cancels the logout that was waiting for the DOWNLOAD.
  kLogoutCancelled,
  // It goes with the X server, as a remote session that drops.
  kCutWithTheDisplay,
};

// A session manager gone, or its logout cancelled, during a DOWNLOAD: the program goes on as if it
// had never had one, the DOWNLOAD runs to its end and the program keeps running, nothing said of a
// cut DOWNLOAD or of a missing display. Gone with the display, the program ends as without its
// display: with the device in monitor mode and status 1.
TEST(LogoutTest, WithoutItsSessionManagerTheProgramGoesOn) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  for (const Gone gone : {Gone::kCut, Gone::kLogoutCancelled, Gone::kCutWithTheDisplay}) {
    SCOPED_TRACE(static_cast<int>(gone));
    SessionProgram session(kG8yt2);
    RealProgram& run = session.run;
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager";
    ASSERT_TRUE(run.InDownloadAt(12, [&] {
      if (gone == Gone::kLogoutCancelled) session.manager.StartLogout(true);
      if (gone != Gone::kLogoutCancelled) session.manager.Cut();
      if (gone == Gone::kCutWithTheDisplay) run.x().Kill();
    })) << Lines(run.ReportLines());
    // The logout cancelled a few writes after it began, while the DOWNLOAD still runs.
    const std::size_t cancel_at = run.device().Transcript().size() + 3;
    if (gone == Gone::kLogoutCancelled)
      run.device().BeforeAnswer = [&session, cancel_at](std::size_t heard) {
        if (heard == cancel_at) session.manager.CancelLogout();
      };
    if (gone == Gone::kCutWithTheDisplay) {
      EXPECT_EQ(run.Status(), 1);
      EXPECT_NE(run.ErrorOutput().find(DisplayLostText()), std::string::npos) << run.ErrorOutput();
    } else {
      ASSERT_TRUE(run.Reported("done: press cmdDownload")) << Lines(run.ReportLines());
      run.Step("press cmdCheck");
      ASSERT_TRUE(run.Reported("done: press cmdCheck")) << Lines(run.ReportLines());
      EXPECT_TRUE(run.Running());
      EXPECT_FALSE(run.ReportLines().contains(kSavePrompt)) << Lines(run.ReportLines());
      session.EndAfterwards();
      EXPECT_EQ(session.Status(), 0);
    }
    const std::string errors = run.ErrorOutput();
    EXPECT_EQ(errors.find(DownloadCutText(kG8yt2.entry)), std::string::npos) << errors;
    if (gone != Gone::kCutWithTheDisplay) {
      EXPECT_EQ(errors.find("画面がない"), std::string::npos) << errors;
    }
    EXPECT_TRUE(EndsWith(run.device().Transcript(), kMonitorMode));
    EXPECT_FALSE(run.PortLockHeld());
    EXPECT_EQ(run.device().device().Mode(), "0");
  }
}

// What comes while the save prompt of a logout stands.
enum class Meanwhile {
  // SIGTERM (what many session managers send to a client that does not end), then a second one.
  kSignalThenASecond,
  // SIGTERM, then the user answers Cancel.
  kSignalThenTheUsersCancel,
  // The session manager cancels the logout (its user, or another client, cancelled it).
  kLogoutCancelled,
};

// A signal is not the user's Cancel: it takes the logout's save prompt away only for the prompt to
// be asked again, a second signal answers it No, and only the user's Cancel cancels the logout. A
// logout that the session manager cancels takes its prompt away, and the program goes on as before,
// its changes kept (the end asks about them).
TEST(LogoutTest, OnlyTheUsersCancelCancelsALogoutAndACancelledLogoutTakesItsPromptAway) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const std::pair<TestedModel, Meanwhile> cases[] = {{kQhy, Meanwhile::kSignalThenASecond},
                                                     {kG8yt2, Meanwhile::kSignalThenTheUsersCancel},
                                                     {kQhy, Meanwhile::kLogoutCancelled}};
  for (const auto& [model, meanwhile] : cases) {
    SCOPED_TRACE(std::string(model.def_file) + ", case " + std::to_string(static_cast<int>(meanwhile)));
    SessionProgram session(model);
    RealProgram& run = session.run;
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager";
    run.Step("type txtAuthor tester");
    ASSERT_TRUE(run.Reported("done: type txtAuthor tester"));
    session.manager.StartLogout(true);
    ASSERT_TRUE(run.Reported(kSavePrompt)) << Lines(run.ReportLines());
    const auto heard_all = [&] {
      return QTest::qWaitFor([&] { return session.manager.Heard().contains("saved"); }, kHangGuardMs);
    };
    if (meanwhile == Meanwhile::kLogoutCancelled) {
      session.manager.CancelLogout();
      ASSERT_TRUE(heard_all()) << Lines(session.manager.Heard());
      EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted\nlogout cancelled\nturn done\nsaved");
    } else {
      run.Signal(SIGTERM);
      ASSERT_TRUE(run.Reported(kSavePrompt, 2)) << "the prompt asked again\n" << Lines(run.ReportLines());
      EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted");
    }
    if (meanwhile == Meanwhile::kSignalThenASecond) {
      run.Signal(SIGTERM);
      EXPECT_EQ(session.Status(), 0) << run.ErrorOutput();
      EXPECT_EQ(Lines(session.manager.Heard().mid(0, 3)), "turn wanted\nturn done\nsaved");
    } else {
      if (meanwhile == Meanwhile::kSignalThenTheUsersCancel) {
        run.Step("answer Cancel");
        ASSERT_TRUE(heard_all()) << Lines(session.manager.Heard());
        EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted\nturn done, logout cancelled\nlogout cancelled\nsaved");
      }
      run.Step("press cmdCheck");
      ASSERT_TRUE(run.Reported("done: press cmdCheck")) << "a box left standing\n" << Lines(run.ReportLines());
      EXPECT_TRUE(run.Running());
      const int prompts = static_cast<int>(run.ReportLines().count(kSavePrompt));
      run.Signal(SIGTERM);
      ASSERT_TRUE(run.Reported(kSavePrompt, prompts + 1)) << "the changes kept\n" << Lines(run.ReportLines());
      run.Signal(SIGTERM);
      EXPECT_EQ(session.Status(), 0) << run.ErrorOutput();
    }
    EXPECT_FALSE(run.PortLockHeld());
    EXPECT_EQ(run.device().device().Mode(), "0");
  }
}

struct SilentCase {
  const char* what;
  SilentSessionManager::Then then;
  SilentSessionManager::On on;
  bool signal_in_the_wait;
  // The program shows its window, and says that the session manager kept silent.
  bool starts;
  bool says_silent;
};

// A session manager that accepts the program and never answers (a hung desktop, a stale
// SESSION_MANAGER in a terminal): the program waits for it a few seconds, then starts outside the
// session and says so; a signal during the wait ends it at once, with nothing opened; a connection
// the session manager closes lets it start at once. Its connection to the session manager is closed
// either way.
TEST(LogoutTest, ASessionManagerThatNeverAnswersHoldsTheStartOnlyAWhile) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  using Then = SilentSessionManager::Then;
  using On = SilentSessionManager::On;
  const SilentCase cases[] = {
      {"silent", Then::kStaySilent, On::kSocketFile, false, true, true},
      {"a signal in the wait", Then::kStaySilent, On::kSocketFile, true, false, false},
      {"a signal in the wait, on an abstract name", Then::kStaySilent, On::kAbstractName, true, false, false},
      {"the connection closed", Then::kClose, On::kSocketFile, false, true, false},
  };
  const QString chosen = QStringLiteral("done: choose ") + QString::fromUtf8(kQhy.entry);
  for (const SilentCase& test : cases) {
    SCOPED_TRACE(test.what);
    SilentSessionManager manager(test.then, test.on);
    ASSERT_FALSE(manager.address().isEmpty()) << "the session manager could not listen";
    test_support::ProgramStart start;
    start.session_manager = manager.address();
    RealProgram run(kQhy, start);
    ASSERT_FALSE(run.x().display().isEmpty()) << "the virtual X server did not start";
    if (test.signal_in_the_wait) {
      const auto program = static_cast<pid_t>(run.ProcessId());
      manager.OnConnect([program] { ::kill(program, SIGTERM); });
    }
    run.Step(std::string("choose ") + kQhy.entry);
    if (test.starts) {
      ASSERT_TRUE(run.Reported(chosen)) << run.ErrorOutput();
      run.Signal(SIGTERM);
    }
    const int status = run.Status();
    const std::string errors = run.ErrorOutput();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(manager.Connected());
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.ClientsLeft(); }, kHangGuardMs));
    EXPECT_EQ(errors.find(SessionManagerSilentText()) != std::string::npos, test.says_silent) << errors;
    EXPECT_EQ(run.ReportLines().contains(chosen), test.starts) << Lines(run.ReportLines());
    EXPECT_FALSE(run.PortLockHeld());
    if (!test.starts) {
      EXPECT_TRUE(run.device().Transcript().empty());
    }
  }
}

}  // namespace logout_test
}  // namespace virdal
