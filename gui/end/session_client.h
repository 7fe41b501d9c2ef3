#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace virdal {

// The desktop session manager's address (SESSION_MANAGER), taken out of the environment before Qt
// starts: Qt would register the program as a session client of its own, which answers a logout's
// save phase at once, closes the windows (save prompt and all) only once the session is gone, and
// leaves a broken connection to libICE, which ends the process. Empty outside a session.
std::string TakeSessionManagerAddress();

// The program as a client of the session manager (X session management, XSMP), so that a logout
// ends it by the exit rules, as its user would:
// - a logout (or shutdown) that lets clients ask their user: the program asks for its turn and,
//   once given it, is told OnMayAsk; the logout then waits until the program has closed its window
//   (it stays in the session until Die), or goes on without it when the program keeps running
//   (KeepRunning: the user cancelled the logout);
// - a logout that lets nobody ask: the save phase is answered at once, and OnUnattendedEnd tells
//   that the session is over (Die);
// - OnWithdrawn: the logout the program was ending for was cancelled, or the session manager went
//   away meanwhile.
// A checkpoint (a save without logout) is answered at once: the program keeps no session state.
// A connection that breaks, or one the session manager fails to keep to the protocol, is dropped
// and the program goes on as if it had never had one; libICE's handlers that would end the process
// are replaced. What the session manager says reaches the program from the event loop, never
// from inside libSM. One instance at a time.
class SessionClient {
 public:
  SessionClient() = default;
  // The program has ended: a save phase it held is answered done, and the connection closed; in a
  // shutdown, only once the session manager has said Die (or cancelled the shutdown, or gone), or
  // a signal has come.
  ~SessionClient();
  SessionClient(const SessionClient&) = delete;
  SessionClient& operator=(const SessionClient&) = delete;

  // How joining the session came out.
  enum class Joined {
    kJoined,
    // No session manager, or one that refused or closed the connection.
    kNotJoined,
    // The session manager did not answer within the bound.
    kNoAnswer,
    // A signal asked the program to end while it waited for the answer.
    kEndAsked,
  };
  // Registers the program with the session manager at `address` (empty: none), waiting for its
  // answer at most `bound_ms` or until `end_asked` is readable (see OpenWithinBound); `end_asked`
  // also ends the wait for Die at the end.
  // Without a session manager that answers, the program runs as outside a session.
  Joined Join(const std::string& address, int end_asked, int bound_ms);

  std::function<void()> OnMayAsk;
  std::function<void()> OnUnattendedEnd;
  std::function<void()> OnWithdrawn;

  // The user keeps the program: the logout it was asked in is cancelled.
  void KeepRunning();

 private:
  // libSM's and libICE's callbacks.
  struct Callbacks;

  enum class State {
    kIdle,
    // A logout's save phase: asked for the turn to ask the user.
    kWaitingForTurn,
    kAsking,
  };

  void SaveYourself(bool shutdown, bool may_ask);
  void Interact();
  void Die();
  void ShutdownCancelled();
  void ProcessMessages();
  void AwaitTheSessionsEnd();
  void DescribeProgram();
  void SaveDone(bool success);
  void Drop(bool closed_by_libice);
  // Calls one of the On... functions from the event loop.
  void Tell(std::function<void()> SessionClient::*what);

  void* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> messages_;
  // Queued calls to the program die with the client.
  QObject context_;
  State state_ = State::kIdle;
  int end_asked_ = -1;
  // A shutdown has begun that neither Die nor its cancel has ended.
  bool shutting_down_ = false;
  // The program has ended and awaits Die.
  bool leaving_ = false;
};

}  // namespace virdal
