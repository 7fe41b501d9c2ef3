// The real program in a desktop session (SESSION_MANAGER set) on an X server of its own, COM1 on a
// shipped model's simulated device, its session manager the test's own: a logout ends it by the
// exit rules and it stays in the session until Die, a session manager that goes away or cancels the
// logout leaves it running, and one that never answers holds its start only a while, wherever the
// program finds it.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "common/texts/end_texts.h"
#include "common/texts/start_texts.h"
#include "support/real_program.h"
#include "support/real_time.h"
#include "support/session_manager.h"
#include "tests/support/scratch_folder.h"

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
      EXPECT_EQ(Lines(heard.mid(0, 3)), "saved\nstill there\ndie");
      EXPECT_FALSE(run.ReportLines().filter("box: ").contains(kSavePrompt)) << Lines(run.ReportLines());
      EXPECT_NE(errors.find(ChangesNotSavedText(test.model.entry, UnaskedBecause::kSessionEnd)), std::string::npos)
          << errors;
    } else if (std::string(test.answer) != "Cancel") {
      EXPECT_EQ(Lines(heard), "turn wanted\nturn done\nsaved\nstill there\ndie\nclosed");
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
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager: "
                                      << session.manager.address().toStdString() << run.ErrorOutput();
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
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager: "
                                      << session.manager.address().toStdString() << run.ErrorOutput();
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
      EXPECT_EQ(Lines(session.manager.Heard()), "turn wanted\nturn done\nsaved\nstill there\ndie\nclosed");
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

// What ends the program's stay in a shutdown it has saved for.
enum class StayEnds {
  kDie,
  // A signal, before the session manager's Die.
  kSignal,
  // The session manager goes away first.
  kSessionManagerGone,
};

// A logout in which the user has answered No: the window closes, but the program stays in the
// session until the session manager has ended its second phase and said Die, so that the session
// it saves lists the program; a signal or the session manager's end lets it go at once. It leaves
// with status 0, nothing said, the device in monitor mode and the port free.
TEST(LogoutTest, InALogoutTheProgramStaysInTheSessionUntilDie) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  const std::pair<StayEnds, const char*> cases[] = {
      {StayEnds::kDie, "turn wanted\nturn done\nsaved\nstill there\ndie\nclosed"},
      {StayEnds::kSignal, "turn wanted\nturn done\nsaved\nstill there\nclosed"},
      {StayEnds::kSessionManagerGone, "turn wanted\nturn done\nsaved\nstill there"},
  };
  for (const auto& [ends, heard] : cases) {
    SCOPED_TRACE(static_cast<int>(ends));
    SessionProgram session(kQhy);
    RealProgram& run = session.run;
    ASSERT_TRUE(session.Registered()) << "the program did not register with the session manager: "
                                      << session.manager.address().toStdString() << run.ErrorOutput();
    session.manager.HoldDieBack();
    run.Step("type txtAuthor tester");
    ASSERT_TRUE(run.Reported("done: type txtAuthor tester"));
    session.manager.StartLogout(true);
    ASSERT_TRUE(run.Reported(kSavePrompt)) << Lines(run.ReportLines());
    run.Step("answer No");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QStringList& said = session.manager.Heard();
          return said.contains("still there") || said.contains("closed") || !run.Running();
        },
        kHangGuardMs));
    ASSERT_EQ(Lines(session.manager.Heard()), "turn wanted\nturn done\nsaved\nstill there")
        << "the program left before Die";
    EXPECT_TRUE(run.Running());
    if (ends == StayEnds::kDie) session.manager.SendDie();
    if (ends == StayEnds::kSignal) run.Signal(SIGTERM);
    if (ends == StayEnds::kSessionManagerGone) session.manager.Cut();
    EXPECT_EQ(run.Status(), 0);
    EXPECT_EQ(run.ErrorOutput(), "");
    if (ends != StayEnds::kSessionManagerGone) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !session.manager.ClientReady(); }, kHangGuardMs));
    }
    EXPECT_EQ(Lines(session.manager.Heard()), heard);
    EXPECT_FALSE(run.PortLockHeld());
    EXPECT_EQ(run.device().device().Mode(), "0");
  }
}

