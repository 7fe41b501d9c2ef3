/*
 * Plays the session manager's side for tests, in two ways. SessionManager speaks the session
 * protocol through libSM and libICE on Qt's event loop: notifiers call Accept and Serve, Serve
 * lets libICE read the messages, and the callbacks record what the client did in heard_ and carry
 * a logout from the save through a ping to the final die. SilentSessionManager takes connections
 * on a thread of its own and never answers, sharing its client list and counters with the test
 * under a mutex. A last helper looks through a process's threads for the one that opens the
 * session.
 */
#include "support/session_manager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/end/session_wait.h"
#include "support/real_time.h"

// After Qt's headers; ICElib's macros (Bool, Status, True, False) go again at once, so that no
// header after them in the batch meets them.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#undef Bool
#undef Status
#undef True
#undef False

namespace virdal::test_support {

namespace session_manager {

// Tells libSM which members of the callback structure are filled in, so it has to stay in step
// with the assignments in NewClient.
constexpr unsigned long kAllCallbacks = SmsRegisterClientProcMask | SmsInteractRequestProcMask |
                                        SmsInteractDoneProcMask | SmsSaveYourselfRequestProcMask |
                                        SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
                                        SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
                                        SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;

SmsConn Client(void* client) { return static_cast<SmsConn>(client); }
IceConn Ice(void* connection) { return static_cast<IceConn>(connection); }
IceListenObj* Listeners(void* listeners) { return static_cast<IceListenObj*>(listeners); }

// Connections from this machine only.
int LocalOnly(char* host) {
  // libICE gives the peer as protocol/host, so a "tcp/..." name is turned away whatever its host.
  const QString peer = QString::fromLatin1(host);
  return peer.startsWith(QStringLiteral("local/")) || peer.startsWith(QStringLiteral("unix/"));
}

// libICE's own handlers would end the test program when a client goes away.
void KeepGoingOnIoError(IceConn) {}
void IgnoreIceError(IceConn, int, int, unsigned long, int, int, IcePointer) {}
void IgnoreSmsError(SmsConn, int, int, unsigned long, int, int, SmPointer) {}

}  // namespace session_manager

using namespace session_manager;

// The functions libSM calls while Serve processes messages. Their `data` is the SessionManager
// given to SmsInitialize, which NewClient passes on to every callback, so the object must stay at
// its address as long as clients can come.
struct SessionManager::Callbacks {
  static SessionManager& Of(SmPointer data) { return *static_cast<SessionManager*>(data); }

