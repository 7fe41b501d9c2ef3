#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/device_on_com1.h"
#include "support/x_server.h"
#include "tests/support/transcripts.h"

namespace virdal::test_support {

// A shipped model as the tests that end the real program use it.
struct TestedModel {
  const char* def_file;
  // Its entry in the model list.
  const char* entry;
  // The box the output simulation sends.
  const char* set_box;
};

// A model of each command dialect: QHY speaks with reply codes, G8YT2 with text prompts.
inline const TestedModel kQhy{"QHY.def", "QHY", "Text(19)"};
inline const TestedModel kG8yt2{"G8YT2.def", "G8YT2 熱電対入力", "Text(18)"};

// The mode writes of these devices.
extern const Transcript kProgrammingMode;
extern const Transcript kMonitorMode;

bool EndsWith(const Transcript& transcript, const Transcript& tail);

class WaylandCompositor;
class GnomeDesktop;

// What the real program is started with besides its device.
struct ProgramStart {
  // The Wayland compositor it draws on, as a user's program on that desktop would (its platform
  // left to the program), or GNOME's desktop; neither: an X server of its own.
  const WaylandCompositor* compositor = nullptr;
  const GnomeDesktop* gnome_desktop = nullptr;
  // Variables added to its environment.
  QProcessEnvironment also;
  // Its SESSION_MANAGER; empty: none (the session the tests run in is never passed on).
  QString session_manager;
  // Signals ignored when it starts, as nohup and a script's background job leave them; every other
  // signal is at its default, whatever the test program was started with.
  std::vector<int> ignored_signals;
  // Run in the program's process just before the program starts, as a wrapper such as unshare
  // would run it (a mount namespace of its own); false: the program is not started (status 125).
  // Only calls that are safe after fork.
  std::function<bool()> before_start;
};

// The real program played by the user probe (probe/user_probe.cpp) on its own X server or on the
// compositor it is given, its COM1 on the model's device, which this test's event loop serves. Its
// error output goes into a pipe of the test's, read as it comes until the test lets the reader go;
// its device guard writes there too. Killed with the object when it still runs, its guard then
// awaited (killed when it does not end); the port locks they leave are removed.
class RealProgram {
 public:
  explicit RealProgram(const TestedModel& model, const ProgramStart& start = {});
  ~RealProgram();
  RealProgram(const RealProgram&) = delete;
  RealProgram& operator=(const RealProgram&) = delete;

  DeviceOnCom1& device() { return device_; }
  // Its own X server; only without a compositor or desktop.
  VirtualXServer& x() { return *x_; }
  // Whether the display it draws on came up.
  bool DisplayUp() const;
  bool Running() const { return program_.state() == QProcess::Running; }
  qint64 ProcessId() const { return program_.processId(); }

  void Step(const std::string& step) { program_.write((step + "\n").c_str()); }
  void Signal(int number);

  // Waits, serving the device, until the probe has reported the line `times` times.
  bool Reported(const QString& line, int times = 1);
  QStringList ReportLines() const { return reports_.split('\n'); }

  // UPLOAD, then DOWNLOAD, each box answered as wanted ("want on"): `then` runs while the program
  // waits for the device's answer to the `write`-th command after programming mode. Returns once the
  // program has sent the command after it; false when the DOWNLOAD did not get there.
  bool InDownloadAt(std::size_t write, const std::function<void()>& then);

  // The output simulation of `model`'s screen holds the output at 50 %, as the user sets it on its
  // page; false when OUTPUT did not return or the device holds no output in programming mode.
  bool HoldOutput(const TestedModel& model);

  // Waits, serving the device, until the program has ended: its exit status, -1 when it did not end
  // by itself.
  int Status();
  // What the program wrote on its error output while read.
  const std::string& ErrorOutput();
  // The reader of the error output goes away, as a pipe's reader that ends (tee, sshd).
  void LeaveErrorOutputUnread();

  // Whether the lock file of the port the device is on is there, naming the program: a terminal's
  // number comes again, and another test's program may lock it by then.
  bool PortLockHeld() const;
  // Whether it is there naming the program or its guard.
  bool PortLockOfTheRunLeft() const;

  // Waits, serving the device, until the program has ended: the signal that ended it, 0 when it
  // ended by itself, -1 when it did not end.
  int EndingSignal();

  // The program's device guard, a process of its own (0 until the program has been seen to run
  // with one: the probe has reported); it outlives the program until it has done its part.
  pid_t Guard();
  // The guard is stopped until the program has ended, and the port then leaves the exclusive mode
  // the program set, as a serial port does at its last close (a pseudo-terminal keeps it, and
  // only root would open it again): for a program that ends without closing its port.
  void HoldGuardUntilTheEnd();
  // Waits, serving the device, until the guard has ended; false when it did not (it is then
  // killed). True without a guard.
  bool GuardEnded();

 private:
  void ReadErrors();
  void FindGuard();

  std::unique_ptr<VirtualXServer> x_;
  const WaylandCompositor* compositor_;
  const GnomeDesktop* gnome_desktop_;
  DeviceOnCom1 device_;
  QProcess program_;
  pid_t process_ = 0;
  pid_t guard_ = 0;
  bool guard_held_ = false;
  // A pidfd of the guard, readable once it has ended.
  int guard_end_ = -1;
  QString reports_;
  int errors_read_end_ = -1;
  std::unique_ptr<QSocketNotifier> errors_notifier_;
  std::string errors_;
};

}  // namespace virdal::test_support
