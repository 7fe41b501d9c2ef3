// The processes the tests start meet signals as when started from a terminal, whatever the test
// program was started with (nohup, a script's background job), and end with the test program; the
// port lock that one of them leaves when it is killed, crashes or is ended by a signal goes.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "gui/platform/port_lock.h"
#include "gui/platform/qt_runtime.h"
#include "gui/platform/qt_serial_port.h"
#include "support/child_process.h"
#include "support/left_port_locks.h"
#include "support/pseudo_terminal.h"
#include "support/real_time.h"
#include "support/test_again.h"

namespace virdal {
namespace child_process_test {

using test_support::kHangGuardMs;
using test_support::PseudoTerminal;
using test_support::ScopedEnv;

// Set in the test run again as another process: how that process ends once it holds COM1.
constexpr char kHolderEnd[] = "VIRDAL_TEST_HOLDER_END";

// Holds COM1, says so, then ends as `how` says: killed, crashed, exited at once as a sanitizer's
// finding ends a program (no destructor runs), or by the signal it waits for.
void HoldThePortAndEnd(const std::string& how) {
  QtRuntime runtime;
  QtSerialPort port(runtime);
  ASSERT_TRUE(port.SetPortOpen(true));
  const std::string terminal = std::getenv("VIRDAL_COM1");
  ASSERT_TRUE(std::filesystem::exists(LockFileOf(terminal.substr(5)))) << "Qt took no lock";
  std::printf("holding\n");
  std::fflush(stdout);
  if (how == "killed") ::raise(SIGKILL);
  if (how == "crashed") {
    // Without a core file, which would stay behind.
    ::prctl(PR_SET_DUMPABLE, 0);
    std::abort();
  }
  if (how == "exited") ::_exit(1);
  QTest::qWait(kHangGuardMs);
}

// COM1 on a pseudo-terminal of the test's own, which no other process opens, and the lock Qt
// takes for it; a lock there whose holder has gone goes with the object.
struct PortOfTheTest {
  PseudoTerminal terminal;
  ScopedEnv com1{"VIRDAL_COM1", terminal.path()};
  std::string lock = LockFileOf(terminal.path().substr(5));
  ~PortOfTheTest() {
    const std::optional<LockHolder> holder = ReadLockFile(lock);
    std::error_code ignored;
    if (holder && !HolderRuns(*holder)) std::filesystem::remove(lock, ignored);
  }
  bool Locked() const { return std::filesystem::exists(lock); }
};

QProcessEnvironment HolderEnding(const char* how) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kHolderEnd, how);
  return environment;
}

// True once the holder holds the port.
bool Holding(QProcess& holder) {
  return test_support::AwaitLineMatching(holder, QRegularExpression(QStringLiteral("holding"))).hasMatch();
}

// A child killed, one that crashes and one that exits at once: the test that ran it removes the
// lock it left.
TEST(ChildProcessTest, ThePortLockOfAChildThatIsKilledOrCrashesGoes) {
  if (const char* how = std::getenv(kHolderEnd)) return HoldThePortAndEnd(how);
  for (const char* how : {"killed", "crashed", "exited"}) {
    SCOPED_TRACE(how);
    const PortOfTheTest port;
    const test_support::TestRun run = test_support::RunCurrentTestAgain(HolderEnding(how), kHangGuardMs);
    EXPECT_TRUE(run.output.contains("holding")) << run.output.toStdString();
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(port.Locked()) << port.lock;
  }
}

// SIGTERM (a logout, the test program's end), SIGHUP and SIGINT (Ctrl+C) end a child of the tests
// by the signal, as by default, once it has removed its port lock and its temporary folder; also
// when the test program has SIGHUP and SIGINT ignored.
TEST(ChildProcessTest, AChildEndedByASignalRemovesItsPortLock) {
  if (const char* how = std::getenv(kHolderEnd)) return HoldThePortAndEnd(how);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    const PortOfTheTest port;
    test_support::CurrentTestAgain run(HolderEnding("signalled"));
    QProcess& holder = run.process();
    ASSERT_TRUE(Holding(holder)) << "the holder did not take the port";
    ::kill(run.id(), signal);
    EXPECT_TRUE(holder.waitForFinished(kHangGuardMs));
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit) << "it did not end by the signal";
    EXPECT_FALSE(port.Locked()) << port.lock;
    EXPECT_TRUE(QDir(run.temporaryFolder()).isEmpty()) << "it left its temporary folder";
  }
}

