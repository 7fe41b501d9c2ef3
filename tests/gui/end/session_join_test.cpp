// The start's wait for the desktop session manager's answer, run in this process against a session
// manager that accepts the connection and never answers (a hung desktop): the wait ends once a
// signal asks for the end, the session manager closes the connection or the bound passes, and the
// connection is closed then. The bound is far beyond any run where the signal or the close must end
// the wait, and nothing at all where it must pass.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTest>

#include "gui/end/session_client.h"
#include "support/real_time.h"
#include "support/session_manager.h"

namespace virdal {
namespace session_join_test {

using Joined = SessionClient::Joined;
using test_support::kHangGuardMs;
using test_support::SilentSessionManager;

// What is readable once a signal has come, as the end's signals give it.
struct SignalNote {
  SignalNote() { ::pipe2(ends, O_CLOEXEC); }
  ~SignalNote() {
    for (int end : ends) ::close(end);
  }
  void Signal() { [[maybe_unused]] const ssize_t written = ::write(ends[1], "", 1); }
  int ends[2] = {-1, -1};
};

struct Case {
  const char* what;
  SilentSessionManager::Then then;
  bool signal_before_the_wait;
  bool signal_in_the_wait;
  int bound_ms;
  Joined joined;
};

TEST(SessionJoinTest, ASilentSessionManagerHoldsTheStartOnlyUntilASignalItsCloseOrTheBound) {
  using Then = SilentSessionManager::Then;
  const Case cases[] = {
      {"a signal in the wait", Then::kStaySilent, false, true, 2 * kHangGuardMs, Joined::kEndAsked},
      {"a signal before the wait wins over the bound", Then::kStaySilent, true, false, 0, Joined::kEndAsked},
      {"the connection closed", Then::kClose, false, false, 2 * kHangGuardMs, Joined::kNotJoined},
      {"the bound passed", Then::kStaySilent, false, false, 0, Joined::kNoAnswer},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SilentSessionManager manager(test.then);
    ASSERT_FALSE(manager.address().isEmpty()) << "the session manager could not listen";
    SignalNote signal;
    if (test.signal_before_the_wait) signal.Signal();
    if (test.signal_in_the_wait) manager.OnConnect([&signal] { signal.Signal(); });
    SessionClient client;
    EXPECT_EQ(client.Join(manager.address().toStdString(), signal.ends[0], test.bound_ms), test.joined);
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.ClientsLeft(); }, kHangGuardMs)) << "the connection not closed by the wait";
  }
}

}  // namespace session_join_test
}  // namespace virdal
