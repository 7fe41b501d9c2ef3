#include "gui/end/session_client.h"

#include <poll.h>
#include <pwd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "gui/end/session_wait.h"

// After Qt's headers: ICElib's macros (Bool, Status, True, False) would break them.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace virdal {

namespace {

constexpr const char* kAddressVariable = "SESSION_MANAGER";
constexpr unsigned long kCallbacksWanted =
    SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;

SessionClient* current = nullptr;

// The connection of the client that has joined, and whether libICE or libSM found it broken. The
// handlers that note it run on whichever thread uses libICE: also on an opening left behind.
std::atomic<IceConn> joined_connection{nullptr};
std::atomic<bool> joined_broken{false};

SmcConn Connection(void* connection) { return static_cast<SmcConn>(connection); }

std::string UserName() {
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_name) return user->pw_name;
  return std::to_string(::getuid());
}

SmPropValue ValueOf(std::string& text) { return {static_cast<int>(text.size()), text.data()}; }

}  // namespace

struct SessionClient::Callbacks {
  static SessionClient& Of(SmPointer data) { return *static_cast<SessionClient*>(data); }

  static void SaveYourself(SmcConn, SmPointer data, int, Bool shutdown, int interact_style, Bool) {
    Of(data).SaveYourself(shutdown, interact_style == SmInteractStyleAny);
  }
  static void Interact(SmcConn, SmPointer data) { Of(data).Interact(); }
  static void Die(SmcConn, SmPointer data) { Of(data).Die(); }
  static void SaveComplete(SmcConn, SmPointer) {}
  static void ShutdownCancelled(SmcConn, SmPointer data) { Of(data).ShutdownCancelled(); }

  // libICE's and libSM's own handlers end the process on a broken connection or a fatal protocol
  // error; these return, and the connection is dropped once libICE is done with it.
  static void IoError(IceConn connection) { NoteBroken(connection); }
  static void IceError(IceConn connection, Bool, int, unsigned long, int, int severity, IcePointer) {
    if (severity != IceCanContinue) NoteBroken(connection);
  }
  static void SmError(SmcConn connection, Bool, int, unsigned long, int, int severity, SmPointer) {
    if (severity != IceCanContinue) NoteBroken(SmcGetIceConnection(connection));
  }
  static void NoteBroken(IceConn connection) {
    if (connection && connection == joined_connection.load()) joined_broken = true;
  }
  // Once, before any opening: an opening left behind may be using them.
  static void ReplaceHandlers() {
    static std::once_flag replaced;
    std::call_once(replaced, [] {
      IceSetIOErrorHandler(&IoError);
      IceSetErrorHandler(&IceError);
      SmcSetErrorHandler(&SmError);
    });
  }
};

std::string TakeSessionManagerAddress() {
  const char* address = std::getenv(kAddressVariable);
  std::string taken = address ? address : "";
  ::unsetenv(kAddressVariable);
  return taken;
}

SessionClient::Joined SessionClient::Join(const std::string& address, int end_asked, int bound_ms) {
  if (address.empty() || current) return Joined::kNotJoined;
  current = this;
  end_asked_ = end_asked;
  Callbacks::ReplaceHandlers();
  const auto open = [address, this]() -> void* {
    SmcCallbacks callbacks{};
    callbacks.save_yourself = {&Callbacks::SaveYourself, this};
    callbacks.die = {&Callbacks::Die, this};
    callbacks.save_complete = {&Callbacks::SaveComplete, this};
    callbacks.shutdown_cancelled = {&Callbacks::ShutdownCancelled, this};
    std::string addresses = address;
    char* client_id = nullptr;
    char error[256] = "";
    SmcConn connection = SmcOpenConnection(addresses.data(), this, SmProtoMajor, SmProtoMinor, kCallbacksWanted,
                                           &callbacks, nullptr, &client_id, sizeof error, error);
    std::free(client_id);
    return connection;
  };
  const auto close = [](void* connection) { SmcCloseConnection(Connection(connection), 0, nullptr); };
  const BoundedOpening opened = OpenWithinBound(open, close, end_asked, bound_ms);
  if (opened.cut != WaitCut::kNotCut) return opened.cut == WaitCut::kEndAsked ? Joined::kEndAsked : Joined::kNoAnswer;
  if (!opened.connection) return Joined::kNotJoined;
  connection_ = opened.connection;
  joined_broken = false;
  joined_connection = SmcGetIceConnection(Connection(connection_));
  messages_ = std::make_unique<QSocketNotifier>(IceConnectionNumber(joined_connection.load()), QSocketNotifier::Read);
  QObject::connect(messages_.get(), &QSocketNotifier::activated, &context_, [this] { ProcessMessages(); });
  DescribeProgram();
  return Joined::kJoined;
}

SessionClient::~SessionClient() {
  if (current == this) current = nullptr;
  if (!connection_) return;
  if (state_ == State::kAsking) SmcInteractDone(Connection(connection_), False);
  if (state_ != State::kIdle) SaveDone(true);
  state_ = State::kIdle;
  messages_.reset();
  if (shutting_down_) AwaitTheSessionsEnd();
  joined_connection = nullptr;
  if (connection_) SmcCloseConnection(Connection(connection_), 0, nullptr);
}