// A run killed whole, its child with it, leaves the child's lock on a pseudo-terminal that is gone:
// the sweep before a test starts a process removes it (unless another pseudo-terminal took the
// number meanwhile, whose program Qt lets remove it).
TEST(ChildProcessTest, TheLocksOfARunKilledWholeGoAtTheNextStart) {
  if (const char* how = std::getenv(kHolderEnd)) return HoldThePortAndEnd(how);
  PortOfTheTest port;
  const std::string device = port.terminal.path();
  const std::string& lock = port.lock;
  test_support::CurrentTestAgain run(HolderEnding("killed"));
  ASSERT_TRUE(Holding(run.process()));
  run.process().waitForFinished(kHangGuardMs);
  ASSERT_TRUE(std::filesystem::exists(lock)) << "the killed holder left no lock";
  port.terminal.HangUp();
  if (std::filesystem::exists(device)) GTEST_SKIP() << "another pseudo-terminal took the number at once";
  test_support::RemoveLeftPortLocks();
  EXPECT_TRUE(!std::filesystem::exists(lock) || std::filesystem::exists(device)) << lock;
}

// What the signals of a process are, from the system's view of it.
struct Signals {
  unsigned long long ignored = ~0ull, blocked = ~0ull;
};

Signals SignalsOf(const QByteArray& status) {
  Signals seen;
  for (const QByteArray& line : status.split('\n')) {
    if (line.startsWith("SigIgn:")) seen.ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
    if (line.startsWith("SigBlk:")) seen.blocked = line.mid(7).trimmed().toULongLong(nullptr, 16);
  }
  return seen;
}

// The test program as nohup and a runner may leave it, for the life of the object: SIGHUP and
// SIGINT ignored, SIGTERM blocked.
class AsUnderNohup {
 public:
  AsUnderNohup() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGHUP, &ignore, &hangup_);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &mask_);
  }
  ~AsUnderNohup() {
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    sigaction(SIGHUP, &hangup_, nullptr);
    sigaction(SIGINT, &interrupt_, nullptr);
  }
  AsUnderNohup(const AsUnderNohup&) = delete;
  AsUnderNohup& operator=(const AsUnderNohup&) = delete;

 private:
  struct sigaction hangup_ {}, interrupt_ {};
  sigset_t mask_{};
};

// Started from a test program under nohup with SIGTERM blocked, a child has no signal ignored and
// none blocked.
TEST(ChildProcessTest, AChildStartsWithEverySignalAtItsDefaultAndNoneBlocked) {
  const AsUnderNohup nohup;
  QProcess child;
  test_support::StartsAsFromATerminal(child);
  child.start(QStringLiteral("cat"), {QStringLiteral("/proc/self/status")});
  ASSERT_TRUE(child.waitForFinished(kHangGuardMs));
  const Signals seen = SignalsOf(child.readAllStandardOutput());
  EXPECT_EQ(seen.ignored, 0u);
  EXPECT_EQ(seen.blocked, 0u);
}

// Waits until the process has ended, without being its parent; false when the guard runs out.
bool Ends(pid_t process) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
  if (handle < 0) return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  const bool done = ::poll(&ended, 1, kHangGuardMs) == 1;
  ::close(handle);
  return done;
}

// A test program killed takes its children along: a child of a child that is killed ends.
TEST(ChildProcessTest, AChildEndsWithTheTestProgramThatStartedIt) {
  if (std::getenv(kHolderEnd)) {
    QProcess grandchild;
    test_support::StartsAsFromATerminal(grandchild);
    grandchild.start(QStringLiteral("sleep"), {QString::number(kHangGuardMs / 1000 * 10)});
    ASSERT_TRUE(grandchild.waitForStarted(kHangGuardMs));
    std::printf("child %lld\n", static_cast<long long>(grandchild.processId()));
    std::fflush(stdout);
    ::raise(SIGKILL);
  }
  test_support::CurrentTestAgain child(HolderEnding("orphaning"));
  ASSERT_TRUE(child.process().waitForFinished(kHangGuardMs));
  const QByteArray said = child.process().readAll();
  const qsizetype at = said.indexOf("child ");
  ASSERT_GE(at, 0) << said.toStdString();
  const auto grandchild = static_cast<pid_t>(said.mid(at + 6).trimmed().toLongLong());
  ASSERT_GT(grandchild, 0);
  const bool ended = Ends(grandchild);
  EXPECT_TRUE(ended) << "the child's child outlives it";
  if (!ended) ::kill(grandchild, SIGKILL);
}

}  // namespace child_process_test
}  // namespace virdal
