// The start's wait for the desktop session manager's answer, run in this process against a session
// manager that accepts the connection and never answers (a hung desktop): the wait ends once a
// signal asks for the end, the session manager closes the connection or the bound passes, however
// the address names the session manager and however libICE retries it, without the session manager
// letting go (it does so only at the hang guard); the process's other connections stay. The bound
// is far beyond any run where the signal or the close must end the wait, and nothing at all where
// it must pass. An opening the wait left behind ends once its session manager has gone; each case
// waits for that, so that no libICE call of this process overlaps another.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/end/session_client.h"
#include "support/real_time.h"
#include "support/session_manager.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace session_join_test {

using Joined = SessionClient::Joined;
using test_support::kHangGuardMs;
using test_support::SilentSessionManager;

// Waits until no opening of this process is left behind.
bool NoOpeningLeft() {
  return QTest::qWaitFor([] { return !test_support::SessionOpeningRuns(::getpid()); }, kHangGuardMs);
}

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
    EXPECT_FALSE(manager.LetGo()) << "the wait ended only by the session manager";
    if (test.then == Then::kClose) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return manager.ClientsLeft(); }, kHangGuardMs));
    }
  }
  EXPECT_TRUE(NoOpeningLeft());
}

// Connections of this process that are not the session manager's and that the wait leaves alone:
// to another host at the session manager's port, and to its host at another port.
class Bystanders {
 public:
  explicit Bystanders(int port) {
    Connect("127.0.0.2", port);
    Connect("127.0.0.1", 0);
  }
  ~Bystanders() {
    for (int end : ends_) ::close(end);
  }
  Bystanders(const Bystanders&) = delete;
  Bystanders& operator=(const Bystanders&) = delete;

  bool Connected() const { return connected_ == 2; }
  // Whether every connection is still open: nothing to read and no end.
  bool Untouched() const {
    return std::all_of(clients_.begin(), clients_.end(), [](int client) {
      char byte;
      return ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    });
  }

 private:
  // The connection waits in the listener's queue: nobody need accept it.
  void Connect(const char* host, int port) {
    sockaddr_in place{};
    place.sin_family = AF_INET;
    place.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host, &place.sin_addr);
    socklen_t length = sizeof place;
    const int listener = ends_.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int client = ends_.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&place), sizeof place) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&place), &length) != 0 ||
        ::connect(client, reinterpret_cast<const sockaddr*>(&place), sizeof place) != 0)
      return;
    clients_.push_back(client);
    ++connected_;
  }

  std::vector<int> ends_;
  std::vector<int> clients_;
  int connected_ = 0;
};

// A TCP port on this machine that refuses connections: bound, never listening.
class RefusingPort {
 public:
  RefusingPort() {
    sockaddr_in place{};
    place.sin_family = AF_INET;
    place.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof place;
    if (bound_ < 0 || ::bind(bound_, reinterpret_cast<const sockaddr*>(&place), sizeof place) != 0 ||
        ::getsockname(bound_, reinterpret_cast<sockaddr*>(&place), &length) != 0)
      return;
    port_ = ntohs(place.sin_port);
  }
  ~RefusingPort() { ::close(bound_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }

 private:
  int bound_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port_ = 0;
};

struct SpeltCase {
  const char* what;
  SilentSessionManager::On on;
  // SESSION_MANAGER as the case spells it, given the manager, a folder of the test's own and a
  // refusing port.
  std::function<std::string(const SilentSessionManager&, const std::filesystem::path&, int)> address;
  bool signal;
  // libICE reaches the session manager only after seconds of retries.
  bool reached_late = false;
};

// SESSION_MANAGER naming the socket file through a link, with doubled slashes or where its server
// bound it by a relative name, a TCP address, or a refused TCP address first, which libICE retries
// in sleeps of a second before it tries the next: the bound and a signal end the wait all the same,
// before libICE has reached a session manager it reaches only late, and cut no other connection of
// the process.
TEST(SessionJoinTest, TheWaitEndsWhateverTheAddressAndCutsNothingElse) {
  using On = SilentSessionManager::On;
  const auto through_a_link = [](const SilentSessionManager& manager, const std::filesystem::path& folder, int) {
    std::filesystem::create_symlink(manager.path(), folder / "session");
    return "local/unix:" + (folder / "session").string();
  };
  const auto doubled_slashes = [](const SilentSessionManager& manager, const std::filesystem::path&, int) {
    std::string path = manager.path();
    path.insert(path.rfind('/'), "/");
    return "local/unix:/" + path;
  };
  const auto as_it_is = [](const SilentSessionManager& manager, const std::filesystem::path&, int) {
    return manager.address().toStdString();
  };
  const auto refused_first = [](const SilentSessionManager& manager, const std::filesystem::path&, int refusing) {
    return "tcp/127.0.0.1:" + std::to_string(refusing) + "," + manager.address().toStdString();
  };
  const SpeltCase cases[] = {
      {"through a link, the bound passed", On::kSocketFile, through_a_link, false},
      {"through a link, a signal", On::kSocketFile, through_a_link, true},
      {"with doubled slashes, the bound passed", On::kSocketFile, doubled_slashes, false},
      {"bound by a relative name, the bound passed", On::kRelativeName, as_it_is, false},
      {"bound by a relative name, a signal", On::kRelativeName, as_it_is, true},
      {"on TCP, the bound passed", On::kTcp, as_it_is, false},
      {"on TCP, a signal", On::kTcp, as_it_is, true},
      {"a refused TCP address first, a signal", On::kSocketFile, refused_first, true, true},
  };
  for (const SpeltCase& test : cases) {
    SCOPED_TRACE(test.what);
    std::string address;
    {
      SilentSessionManager manager(SilentSessionManager::Then::kStaySilent, test.on);
      ASSERT_FALSE(manager.address().isEmpty()) << "the session manager could not listen";
      const test_support::ScratchFolder folder;
      const RefusingPort refusing;
      address = test.address(manager, folder.path(), refusing.port());
      const Bystanders bystanders(manager.port());
      ASSERT_TRUE(bystanders.Connected());
      SignalNote signal;
      // Where libICE reaches the session manager only late, the signal comes before the wait.
      if (test.signal && test.reached_late) signal.Signal();
      if (test.signal && !test.reached_late) manager.OnConnect([&signal] { signal.Signal(); });
      SessionClient client;
      EXPECT_EQ(client.Join(address, signal.ends[0], test.signal ? 2 * kHangGuardMs : 0),
                test.signal ? Joined::kEndAsked : Joined::kNoAnswer)
          << address;
      EXPECT_FALSE(manager.LetGo()) << "the wait ended only by the session manager: " << address;
      if (test.reached_late) {
        EXPECT_FALSE(manager.Connected()) << "the wait ended only after libICE's retries: " << address;
      }
      EXPECT_TRUE(bystanders.Untouched());
    }
    EXPECT_TRUE(NoOpeningLeft()) << address;
  }
}

}  // namespace session_join_test
}  // namespace virdal
