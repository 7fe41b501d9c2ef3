#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace virdal::test_support {

// The current test run again, alone, in a new process of this test program, started with the
// object as from a terminal, with `environment` (without its GTEST_ variables: the one test runs
// whole, whatever share of the tests this process runs) and a temporary folder of its own; its
// output and errors together. What a run killed whole left in the lock folder is removed first.
// The object ends it (killed when it still runs) and removes what it leaves when it is killed or
// crashes: its port locks and its temporary folder.
class CurrentTestAgain {
 public:
  explicit CurrentTestAgain(QProcessEnvironment environment);
  ~CurrentTestAgain();
  CurrentTestAgain(const CurrentTestAgain&) = delete;
  CurrentTestAgain& operator=(const CurrentTestAgain&) = delete;

  QProcess& process() { return process_; }
  // The temporary folder (TMPDIR) it was given.
  QString temporaryFolder() const { return temporary_.path(); }
  pid_t id() const { return id_; }

 private:
  QTemporaryDir temporary_;
  QProcess process_;
  pid_t id_ = 0;
};

// How a run of the current test in a process of its own ended.
struct TestRun {
  int status = -1;
  QString output;
};

// Runs the current test again so, killed when it runs past `guard_ms`.
TestRun RunCurrentTestAgain(const QProcessEnvironment& environment, int guard_ms);

// The run ended well, the one test passed.
void ExpectPassedAlone(const TestRun& run);

// Adds `option` to the sanitizer's options in `variable` (LSAN_OPTIONS, ASAN_OPTIONS), after those
// the environment holds.
void AddSanitizerOption(QProcessEnvironment& environment, const QString& variable, const QString& option);

}  // namespace virdal::test_support
