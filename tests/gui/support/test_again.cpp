/*
 * Starts this executable again with a filter for the running test, gathers its output and exit
 * status, and clears up after it. RunCurrentTestAgain keeps a CurrentTestAgain for one run and
 * turns it into a TestRun, which ExpectPassedAlone checks.
 */
#include "support/test_again.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/child_process.h"
#include "support/left_port_locks.h"

namespace virdal::test_support {

CurrentTestAgain::CurrentTestAgain(QProcessEnvironment environment) {
  RemoveLeftPortLocks();
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  for (const QString& name : environment.keys())
    if (name.startsWith(QStringLiteral("GTEST_"))) environment.remove(name);
  environment.insert(QStringLiteral("TMPDIR"), temporary_.path());
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  StartsAsFromATerminal(process_);
  process_.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=%1.%2")
                      .arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
  // Kept because QProcess forgets the id once the process ends, and the destructor needs it
  // afterwards to find the port locks.
  id_ = static_cast<pid_t>(process_.processId());
}

CurrentTestAgain::~CurrentTestAgain() {
  if (process_.state() != QProcess::NotRunning) process_.kill();
  process_.waitForFinished();
  RemovePortLocksOf(id_);
}

TestRun RunCurrentTestAgain(const QProcessEnvironment& environment, int guard_ms) {
  CurrentTestAgain run(environment);
  QProcess& process = run.process();
  if (!process.waitForFinished(guard_ms)) process.kill();
  process.waitForFinished();
  TestRun result;
  result.output = QString::fromLocal8Bit(process.readAll());
  // After a crash or kill exitCode() means nothing, so -1 stands for both.
  result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

void ExpectPassedAlone(const TestRun& run) {
  EXPECT_EQ(run.status, 0) << run.output.toStdString();
  // A filter that matches no test can also exit with 0, so the summary must count one passed.
  EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
}

void AddSanitizerOption(QProcessEnvironment& environment, const QString& variable, const QString& option) {
  const QString options = environment.value(variable);
  // "a=1" and "b=2" give "a=1:b=2"; an empty value gets no leading colon.
  environment.insert(variable, options + (options.isEmpty() ? "" : ":") + option);
}

}  // namespace virdal::test_support
