#pragma once

#include <functional>

namespace virdal {

// What ended the wait for the session manager's answer, other than the answer.
enum class WaitCut {
  kNotCut,
  // The bound passed without an answer.
  kNoAnswer,
  // A signal asked the program to end.
  kEndAsked,
};

// The name of an opening's thread, as ps and /proc show it.
inline constexpr const char* kSessionOpeningThread = "session-opening";

// How a bounded opening came out: the connection `open` made (null: none, or not waited for) and
// what cut the wait, if anything.
struct BoundedOpening {
  void* connection = nullptr;
  WaitCut cut = WaitCut::kNotCut;
};

// Opens the connection to the session manager on a thread of its own and waits for it on the
// caller's thread at most `bound_ms`, or until `end_asked` becomes readable (a signal has asked
// for the end; -1: none). libICE waits for the answer in a read that no signal ends and retries a
// refused address in sleeps of a second: a session manager that accepts and stays silent (a hung
// desktop) would otherwise keep the program from showing its window, deaf to Ctrl+C, however its
// address names it. A signal that has come wins over the bound and over an answer. An opening the
// wait gave up on is left behind: its thread goes on alone and passes the connection it may still
// make to `close`. Openings run one at a time, each after those left behind before it, since
// libICE is not safe to use from two threads at once.
BoundedOpening OpenWithinBound(std::function<void*()> open, std::function<void(void*)> close, int end_asked,
                               int bound_ms);

}  // namespace virdal