// Where the program is to find the session manager.
enum class Where {
  // At the address it listens on.
  kItsAddress,
  // After three refused TCP addresses, each of which libICE retries for seconds.
  kAfterRefusedAddresses,
  // The program in a mount namespace of its own, where the session manager's folder stands
  // elsewhere and its own place holds nothing.
  kFolderElsewhere,
};

// When a signal asks the program to end.
enum class SignalAt {
  kNone,
  // Once the session manager has accepted it.
  kConnect,
  // Once it has begun opening the connection (libICE still retrying the refused addresses).
  kOpening,
};

struct SilentCase {
  const char* what;
  SilentSessionManager::Then then;
  SilentSessionManager::On on;
  Where where;
  SignalAt signal;
  // The program shows its window, and says that the session manager kept silent.
  bool starts;
  bool says_silent;
};

// TCP ports on this machine that refuse connections: bound, never listening.
struct RefusingPorts {
  RefusingPorts() {
    for (int& port : ports) {
      sockaddr_in place{};
      place.sin_family = AF_INET;
      place.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof place;
      const int bound = sockets.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
      if (::bind(bound, reinterpret_cast<const sockaddr*>(&place), sizeof place) == 0 &&
          ::getsockname(bound, reinterpret_cast<sockaddr*>(&place), &length) == 0)
        port = ntohs(place.sin_port);
    }
  }
  ~RefusingPorts() {
    for (int bound : sockets) ::close(bound);
  }
  RefusingPorts(const RefusingPorts&) = delete;
  RefusingPorts& operator=(const RefusingPorts&) = delete;

  std::string Addresses() const {
    std::string list;
    for (int port : ports) list += "tcp/127.0.0.1:" + std::to_string(port) + ",";
    return list;
  }

  int ports[3] = {};
  std::vector<int> sockets;
};

// A session manager that accepts the program and never answers (a hung desktop, a stale
// SESSION_MANAGER in a terminal), wherever the program finds it: the program waits for it a few
// seconds, then starts outside the session and says so; a signal during the wait ends it at once,
// with nothing opened; a connection the session manager closes lets it start at once. The session
// manager still holds the connection when the window comes or the program ends (it lets go only at
// the hang guard), and one the program reaches only after seconds of retries has not yet been
// reached. The program's end closes the connection.
void RunSilentCase(const SilentCase& test) {
  SCOPED_TRACE(test.what);
  using Then = SilentSessionManager::Then;
  const QString chosen = QStringLiteral("done: choose ") + QString::fromUtf8(kQhy.entry);
  SilentSessionManager manager(test.then, test.on);
  ASSERT_FALSE(manager.address().isEmpty()) << "the session manager could not listen";
  const RefusingPorts refusing;
  const test_support::ScratchFolder elsewhere;
  test_support::ProgramStart start;
  start.session_manager = manager.address();
  if (test.where == Where::kAfterRefusedAddresses)
    start.session_manager = QString::fromStdString(refusing.Addresses()) + manager.address();
  if (test.where == Where::kFolderElsewhere) {
    start.session_manager = QString::fromStdString("local/unix:" + (elsewhere / "sock").string());
    start.before_start = [folder = manager.folder(), moved = elsewhere.path().string()] {
      return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             ::mount(folder.c_str(), moved.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    };
  }
  const bool reached = test.where != Where::kAfterRefusedAddresses && test.then == Then::kStaySilent;
  // The session manager has not let go of the program (at the program's end: did not), or has not
  // yet been reached.
  const auto not_let_go = [&](bool program_ended) {
    if (!reached) return !manager.Connected();
    return !manager.LetGo() && (program_ended || manager.Holding());
  };
  RealProgram run(kQhy, start);
  ASSERT_FALSE(run.x().display().isEmpty()) << "the virtual X server did not start";
  const auto program = static_cast<pid_t>(run.ProcessId());
  if (test.signal == SignalAt::kConnect) manager.OnConnect([program] { ::kill(program, SIGTERM); });
  if (test.signal == SignalAt::kOpening) {
    ASSERT_TRUE(QTest::qWaitFor([program] { return test_support::SessionOpeningRuns(program); }, kHangGuardMs));
    run.Signal(SIGTERM);
  }
  run.Step(std::string("choose ") + kQhy.entry);
  if (test.starts) {
    ASSERT_TRUE(run.Reported(chosen)) << run.ErrorOutput();
    if (test.then == Then::kStaySilent) {
      EXPECT_TRUE(not_let_go(false)) << "the window came late";
    }
    run.Signal(SIGTERM);
  }
  const int status = run.Status();
  const std::string errors = run.ErrorOutput();
  EXPECT_EQ(status, 0) << errors;
  if (!test.starts) {
    EXPECT_TRUE(not_let_go(true)) << "the signal ended the program late";
  }
  if (test.where != Where::kAfterRefusedAddresses) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.ClientsLeft(); }, kHangGuardMs));
  }
  EXPECT_EQ(errors.find(SessionManagerSilentText()) != std::string::npos, test.says_silent) << errors;
  EXPECT_EQ(run.ReportLines().contains(chosen), test.starts) << Lines(run.ReportLines());
  EXPECT_FALSE(run.PortLockHeld());
  if (!test.starts) {
    EXPECT_TRUE(run.device().Transcript().empty());
  }
}

