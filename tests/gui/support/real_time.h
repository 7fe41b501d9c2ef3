#pragma once

#include <QAbstractEventDispatcher>
#include <QObject>

namespace virdal::test_support {

// How long a test on the real clock lets a wait run before it ends it, so that a wait that never
// ends fails the test instead of hanging it. No outcome is asserted against it: a loaded machine
// may be late by any amount short of it.
constexpr int kHangGuardMs = 60000;

// A wait that sleeps wakes about once per event it serves, whatever the machine's load, plus a few
// times for the windows' own events; one that spins wakes thousands of times a second.
constexpr int kFewWakes = 20;

// Counts the times Qt's event dispatch wakes from a wait.
class WakeCounter {
 public:
  WakeCounter() {
    connection_ = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                   [this] { ++wakes_; });
  }
  ~WakeCounter() { QObject::disconnect(connection_); }
  WakeCounter(const WakeCounter&) = delete;
  WakeCounter& operator=(const WakeCounter&) = delete;

  int wakes() const { return wakes_; }

 private:
  QMetaObject::Connection connection_;
  int wakes_ = 0;
};

}  // namespace virdal::test_support
