#pragma once

#include <sys/socket.h>

#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace virdal::test_support {

// A desktop session manager of the test's own: the X session management protocol (XSMP) on
// libSM's server side, served from the test's event loop, for one client at a time. It listens on
// its local socket only (a connection from another host is refused) and runs a logout as session
// managers do: the save phase asked of the client, its turn to ask the user granted at once, the
// logout cancelled when the client cancels it, else a second phase once the client has saved (a
// ping the client answers, as it does while it stays in the session) and the logout ended (Die),
// unless the test holds Die back.
class SessionManager {
 public:
  SessionManager();
  ~SessionManager();
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  // What a client's SESSION_MANAGER holds; empty when the manager could not listen.
  const QString& address() const { return address_; }

  // Whether a client has registered, answered its first save and is still connected.
  bool ClientReady() const { return client_ != nullptr && first_save_done_; }

  // A logout: the save phase, the client told that it may ask its user or not.
  void StartLogout(bool may_ask);
  // The logout cancelled by the session manager (its user cancelled it there).
  void CancelLogout();
  // The connection cut, as when the session manager crashes.
  void Cut();
  // Die waits, after the logout's second phase, until SendDie.
  void HoldDieBack() { die_held_ = true; }
  void SendDie();

  // What the client said since it registered, in order: "turn wanted", "turn done", "turn done,
  // logout cancelled", "saved", "save failed", "still there" (it answered the second phase's ping),
  // "closed"; and what the manager did of its own: "logout cancelled" (also when the manager cancels
  // it), "die".
  const QStringList& Heard() const { return heard_; }

  // For libSM's callbacks.
  struct Callbacks;

 private:
  void Accept(void* listener);
  void Serve();
  void Forget();

  // A client gone leaves writes to it failing, not the test program ended.
  void (*kept_pipe_handler_)(int);
  QString address_;
  int listener_count_ = 0;
  void* listeners_ = nullptr;
  std::vector<std::unique_ptr<QSocketNotifier>> listening_;
  void* ice_connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> serving_;
  void* client_ = nullptr;
  bool first_save_done_ = false;
  bool logout_ = false;
  bool die_held_ = false;
  bool closed_ = false;
  QStringList heard_;
};

// A session manager that accepts its clients and never answers them, as a hung desktop does: a
// socket in a folder of its own in the test's temporary folder (bound by its full path, or by a
// name relative to that folder, as a server started there binds it) or of an abstract name, or on
// TCP at this machine's loopback address, served on a thread of its own, since the program waiting
// for its answer may be the test's own thread.
class SilentSessionManager {
 public:
  // What it does with a client that has connected: nothing, or close the connection at once.
  enum class Then { kStaySilent, kClose };
  // Where it listens.
  enum class On { kSocketFile, kRelativeName, kAbstractName, kTcp };

  explicit SilentSessionManager(Then then = Then::kStaySilent, On on = On::kSocketFile);
  ~SilentSessionManager();
  SilentSessionManager(const SilentSessionManager&) = delete;
  SilentSessionManager& operator=(const SilentSessionManager&) = delete;

  // What a client's SESSION_MANAGER holds; empty when the manager could not listen.
  const QString& address() const { return address_; }
  // The socket file it listens on and its folder; its TCP port.
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }
  int port() const { return port_; }

  // Runs `action` on the manager's thread once a client has connected, or at once when one has.
  void OnConnect(std::function<void()> action);
  // Whether a client has connected, and whether every client that did has closed its connection
  // (none was let go at the tests' hang guard).
  bool Connected() const;
  bool ClientsLeft() const;
  // Whether a client is connected and held: neither it nor the hang guard let go.
  bool Holding() const;
  // Whether it let go of a client at the hang guard.
  bool LetGo() const;

 private:
  bool ListenLocally(On on);
  bool Bind(const std::string& name, socklen_t length, bool relative);
  bool ListenOnTcp();
  void Serve();
  void Accept();

  Then then_;
  // A client gone leaves writes to it failing, not the test program ended.
  void (*kept_pipe_handler_)(int);
  std::string folder_;
  std::string path_;
  int port_ = 0;
  QString address_;
  int listener_ = -1;
  // Written to stop the thread.
  int stop_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::function<void()> on_connect_;
  int connected_ = 0;
  std::vector<int> clients_;
  bool let_go_ = false;
  std::thread thread_;
};

// Whether a thread of the process is opening a connection to a session manager (a wait for its
// answer stands, or an opening was left behind).
bool SessionOpeningRuns(pid_t process);

}  // namespace virdal::test_support
