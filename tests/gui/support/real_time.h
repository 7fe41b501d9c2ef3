#pragma once

#include <QAbstractEventDispatcher>
#include <QObject>

namespace virdal::test_support {

// How late a loaded machine may be in waking the program. Tests on the real clock assert the
// earliest time something may happen exactly, and allow this much on top for when it does.
constexpr int kLoadedMachineSlackMs = 5000;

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
