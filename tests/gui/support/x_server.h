#pragma once

#include <QProcess>
#include <QString>

namespace virdal::test_support {

// A virtual X server of the test's own, on a display number that no other server holds, so that
// a test sees its windows as a real X display draws them. Ended with the object.
class VirtualXServer {
 public:
  // Whether the server ends when its last client leaves (Xvfb -terminate), as some are started to.
  enum class Ending { kStaysUp, kWithItsLastClient };

  explicit VirtualXServer(Ending ending = Ending::kStaysUp);
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // Whether the server program is installed at all.
  static bool Installed();

  // ":N" once the server is up, empty when it did not come up.
  const QString& display() const { return display_; }

  // The server goes away, as the X server of a session that drops.
  void Kill();

 private:
  QProcess server_;
  QString display_;
};

// How a run of the current test in a process of its own ended.
struct TestRun {
  int status = -1;
  QString output;
};

// Runs the current test again, alone, in a new process of this test program that draws on
// `server` through the X platform.
TestRun RunCurrentTestOn(const VirtualXServer& server);

// Whether this process draws on an X display.
bool OnXDisplay();

}  // namespace virdal::test_support