  static int NewClient(SmsConn client, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = kAllCallbacks;
    callbacks->register_client = {&RegisterClient, data};
    callbacks->interact_request = {&InteractRequest, data};
    callbacks->interact_done = {&InteractDone, data};
    callbacks->save_yourself_request = {&SaveYourselfRequest, data};
    callbacks->save_yourself_phase2_request = {&SaveYourselfPhase2Request, data};
    callbacks->save_yourself_done = {&SaveYourselfDone, data};
    callbacks->close_connection = {&CloseConnection, data};
    callbacks->set_properties = {&SetProperties, data};
    callbacks->delete_properties = {&DeleteProperties, data};
    callbacks->get_properties = {&GetProperties, data};
    // Set only when the client has opened the session protocol, later than Accept; until then
    // StartLogout, CancelLogout and SendDie do nothing.
    Of(data).client_ = client;
    return 1;
  }
  // A new client's first save, as the protocol asks of a session manager: a checkpoint.
  static int RegisterClient(SmsConn client, SmPointer, char* previous_id) {
    // The callback owns this string, which is null for a client that names no earlier session;
    // free accepts that. The client gets a fresh id either way.
    std::free(previous_id);
    char* id = SmsGenerateClientID(client);
    SmsRegisterClientReply(client, id);
    std::free(id);
    SmsSaveYourself(client, SmSaveLocal, 0, SmInteractStyleNone, 0);
    return 1;
  }
  static void InteractRequest(SmsConn client, SmPointer data, int) {
    Of(data).heard_ << QStringLiteral("turn wanted");
    // A turn is granted only while a logout runs; a request at another time is noted and left
    // unanswered.
    if (Of(data).logout_) SmsInteract(client);
  }
  static void InteractDone(SmsConn, SmPointer data, int cancel_logout) {
    SessionManager& manager = Of(data);
    manager.heard_ << (cancel_logout ? QStringLiteral("turn done, logout cancelled") : QStringLiteral("turn done"));
    // CancelLogout adds a line of its own, so heard_ then ends with "turn done, logout cancelled"
    // followed by "logout cancelled".
    if (cancel_logout) manager.CancelLogout();
  }
  static void SaveYourselfRequest(SmsConn, SmPointer, int, int, int, int, int) {}
  static void SaveYourselfPhase2Request(SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); }
  static void SaveYourselfDone(SmsConn client, SmPointer data, int success) {
    SessionManager& manager = Of(data);
    // The first answer belongs to the checkpoint RegisterClient asked for; it is kept out of
    // heard_, which tests read for the logout.
    if (!manager.first_save_done_) {
      manager.first_save_done_ = true;
      return;
    }
    manager.heard_ << (success ? QStringLiteral("saved") : QStringLiteral("save failed"));
    if (!manager.logout_) return;
    // Cleared before the ping, so a further save starts no second one and CancelLogout no longer
    // acts. A failed save goes on to the ping as well; only the recorded word differs.
    manager.logout_ = false;
    IcePing(SmsGetIceConnection(client), &SecondPhaseAnswered, data);
  }
  // The ping of the second phase comes back from a client that stayed.
  static void SecondPhaseAnswered(IceConn, IcePointer data) {
    SessionManager& manager = Of(data);
    manager.heard_ << QStringLiteral("still there");
    // With die_held_ set the logout stops here until SendDie is called from outside.
    if (!manager.die_held_) manager.SendDie();
  }
  // The connection is closed once libICE is done with the message.
  static void CloseConnection(SmsConn, SmPointer data, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    Of(data).heard_ << QStringLiteral("closed");
    // Only a flag here: Serve reads it after IceProcessMessages has returned and then calls
    // Forget.
    Of(data).closed_ = true;
  }
  // libSM hands over the array and each property in it, so both are freed; nothing is kept, which
  // is why GetProperties answers with none.
  static void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int at = 0; at < count; ++at) SmFreeProperty(properties[at]);
    std::free(properties);
  }
  static void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int at = 0; at < count; ++at) std::free(names[at]);
    std::free(names);
  }
  static void GetProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }
};

// With SIGPIPE ignored, a write to a client that has gone fails with an error instead of ending
// the test program. The old handler is kept for the destructor. Each early return below leaves
// address_ unset, since it is filled in last.
SessionManager::SessionManager() : kept_pipe_handler_(std::signal(SIGPIPE, SIG_IGN)) {
  IceSetIOErrorHandler(&KeepGoingOnIoError);
  IceSetErrorHandler(&IgnoreIceError);
  SmsSetErrorHandler(&IgnoreSmsError);
  char error[256] = "";
  if (!SmsInitialize("virdal-tests", "1", &Callbacks::NewClient, this, &LocalOnly, sizeof error, error)) return;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&listener_count_, &listeners, sizeof error, error)) return;
  listeners_ = listeners;
  for (int at = 0; at < listener_count_; ++at) {
    // Lets libICE admit a client by its peer name when it brings no authentication data that would
    // do.
    IceSetHostBasedAuthProc(listeners[at], &LocalOnly);
    auto& notifier = listening_.emplace_back(
        std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(listeners[at]), QSocketNotifier::Read));
    // The lambda keeps the index and finds the listener through listeners_ when a connection
    // arrives.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, at] { Accept(Listeners(listeners_)[at]); });
  }
  char* ids = IceComposeNetworkIdList(listener_count_, listeners);
  QStringList local;
  // The ids come as one comma-separated list; "local/a,tcp/b" leaves "local/a" for clients to use.
  for (const QString& id : QString::fromLatin1(ids).split(u','))
    if (id.startsWith(QStringLiteral("local/")) || id.startsWith(QStringLiteral("unix/"))) local << id;
  std::free(ids);
  address_ = local.join(u',');
}