TEST(LogoutTest, ASessionManagerThatNeverAnswersHoldsTheStartOnlyAWhile) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  using Then = SilentSessionManager::Then;
  using On = SilentSessionManager::On;
  const SilentCase cases[] = {
      {"silent", Then::kStaySilent, On::kSocketFile, Where::kItsAddress, SignalAt::kNone, true, true},
      {"a signal in the wait", Then::kStaySilent, On::kSocketFile, Where::kItsAddress, SignalAt::kConnect, false,
       false},
      {"a signal in the wait, on an abstract name", Then::kStaySilent, On::kAbstractName, Where::kItsAddress,
       SignalAt::kConnect, false, false},
      {"the connection closed", Then::kClose, On::kSocketFile, Where::kItsAddress, SignalAt::kNone, true, false},
      {"silent, bound by a relative name", Then::kStaySilent, On::kRelativeName, Where::kItsAddress, SignalAt::kNone,
       true, true},
      {"silent, after refused addresses", Then::kStaySilent, On::kSocketFile, Where::kAfterRefusedAddresses,
       SignalAt::kNone, true, true},
      {"a signal while refused addresses are retried", Then::kStaySilent, On::kSocketFile,
       Where::kAfterRefusedAddresses, SignalAt::kOpening, false, false},
  };
  for (const SilentCase& test : cases) RunSilentCase(test);
}

TEST(LogoutTest, ASessionManagerSeenInAnotherMountNamespaceHoldsTheStartOnlyAWhile) {
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  if (::geteuid() != 0) GTEST_SKIP() << "a mount namespace of the program's own needs root";
  using Then = SilentSessionManager::Then;
  using On = SilentSessionManager::On;
  const SilentCase cases[] = {
      {"silent, its folder elsewhere", Then::kStaySilent, On::kSocketFile, Where::kFolderElsewhere, SignalAt::kNone,
       true, true},
      {"a signal in the wait, its folder elsewhere", Then::kStaySilent, On::kSocketFile, Where::kFolderElsewhere,
       SignalAt::kConnect, false, false},
  };
  for (const SilentCase& test : cases) RunSilentCase(test);
}

}  // namespace logout_test
}  // namespace virdal
