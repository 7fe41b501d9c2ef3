#include "support/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/real_time.h"

namespace virdal::test_support {

namespace child_process {

// Between fork and exec: only calls that are safe there.
void ResetSignals(pid_t test_program) {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  for (int number = 1; number < NSIG; ++number)
    if (number != SIGKILL && number != SIGSTOP) sigaction(number, &by_default, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The test program ended before the child could ask to follow it.
  if (::getppid() != test_program) ::_exit(127);
}

}  // namespace child_process

void StartsAsFromATerminal(QProcess& process, const std::function<void()>& also) {
  const pid_t test_program = ::getpid();
  process.setChildProcessModifier([test_program, also] {
    child_process::ResetSignals(test_program);
    if (also) also();
  });
}

QRegularExpressionMatch AwaitLineMatching(QProcess& process, const QRegularExpression& pattern) {
  while (process.state() != QProcess::NotRunning) {
    while (process.canReadLine())
      if (auto found = pattern.match(QString::fromLocal8Bit(process.readLine())); found.hasMatch()) return found;
    if (!process.waitForReadyRead(kHangGuardMs)) break;
  }
  // What it printed before it ended.
  for (const QByteArray& line : process.readAll().split('\n'))
    if (auto found = pattern.match(QString::fromLocal8Bit(line)); found.hasMatch()) return found;
  return {};
}

}  // namespace virdal::test_support
