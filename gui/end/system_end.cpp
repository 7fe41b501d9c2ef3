#include "gui/end/system_end.h"

#include <poll.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QThread>
#include <cstdlib>

#include "common/application.h"
#include "common/texts/end_texts.h"
#include "common/texts/messages.h"
#include "common/texts/start_texts.h"
#include "gui/end/device_guard.h"
#include "gui/end/device_rescue.h"
#include "gui/end/error_output.h"
#include "gui/platform/qt_platform.h"
#include "gui/views/window_host.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal {

namespace {

SystemEnd* running = nullptr;

// How long the start waits for the session manager's answer.
constexpr int kSessionAnswerBoundMs = 5000;

bool IsSavePrompt(int style) { return style == MsgStyle::kYesNoCancelQuestion; }

// The answer of a user who is not there: the one that does the least. The low bits of a style name
// its buttons: OK alone, OK and Cancel, Yes No and Cancel, Yes and No (the program shows no others).
int AnswerDoingLeast(int style) {
  constexpr int kButtons = 0x7;
  switch (style & kButtons) {
    case MsgStyle::kOk: return MsgAnswer::kOk;
    case MsgStyle::kYesNo:
    case MsgStyle::kYesNoCancelQuestion & kButtons: return MsgAnswer::kNo;
    default: return MsgAnswer::kCancel;
  }
}

// A box as the catalogue shows it.
struct BoxShown : MessageBoxHost {
  int MsgBox(const std::string& shown_prompt, int shown_style, const std::string& shown_title) override {
    prompt = shown_prompt;
    style = shown_style;
    title = shown_title;
    return MsgAnswer::kOk;
  }
  std::string prompt;
  int style = 0;
  std::string title;
};

bool IsDownloadCompletion(const std::string& prompt, int style, const std::string& title) {
  static const BoxShown completion = [] {
    BoxShown box;
    MsgDownloadComplete(box);
    return box;
  }();
  return prompt == completion.prompt && style == completion.style && title == completion.title;
}

// The screen whose unsaved changes the save prompt asks about.
std::string ModifiedModel(Application& app) {
  if (ConfigScreen* screen = ScreenInUse(app); screen && screen->DataModified) return ModelName(*screen);
  for (const auto& each : kScreens)
    if (ConfigScreen* screen = ExistingScreen(app, each.id); screen && screen->Loaded() && screen->DataModified)
      return ModelName(*screen);
  return "";
}

// The form whose window the user would close: the active one, else one shown; none while a modal
// form keeps the user from the others.
Form* FormToClose(FormManager& forms) {
  if (forms.ModalForm()) return nullptr;
  if (Form* active = forms.ActiveForm(); active && active->Loaded() && active->Visible()) return active;
  for (Form* form : forms.Forms())
    if (form->Loaded() && form->Visible()) return form;
  for (Form* form : forms.Forms())
    if (form->Loaded()) return form;
  return nullptr;
}

}  // namespace

SystemEnd::SystemEnd(Application& app, QtPlatform& platform, WindowHost& windows, DeviceGuard& guard)
    : app_(app), platform_(platform), windows_(windows), guard_(guard) {
  signals_.OnSignal = [this] { SignalReceived(); };
  display_.OnLost = [this] { DisplayLost(); };
  compositor_.OnLost = [this] { CompositorLost(); };
  session_.OnMayAsk = [this] { SessionMayAsk(); };
  session_.OnUnattendedEnd = [this] { SessionEnded(); };
  session_.OnWithdrawn = [this] { SessionWithdrawn(); };
  platform_.runtime.TakeRequests = [this] { return TakeRequests(); };
  platform_.messages.AnswerUnread = [this](const std::string& prompt, int style, const std::string& title) {
    return AnswerUnread(prompt, style, title);
  };
  platform_.messages.Answered = [this](int style, int answer) { Answered(style, answer); };
  platform_.files.NobodyToAsk = [this] { return DisplayGone(); };
  windows_.DisplayGone = [this] { return DisplayGone(); };
  static const bool handler_registered = std::atexit(&SystemEnd::AtExit) == 0;
  if (handler_registered) running = this;
}

SystemEnd::~SystemEnd() {
  running = nullptr;
  platform_.runtime.TakeRequests = nullptr;
  platform_.messages.AnswerUnread = nullptr;
  platform_.messages.Answered = nullptr;
  platform_.files.NobodyToAsk = nullptr;
  windows_.DisplayGone = nullptr;
}

bool SystemEnd::JoinSession(const std::string& session_manager) {
  switch (session_.Join(session_manager, signals_.ReadableOnSignal(), kSessionAnswerBoundMs)) {
    case SessionClient::Joined::kEndAsked: return false;
    case SessionClient::Joined::kNoAnswer: SayOnErrorOutput(SessionManagerSilentText()); return true;
    case SessionClient::Joined::kJoined:
    case SessionClient::Joined::kNotJoined: return true;
  }
  return true;
}

