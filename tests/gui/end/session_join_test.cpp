// The start's wait for the desktop session manager's answer, run in this process against a session
// manager that accepts the connection and never answers (a hung desktop): the wait ends once a
// signal asks for the end, the session manager closes the connection or the bound passes, and the
// connection is closed then, however the address spells the session manager's place; the process's
// other connections stay. The bound is far beyond any run where the signal or the close must end
// the wait, and nothing at all where it must pass.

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

struct SpeltCase {
  const char* what;
  SilentSessionManager::On on;
  // SESSION_MANAGER as the case spells it, given the manager and a folder of the test's own.
  std::function<std::string(const SilentSessionManager&, const std::filesystem::path&)> address;
  bool signal_in_the_wait;
};

// SESSION_MANAGER naming the socket file through a link or with doubled slashes, or a TCP address:
// the bound and a signal end the wait all the same, and cut no other connection of the process.
TEST(SessionJoinTest, TheWaitEndsWhateverTheAddressSpellsAndCutsNothingElse) {
  using On = SilentSessionManager::On;
  const auto through_a_link = [](const SilentSessionManager& manager, const std::filesystem::path& folder) {
    std::filesystem::create_symlink(manager.path(), folder / "session");
    return "local/unix:" + (folder / "session").string();
  };
  const auto doubled_slashes = [](const SilentSessionManager& manager, const std::filesystem::path&) {
    std::string path = manager.path();
    path.insert(path.rfind('/'), "/");
    return "local/unix:/" + path;
  };
  const auto as_it_is = [](const SilentSessionManager& manager, const std::filesystem::path&) {
    return manager.address().toStdString();
  };
  const SpeltCase cases[] = {
      {"through a link, the bound passed", On::kSocketFile, through_a_link, false},
      {"through a link, a signal in the wait", On::kSocketFile, through_a_link, true},
      {"with doubled slashes, the bound passed", On::kSocketFile, doubled_slashes, false},
      {"on TCP, the bound passed", On::kTcp, as_it_is, false},
      {"on TCP, a signal in the wait", On::kTcp, as_it_is, true},
  };
  for (const SpeltCase& test : cases) {
    SCOPED_TRACE(test.what);
    SilentSessionManager manager(SilentSessionManager::Then::kStaySilent, test.on);
    ASSERT_FALSE(manager.address().isEmpty()) << "the session manager could not listen";
    const test_support::ScratchFolder folder;
    const std::string address = test.address(manager, folder.path());
    const Bystanders bystanders(manager.port());
    ASSERT_TRUE(bystanders.Connected());
    SignalNote signal;
    if (test.signal_in_the_wait) manager.OnConnect([&signal] { signal.Signal(); });
    SessionClient client;
    EXPECT_EQ(client.Join(address, signal.ends[0], test.signal_in_the_wait ? 2 * kHangGuardMs : 0),
              test.signal_in_the_wait ? Joined::kEndAsked : Joined::kNoAnswer)
        << address;
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.ClientsLeft(); }, kHangGuardMs))
        << "the connection not closed by the wait: " << address;
    EXPECT_TRUE(bystanders.Untouched());
  }
}

}  // namespace session_join_test
}  // namespace virdal
