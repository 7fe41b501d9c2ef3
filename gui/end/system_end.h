#pragma once

#include <optional>
#include <string>

#include "common/texts/end_texts.h"
#include "gui/end/compositor_watch.h"
#include "gui/end/display_watch.h"
#include "gui/end/end_signals.h"
#include "gui/end/session_client.h"

class QMessageBox;

namespace virdal {

class Application;
class DeviceGuard;
class WindowHost;
struct QtPlatform;

// How the program ends when the system ends it rather than its user.
//
// SIGTERM, SIGHUP and SIGINT close the window as its close box does, by the exit rules: during an
// operation the close is refused and recorded (the cannot-end notice during a DOWNLOAD), a held
// output is released first, the save prompt comes when idle with unsaved changes. A box or the file
// dialog standing when a signal comes is closed as Escape closes it (a box that only tells
// something is said on the error output), and the close follows once the program is back in its
// own wait. A second signal, whenever it comes, answers No to the save
// prompt it finds standing or the one that comes after, and says that the changes are not saved.
// From the first signal on, a box that only
// tells something is said on the error output instead of waiting for someone to press OK, and the
// close is asked again after a write that stopped on an error kept the program: the request stands
// until the program has ended, or until the user answers the save prompt otherwise than No. A
// signal ignored when the program started (nohup, a script's background job) stays ignored.
//
// A logout through the desktop's session manager (SessionClient): where the session manager lets
// the program ask its user, the window is closed by the same rules in the program's turn, its
// boxes shown as to the user who is there; the logout waits until the program has ended (a
// DOWNLOAD run to its end), and the user's Cancel at the save prompt cancels it (a signal that
// closes the prompt does not: the prompt is asked again). Where it lets nobody ask, the program
// ends when the session is over (Die) as without a user: every box answered for the user, the save
// prompt No, said on the error output. A logout cancelled, or a session manager gone, leaves the
// program running as before: the questions its close was asking go away, the changes kept. The
// program waits for the session manager's answer at its start only a few seconds; a signal during
// that wait ends the program at once.
//
// The window system lost: the program goes on without windows. Its waits wait on the port alone, its
// boxes are said on the error output and answered as a user who is not there would (the save
// prompt: No, with the line that the changes are not saved), the window is closed by the same
// rules, so that a DOWNLOAD runs to its end, a held output is released and a loop stopped before the
// port closes. The exit status is then 1. No window is made or drawn, nor a box or file dialog shown,
// once the display has gone: each asks first, and takes up a loss the watch has not yet heard.
//
// Should the process be ended under the program all the same (Qt's X platform ends it from its
// event processing when it finds the display gone before the watch does), an exit handler puts the
// device back in monitor mode and closes the port (RescueDevice). Qt's Wayland platform ends the
// process without the exit handler when the compositor goes: the same rescue runs when Qt says
// so (CompositorWatch), with the loss said as a lost X display's is.
//
// However the program ends by its own road (the close box, a signal, a logout, a lost display),
// a device it may have left out of monitor mode (its last mode write failed, or its port could not
// be opened again for it) is said on the error output with the state it may still be in. Its own
// end told, or its rescue run, the program tells the device's guard (DeviceGuard) that nothing is
// left to it; every other end the guard sees to.
class SystemEnd {
 public:
  SystemEnd(Application& app, QtPlatform& platform, WindowHost& windows, DeviceGuard& guard);
  ~SystemEnd();
  SystemEnd(const SystemEnd&) = delete;
  SystemEnd& operator=(const SystemEnd&) = delete;

  // Joins the desktop session at `session_manager` (the address TakeSessionManagerAddress took,
  // empty outside a session), before the program opens anything. False when a signal asked for the
  // end while the program waited for the session manager's answer: the program ends at once.
  bool JoinSession(const std::string& session_manager);

  // The program has run to its end with `status`: the status it leaves with.
  int Finish(int status);

 private:
  void SignalReceived();
  void SessionMayAsk();
  void SessionEnded();
  void SessionWithdrawn();
  void DisplayLost();
  // Whether the display has gone; the loss is taken up now when the watch has not yet heard it.
  bool DisplayGone();
  void CompositorLost();
  // The process ends as soon as this returns: the least for the device, from the program's thread.
  void RescueBeforeTheEnd(UnaskedBecause unasked);
  // The program ends by its own road: what its device may still hold is said.
  void SayWhatTheDeviceMayHold() const;
  void GoWindowless();
  bool Windowless() const;
  // Why what stands over the window is closed.
  enum class Closing {
    // The end is asked for: as Escape closes it.
    kForTheEnd,
    // The end is asked for again, or nobody is there: the save prompt answers No.
    kForTheEndInForce,
    // The logout whose close asks the user was withdrawn: the questions and the file dialog go,
    // a box that only tells something stays for the user to read.
    kLogoutWithdrawn,
  };
  // Closes what stands and closes the window, now or at the program's next wait.
  void AskToClose();
  // Closes the boxes, dialogs and menus over the window.
  void CloseWhatStands(Closing closing);
  void AnswerForTheUser(QMessageBox& box, Closing closing);
  // Whether the program is in its own wait, outside every dialog, with a window the user could close.
  bool CanCloseNow() const;
  void CloseTheWindow();
  // The user keeps the program: the request ends.
  void DropRequest();
  bool TakeRequests();
  std::optional<int> AnswerUnread(const std::string& prompt, int style, const std::string& title);
  // A save prompt answered No for the user: stderr tells that the changes were not saved, and why.
  void SayChangesNotSaved() const;
  void Answered(int style, int answer);
  void NoteDownloadCompletion(const std::string& prompt, int style, const std::string& title);
  void WaitWithoutWindows(int ms);
  static void AtExit();

  Application& app_;
  QtPlatform& platform_;
  WindowHost& windows_;
  DeviceGuard& guard_;
  EndSignals signals_;
  DisplayWatch display_;
  CompositorWatch compositor_;
  SessionClient session_;
  // The system asked the program to end, and the request stands.
  bool close_wanted_ = false;
  // A signal is among those who asked: a box that only tells something is said, not shown.
  bool by_signal_ = false;
  // A second signal came: the save prompt answers No.
  bool asked_again_ = false;
  // The session manager gave the program its turn to ask, and its logout waits on the program.
  bool session_asked_ = false;
  // Nobody is there to answer a box, and why.
  std::optional<UnaskedBecause> absent_;
  // The program took the request up in the operation it runs (ExitRequested).
  bool close_taken_ = false;
  // ExitRequested is of that close, not of the user's.
  bool exit_requested_here_ = false;
  // Save prompts closed here (answered Cancel for the user), whose answer tells nothing of the user.
  int save_prompts_closed_ = 0;
  // The window's close (CloseTheWindow) is running, with whatever it asks.
  bool closing_ = false;
  // Something the close was asking was closed here: the exit it kept was not the user's choice.
  bool closed_unanswered_ = false;
  // The DOWNLOAD running has come to its completion message: every setting is in the device.
  bool download_completed_ = false;
  bool finished_ = false;
};

}  // namespace virdal