SessionManager::~SessionManager() {
  Forget();
  // The notifiers go before IceFreeListenObjs closes the sockets they watch.
  serving_.reset();
  listening_.clear();
  if (listeners_) IceFreeListenObjs(listener_count_, Listeners(listeners_));
  std::signal(SIGPIPE, kept_pipe_handler_);
}

// Starts a shutdown save, with heard_ emptied so that it holds this logout alone. Without
// `may_ask` the client is told that it may not interact with the user.
void SessionManager::StartLogout(bool may_ask) {
  if (!client_) return;
  heard_.clear();
  logout_ = true;
  SmsSaveYourself(Client(client_), SmSaveBoth, 1, may_ask ? SmInteractStyleAny : SmInteractStyleNone, 0);
}

void SessionManager::CancelLogout() {
  // Does nothing once the client has answered the save, because SaveYourselfDone has cleared
  // logout_ by then.
  if (!client_ || !logout_) return;
  logout_ = false;
  SmsShutdownCancelled(Client(client_));
  heard_ << QStringLiteral("logout cancelled");
}

void SessionManager::SendDie() {
  if (!client_) return;
  die_held_ = false;
  SmsDie(Client(client_));
  heard_ << QStringLiteral("die");
}

void SessionManager::Cut() {
  // Ends the socket in both directions without a word of the protocol, so the client sees the
  // connection break off rather than a die.
  if (ice_connection_) ::shutdown(IceConnectionNumber(Ice(ice_connection_)), SHUT_RDWR);
  Forget();
}

void SessionManager::Accept(void* listener) {
  IceAcceptStatus status;
  // The connection is not yet set up here: the handshake goes on in Serve as messages arrive, and
  // ends in NewClient.
  IceConn connection = IceAcceptConnection(static_cast<IceListenObj>(listener), &status);
  if (!connection) return;
  // One client at a time: a later one takes the place of the one before.
  Forget();
  // Accept runs from a listening notifier's signal, so the old client's notifier can be deleted
  // here.
  serving_.reset();
  ice_connection_ = connection;
  serving_ = std::make_unique<QSocketNotifier>(IceConnectionNumber(connection), QSocketNotifier::Read);
  QObject::connect(serving_.get(), &QSocketNotifier::activated, [this] { Serve(); });
}

void SessionManager::Serve() {
  if (!ice_connection_) return;
  const IceProcessMessagesStatus status = IceProcessMessages(Ice(ice_connection_), nullptr, nullptr);
  // libICE has closed and freed the connection itself.
  if (status == IceProcessMessagesConnectionClosed) ice_connection_ = nullptr;
  // After a close by libICE the pointer is already null, so Forget does not close the connection a
  // second time.
  if (status != IceProcessMessagesSuccess || closed_) Forget();
}

// The notifier stays, idle, until the next client or the end: it may be the one whose signal runs.
void SessionManager::Forget() {
  if (serving_) serving_->setEnabled(false);
  // The session protocol's state is released before the connection it runs on. The flags below go
  // back to their start, so the next client's first save is again taken as the checkpoint.
  if (client_) SmsCleanUp(Client(client_));
  client_ = nullptr;
  closed_ = false;
  first_save_done_ = false;
  logout_ = false;
  die_held_ = false;
  if (!ice_connection_) return;
  // Without this, IceCloseConnection could first negotiate the shutdown with the client instead of
  // closing at once.
  IceSetShutdownNegotiation(Ice(ice_connection_), 0);
  IceCloseConnection(Ice(ice_connection_));
  ice_connection_ = nullptr;
}