int SystemEnd::Finish(int status) {
  finished_ = true;
  SayWhatTheDeviceMayHold();
  guard_.Release();
  compositor_.Release();
  return Windowless() ? 1 : status;
}

// Whatever the program's end promised or asked, its last mode write found no device: the user
// learns the state it may still be in, as the rescue says it.
void SystemEnd::SayWhatTheDeviceMayHold() const {
  const GuardedDevice& device = guard_.Told();
  if (!LeftOutOfMonitorMode(device)) return;
  const LeftState left = device.output_held ? LeftState::kOutputHeld : LeftState::kProgrammingMode;
  const ModeWrite outcome = platform_.port.DeviceLost() ? ModeWrite::kPortNotOpened : ModeWrite::kUnanswered;
  SayOnErrorOutput(ModeWriteFailureText(outcome, device.model, left));
}

bool SystemEnd::Windowless() const { return platform_.runtime.Windowless(); }

void SystemEnd::SignalReceived() {
  // Without windows the program is already on its way out.
  if (Windowless()) return;
  if (by_signal_) asked_again_ = true;
  by_signal_ = true;
  AskToClose();
}

// The program's turn to ask its user in a logout: the user is there, and sees every box.
void SystemEnd::SessionMayAsk() {
  if (absent_) return;
  session_asked_ = true;
  AskToClose();
}

// The session is over and nobody could be asked.
void SystemEnd::SessionEnded() {
  if (absent_) return;
  absent_ = UnaskedBecause::kSessionEnd;
  AskToClose();
}

// The logout the program was ending for will not come: the program goes on as before, unless a
// signal asked for its end too. The questions its close is asking go: the save prompt as the
// user's Cancel takes it away, the changes kept.
void SystemEnd::SessionWithdrawn() {
  if (!session_asked_) return;
  session_asked_ = false;
  if (by_signal_ || absent_) return;
  close_wanted_ = false;
  if (close_taken_ && exit_requested_here_) app_.globals().ExitRequested = false;
  if (closing_) CloseWhatStands(Closing::kLogoutWithdrawn);
}

// The watch hears the loss in the event loop; a window or box about to be made asks first, since
// one made on a lost display ends the process.
bool SystemEnd::DisplayGone() {
  if (Windowless()) return true;
  if (!display_.Lost()) return false;
  display_.TellLost();
  return true;
}

void SystemEnd::DisplayLost() {
  SayOnErrorOutput(DisplayLostText());
  absent_ = UnaskedBecause::kNoDisplay;
  GoWindowless();
  CloseWhatStands(Closing::kForTheEndInForce);
  close_wanted_ = true;
}

void SystemEnd::AskToClose() {
  CloseWhatStands(asked_again_ || absent_ ? Closing::kForTheEndInForce : Closing::kForTheEnd);
  close_wanted_ = true;
  if (!close_taken_ && CanCloseNow()) CloseTheWindow();
}

void SystemEnd::GoWindowless() {
  windows_.LoseDisplay();
  platform_.runtime.WaitWithoutWindows([this](int ms) { WaitWithoutWindows(ms); });
}

void SystemEnd::CloseWhatStands(Closing closing) {
  // A context menu or a list's drop-down.
  for (int popups = 0; closing != Closing::kLogoutWithdrawn && popups < 8 && QApplication::activePopupWidget();
       ++popups)
    QApplication::activePopupWidget()->close();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      AnswerForTheUser(*box, closing);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
      closed_unanswered_ = true;
      dialog->reject();
    }
  }
}

void SystemEnd::SayChangesNotSaved() const {
  SayOnErrorOutput(ChangesNotSavedText(ModifiedModel(app_), absent_.value_or(UnaskedBecause::kAskedAgain)));
}

// A box that only tells something and is closed by the end is said on the error output: nobody
// may have read it (the completion of a DOWNLOAD that ran to its end under a signal). So is the
// save prompt answered No: the changes are not saved.
void SystemEnd::AnswerForTheUser(QMessageBox& box, Closing closing) {
  QAbstractButton* no = box.button(QMessageBox::No);
  const bool save_prompt = no && box.button(QMessageBox::Yes) && box.button(QMessageBox::Cancel);
  const bool only_tells = box.buttons().size() == 1;
  if (closing == Closing::kLogoutWithdrawn && only_tells) return;
  if (save_prompt && closing == Closing::kForTheEndInForce) {
    SayChangesNotSaved();
    no->click();
    return;
  }
  if (absent_ || only_tells) SayOnErrorOutput(UnreadBoxText(box.windowTitle().toStdString(), box.text().toStdString()));
  if (save_prompt) ++save_prompts_closed_;
  closed_unanswered_ = true;
  box.reject();
}

bool SystemEnd::CanCloseNow() const {
  if (QThread::currentThread()->loopLevel() > 0 || FormToClose(app_.forms()) == nullptr) return false;
  return Windowless() || QApplication::activeModalWidget() == nullptr;
}

