#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace virdal::test_support {

// A process a test starts meets signals as one started from a terminal does, whatever the test
// program was started with: nohup and a script's background job leave SIGHUP and SIGINT ignored,
// and a runner may leave signals blocked, which the child would inherit through fork and exec.
// The child starts with every signal at its default and none blocked, then runs `also` (in the
// child, before its program starts). It is ended (SIGTERM) when the test program ends, also when
// that is killed, so that no child outlives a test run.
void StartsAsFromATerminal(QProcess& process, const std::function<void()>& also = {});

// The first line the process prints that matches `pattern`; no match when the process ends first or
// prints nothing for as long as the hang guard.
QRegularExpressionMatch AwaitLineMatching(QProcess& process, const QRegularExpression& pattern);

}  // namespace virdal::test_support