// A client that leaves before the session manager's Die is gone from the session it saves (and
// never started again): in a shutdown, the program stays until Die, the shutdown's cancel or the
// session manager's end, or until a signal asks it to go at once. Whatever else the session
// manager asks meanwhile is answered at once.
void SessionClient::AwaitTheSessionsEnd() {
  leaving_ = true;
  pollfd watched[] = {{IceConnectionNumber(SmcGetIceConnection(Connection(connection_))), POLLIN, 0},
                      {end_asked_, POLLIN, 0}};
  while (connection_ && shutting_down_) {
    if (::poll(watched, end_asked_ >= 0 ? 2 : 1, -1) < 0) continue;
    if (end_asked_ >= 0 && watched[1].revents != 0) return;
    if (watched[0].revents != 0) ProcessMessages();
  }
}

void SessionClient::KeepRunning() {
  if (state_ != State::kAsking) return;
  SmcInteractDone(Connection(connection_), True);
  SaveDone(true);
  state_ = State::kIdle;
}

// What a session manager needs to list the program and start it again in a session it restores.
void SessionClient::DescribeProgram() {
  // The executable's path as the file system's bytes, which need not be UTF-8.
  std::error_code unread;
  std::string program = std::filesystem::read_symlink("/proc/self/exe", unread).string();
  std::string user = UserName();
  std::string restart_hint(1, static_cast<char>(SmRestartIfRunning));
  SmPropValue program_value = ValueOf(program);
  SmPropValue user_value = ValueOf(user);
  SmPropValue hint_value = ValueOf(restart_hint);
  char array[] = SmARRAY8;
  char list[] = SmLISTofARRAY8;
  char card[] = SmCARD8;
  char program_name[] = SmProgram;
  char restart_name[] = SmRestartCommand;
  char clone_name[] = SmCloneCommand;
  char user_name[] = SmUserID;
  char hint_name[] = SmRestartStyleHint;
  SmProp properties[] = {{program_name, array, 1, &program_value},
                         {restart_name, list, 1, &program_value},
                         {clone_name, list, 1, &program_value},
                         {user_name, array, 1, &user_value},
                         {hint_name, card, 1, &hint_value}};
  SmProp* listed[std::size(properties)];
  for (std::size_t at = 0; at < std::size(properties); ++at) listed[at] = &properties[at];
  SmcSetProperties(Connection(connection_), static_cast<int>(std::size(listed)), listed);
}

// A checkpoint, or a logout that lets nobody ask, is answered at once; in a logout that lets the
// program ask, it asks for its turn.
void SessionClient::SaveYourself(bool shutdown, bool may_ask) {
  if (shutdown) shutting_down_ = true;
  if (shutdown && may_ask && !leaving_ &&
      SmcInteractRequest(Connection(connection_), SmDialogNormal, &Callbacks::Interact, this)) {
    state_ = State::kWaitingForTurn;
    return;
  }
  SaveDone(true);
}

void SessionClient::Interact() {
  state_ = State::kAsking;
  Tell(&SessionClient::OnMayAsk);
}

void SessionClient::Die() {
  shutting_down_ = false;
  state_ = State::kIdle;
  Tell(&SessionClient::OnUnattendedEnd);
}

void SessionClient::ShutdownCancelled() {
  shutting_down_ = false;
  if (state_ == State::kIdle) return;
  if (state_ == State::kAsking) SmcInteractDone(Connection(connection_), False);
  SaveDone(true);
  state_ = State::kIdle;
  Tell(&SessionClient::OnWithdrawn);
}

void SessionClient::ProcessMessages() {
  const IceProcessMessagesStatus status = IceProcessMessages(SmcGetIceConnection(Connection(connection_)), nullptr, nullptr);
  if (status != IceProcessMessagesSuccess || joined_broken) Drop(status == IceProcessMessagesConnectionClosed);
}

void SessionClient::SaveDone(bool success) { SmcSaveYourselfDone(Connection(connection_), success ? True : False); }

// The program goes on as if it had never had a session manager. A connection libICE has closed
// itself is not closed again. The notifier stays, idle: its own signal may be running.
void SessionClient::Drop(bool closed_by_libice) {
  const bool ending = state_ != State::kIdle;
  state_ = State::kIdle;
  shutting_down_ = false;
  if (messages_) messages_->setEnabled(false);
  joined_connection = nullptr;
  if (!closed_by_libice) SmcCloseConnection(Connection(connection_), 0, nullptr);
  connection_ = nullptr;
  if (ending) Tell(&SessionClient::OnWithdrawn);
}

void SessionClient::Tell(std::function<void()> SessionClient::*what) {
  QTimer::singleShot(0, &context_, [this, what] {
    if (this->*what) (this->*what)();
  });
}

}  // namespace virdal