void SystemEnd::CloseTheWindow() {
  Form* form = FormToClose(app_.forms());
  if (!form) return;
  close_taken_ = false;
  closed_unanswered_ = false;
  const bool requested_before = app_.globals().ExitRequested;
  {
    const QScopedValueRollback closing(closing_, true);
    windows_.Forward([form] { form->Unload(); });
  }
  if (!form->Loaded() || platform_.runtime.Unwinding()) return;
  if (app_.globals().ExitRequested) {
    close_taken_ = true;
    exit_requested_here_ = !requested_before;
    return;
  }
  // The exit was kept: by the user's answer at the save prompt (which dropped the request), or by
  // what was closed here, whose request stands (the prompt is asked again at the next wait), or by
  // the screen itself. Without a user nobody can have answered; the program ends all the same.
  if (absent_)
    platform_.runtime.RunGuarded([this] { platform_.runtime.EndProgram(); });
  else if (!closed_unanswered_)
    DropRequest();
}

void SystemEnd::DropRequest() {
  close_wanted_ = false;
  by_signal_ = false;
  asked_again_ = false;
}

// Before each wait of the program: a close asked for while a box stood, or asked again after a
// write that stopped on an error dropped it.
bool SystemEnd::TakeRequests() {
  // Back in its wait with the request dropped, the program stays: the logout is cancelled.
  if (session_asked_ && !close_wanted_) {
    session_asked_ = false;
    session_.KeepRunning();
  }
  if (!close_wanted_) return false;
  if (close_taken_) {
    if (app_.globals().ExitRequested || app_.ExitInProgress) return false;
    close_taken_ = false;
  }
  if (!CanCloseNow()) return false;
  CloseTheWindow();
  return true;
}

std::optional<int> SystemEnd::AnswerUnread(const std::string& prompt, int style, const std::string& title) {
  NoteDownloadCompletion(prompt, style, title);
  DisplayGone();
  if (IsSavePrompt(style)) {
    if (!absent_ && !asked_again_) return std::nullopt;
    SayChangesNotSaved();
    return MsgAnswer::kNo;
  }
  const bool only_tells = AnswerDoingLeast(style) == MsgAnswer::kOk;
  if (!absent_ && !(by_signal_ && only_tells)) return std::nullopt;
  SayOnErrorOutput(UnreadBoxText(title, prompt));
  return AnswerDoingLeast(style);
}

// A user who answers the save prompt otherwise than No keeps the program (Cancel, or a save
// dialog then cancelled): the request is dropped. A saved file lets the exit go on by itself.
void SystemEnd::Answered(int style, int answer) {
  if (!IsSavePrompt(style)) return;
  if (save_prompts_closed_ > 0) {
    --save_prompts_closed_;
    return;
  }
  if (answer != MsgAnswer::kNo) DropRequest();
}

// The completion message comes once every setting is in the device; the next DOWNLOAD's start
// question, before its busy flags, starts afresh.
void SystemEnd::NoteDownloadCompletion(const std::string& prompt, int style, const std::string& title) {
  if (IsDownloadCompletion(prompt, style, title))
    download_completed_ = true;
  else if (!app_.globals().DownloadRunning)
    download_completed_ = false;
}

// Only the port can still bring the program an event; with it closed and nothing due, nothing can
// come at all, and the program ends.
void SystemEnd::WaitWithoutWindows(int ms) {
  if (platform_.port.WaitOutsideDispatch(ms)) return;
  if (ms < 0) platform_.runtime.EndProgram();
  ::poll(nullptr, 0, ms);
}

// The process ends under the program (exit called from a library) while it still runs: the least
// for the device, from the thread the program runs on.
void SystemEnd::AtExit() {
  SystemEnd* end = running;
  if (!end || end->finished_ || !qApp || QThread::currentThread() != qApp->thread()) return;
  // Said as the window's fate was: gone with the display (which a connection other than the one
  // watched may have met first, ending the process), or standing.
  const bool display_lost = end->display_.Lost();
  if (display_lost && !end->Windowless()) SayOnErrorOutput(DisplayLostText());
  end->RescueBeforeTheEnd(display_lost || end->Windowless() ? UnaskedBecause::kNoDisplay
                                                            : end->absent_.value_or(UnaskedBecause::kEndedUnderIt));
}

void SystemEnd::CompositorLost() {
  if (finished_) return;
  SayOnErrorOutput(DisplayLostText());
  RescueBeforeTheEnd(UnaskedBecause::kNoDisplay);
}

void SystemEnd::RescueBeforeTheEnd(UnaskedBecause unasked) {
  finished_ = true;
  close_wanted_ = false;
  GoWindowless();
  try {
    platform_.runtime.RethrowKeptException();
  } catch (...) {
    // What was unwinding cannot go on: the process is ending.
  }
  try {
    if (RescueDevice(app_, unasked, download_completed_)) guard_.Release();
  } catch (...) {
    // A failure here must not turn the end into an abort; the port is closed with the process.
  }
}

}  // namespace virdal