SilentSessionManager::SilentSessionManager(Then then, On on)
    : then_(then), kept_pipe_handler_(std::signal(SIGPIPE, SIG_IGN)) {
  // The pipe comes first because Serve polls its read end; the thread starts only when the
  // listener stands.
  if (::pipe2(stop_, O_CLOEXEC) != 0) return;
  if (on == On::kTcp ? ListenOnTcp() : ListenLocally(on)) thread_ = std::thread([this] { Serve(); });
}

// An abstract name has no file: only its bytes, a NUL before them, name it. A socket file lies in
// a folder of the manager's own.
bool SilentSessionManager::ListenLocally(On on) {
  static std::atomic<int> made{0};
  // The process id keeps test programs running side by side apart, the counter the managers within
  // one: process 4711 gets "silent-session-4711-0", then "silent-session-4711-1".
  const QString name = QStringLiteral("silent-session-%1-%2").arg(::getpid()).arg(made++);
  if (on == On::kAbstractName) {
    const std::string bound = std::string(1, '\0') + name.toStdString();
    // The length counts exactly the bytes of the name, since any zero after them would become part
    // of an abstract name. The address writes "@" for the leading NUL.
    if (!Bind(bound, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + bound.size()), false)) return false;
    address_ = QStringLiteral("local/unix:@") + name;
    return true;
  }
  folder_ = QDir::temp().filePath(name).toStdString();
  path_ = folder_ + "/sock";
  if (::mkdir(folder_.c_str(), 0700) != 0) return false;
  const bool relative = on == On::kRelativeName;
  const std::string bound = relative ? "sock" : path_;
  // The extra byte is the closing NUL of a path, which the zeroed sockaddr_un supplies. The
  // address below gives the full path even when the socket was bound as "sock".
  if (!Bind(bound, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + bound.size() + 1), relative))
    return false;
  address_ = QStringLiteral("local/unix:") + QString::fromStdString(path_);
  return true;
}

// A relative name is bound by a child that stands in the folder, so that the test program's own
// working folder stays where it is for its other threads; the socket is the same in both.
bool SilentSessionManager::Bind(const std::string& name, socklen_t length, bool relative) {
  sockaddr_un place{};
  place.sun_family = AF_UNIX;
  // Leaves room for a NUL after the name: with Linux's 108 bytes of sun_path, 107 are the most
  // that pass.
  if (name.size() >= sizeof place.sun_path) return false;
  std::memcpy(place.sun_path, name.data(), name.size());
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  const auto* address = reinterpret_cast<const sockaddr*>(&place);
  if (!relative) return ::bind(listener_, address, length) == 0 && ::listen(listener_, 8) == 0;
  // Taken before the fork: in a program with several threads the child may only make simple system
  // calls, here chdir, bind and _exit. _exit also skips the exit handlers and buffers copied from
  // the test program.
  const char* folder = folder_.c_str();
  const pid_t child = ::fork();
  if (child == 0) _exit(::chdir(folder) == 0 && ::bind(listener_, address, length) == 0 ? 0 : 1);
  int status = 0;
  // The parent listens only after the child has ended with 0, so the name is bound by then.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         ::listen(listener_, 8) == 0;
}

// On a port the system chooses.
bool SilentSessionManager::ListenOnTcp() {
  sockaddr_in place{};
  place.sin_family = AF_INET;
  place.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof place;
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port is zero in `place`, which asks bind for a free one; getsockname then writes the real
  // port back for the lines below.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&place), sizeof place) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&place), &length) != 0)
    return false;
  port_ = ntohs(place.sin_port);
  address_ = QStringLiteral("tcp/127.0.0.1:%1").arg(port_);
  return true;
}

// Wakes the thread through the pipe and joins it before closing the descriptors it polls; after
// the join the client list needs no lock. The socket file goes before its folder, as rmdir removes
// only an empty one.
SilentSessionManager::~SilentSessionManager() {
  if (thread_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_[1], &stop, 1);
    thread_.join();
  }
  for (int client : clients_) ::close(client);
  for (int end : {listener_, stop_[0], stop_[1]})
    if (end >= 0) ::close(end);
  if (!path_.empty()) ::unlink(path_.c_str());
  if (!folder_.empty()) ::rmdir(folder_.c_str());
  std::signal(SIGPIPE, kept_pipe_handler_);
}

