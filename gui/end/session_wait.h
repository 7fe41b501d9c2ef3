#pragma once

#include <string>
#include <thread>

namespace virdal {

// What ended the wait for the session manager's answer, other than the answer.
enum class WaitCut {
  kNotCut,
  // The bound passed without an answer.
  kNoAnswer,
  // A signal asked the program to end.
  kEndAsked,
};

// Bounds the wait for the session manager's answer while the connection to it opens. libICE waits
// for the answer in a read that no signal ends: a session manager that accepts the connection and
// stays silent (a hung desktop) would keep the program from ever showing its window, deaf to
// Ctrl+C. From its construction until Finish, a thread of its own watches the clock and
// `end_asked` (a descriptor that becomes readable once a signal has asked for the end; -1: none).
// Once `bound_ms` have passed, or a signal came, it shuts down every connection of the process to
// the session manager, again and again until the opening has returned, so that the opening fails
// at once. A connection is the session manager's by what its peer is, however the address spells
// it: the socket file the address names (through a link, with doubled slashes), its abstract name,
// or one of the addresses its host resolves to with its port; no other connection is cut. A
// signal that has come wins over the bound.
class SessionAnswerBound {
 public:
  SessionAnswerBound(const std::string& address, int end_asked, int bound_ms);
  ~SessionAnswerBound();
  SessionAnswerBound(const SessionAnswerBound&) = delete;
  SessionAnswerBound& operator=(const SessionAnswerBound&) = delete;

  // The opening has returned: the watch ends. What cut the wait, if anything.
  WaitCut Finish();

 private:
  void Watch(const std::string& address, int end_asked, int bound_ms);

  // Written once the opening has returned.
  int finished_[2] = {-1, -1};
  WaitCut cut_ = WaitCut::kNotCut;
  std::thread watch_;
};

}  // namespace virdal