// Runs the action once: on the serving thread at the first connection, or at once on the caller's
// thread if a client has already come. A second call before that connection replaces the first
// action. It runs outside the lock, so it may call the queries below, which take the same mutex.
void SilentSessionManager::OnConnect(std::function<void()> action) {
  {
    const std::lock_guard lock(mutex_);
    if (connected_ == 0) {
      on_connect_ = std::move(action);
      return;
    }
  }
  action();
}

bool SilentSessionManager::Connected() const {
  const std::lock_guard lock(mutex_);
  return connected_ > 0;
}

bool SilentSessionManager::ClientsLeft() const {
  const std::lock_guard lock(mutex_);
  // True once somebody connected and no connection is held, unless the hang guard has run out.
  // Under Then::kClose the list stays empty, so the first connection is enough.
  return connected_ > 0 && clients_.empty() && !let_go_;
}

bool SilentSessionManager::Holding() const {
  const std::lock_guard lock(mutex_);
  return !clients_.empty();
}

bool SilentSessionManager::LetGo() const {
  const std::lock_guard lock(mutex_);
  return let_go_;
}

// What a client sends is read and never answered; a client that closes its end is forgotten. A
// client still waiting after the tests' hang guard is let go, so that a test whose program would
// wait for ever fails instead of hanging.
void SilentSessionManager::Serve() {
  for (;;) {
    // Built anew each round, so that clients taken or forgotten in the last one are accounted for:
    // entry 0 is the stop pipe, 1 the listener, the rest clients. The lock is not held during the
    // poll, which would block the test's queries.
    std::vector<pollfd> watched{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    {
      const std::lock_guard lock(mutex_);
      for (int client : clients_) watched.push_back({client, POLLIN, 0});
    }
    // The guard starts again with each round, so it measures the time since the last event, not
    // since a client connected.
    const int ready = ::poll(watched.data(), watched.size(), kHangGuardMs);
    if (ready < 0) continue;
    if (ready == 0) {
      const std::lock_guard lock(mutex_);
      for (int client : std::exchange(clients_, {})) ::close(client);
      let_go_ = true;
      continue;
    }
    if (watched[0].revents != 0) return;
    if (watched[1].revents != 0) Accept();
    for (std::size_t at = 2; at < watched.size(); ++at) {
      char heard[256];
      // Bytes read are dropped, and what exceeds 256 makes the next poll return at once. Zero
      // means that the client closed its end, a negative result an error; both lead to the removal
      // below.
      if (watched[at].revents == 0 || ::read(watched[at].fd, heard, sizeof heard) > 0) continue;
      const std::lock_guard lock(mutex_);
      std::erase(clients_, watched[at].fd);
      ::close(watched[at].fd);
    }
  }
}

void SilentSessionManager::Accept() {
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  std::function<void()> action;
  {
    const std::lock_guard lock(mutex_);
    if (then_ == Then::kClose)
      ::close(client);
    else
      clients_.push_back(client);
    // Counted even when the connection was closed at once, so Connected tells that a client came,
    // not that one is held.
    ++connected_;
    // Taken out under the lock, so that later connections find no action, and run after the lock
    // is released.
    action = std::exchange(on_connect_, nullptr);
  }
  if (action) action();
}

bool SessionOpeningRuns(pid_t process) {
  std::error_code unread;
  const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(process) / "task";
  // If the process is gone, the error code is set and the loop has no entries, so the answer is
  // false. A thread that ends during the walk merely fails to give its name.
  for (const auto& task : std::filesystem::directory_iterator(tasks, unread)) {
    std::ifstream name(task.path() / "comm");
    std::string line;
    // Linux keeps at most 15 bytes of a thread's name, so a longer kSessionOpeningThread would
    // never match.
    if (std::getline(name, line) && line == kSessionOpeningThread) return true;
  }
  return false;
}

}  // namespace virdal::test_support
