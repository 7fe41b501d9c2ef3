#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/app_globals.h"
#include "platform/runtime.h"
#include "platform/serial_port.h"

namespace virdal {

// The one serial link of the program: the port, the reply time-out and wait timers, the
// transceiver through which every command goes, and the cooperative wait with its exit rule.
//
// Rules kept beyond the letter of the protocol:
// - one exchange at a time: an exchange requested while another runs fails at once with "";
// - a command carrying CR or LF before its final CR is refused (it would become two commands);
// - characters already waiting when a command is sent are discarded, so a late reply to a timed-out
//   attempt never becomes the reply to the retry;
// - a reply that the dialect finds to belong to another command (the device answers in order, so a
//   reply given up at its time-out that still comes puts every later reply one command behind)
//   puts the line out of step: the next command goes only once the line has been quiet for a whole
//   reply time-out, so that no reply the device still owes can answer it. An exchange whose reply
//   fits its command pays nothing for this;
// - a reply of more than one line is another command's reply joined to the answer (two lines
//   taken in one look at the port, as the polling pause allows): the exchange fails and the line is
//   out of step;
// - characters arriving between exchanges are dropped: drained as they come, or, inside a device
//   operation, where the port keeps reading whole replies, as a line ends and when the next command
//   is sent. A line that comes when no command waits for it tells that the device has said more than
//   it was asked, so the line is out of step as well;
// - a port that closes itself (its device gone: hang-up, end of file, a pulled adapter) ends the
//   exchange at once with "", and line events never hold an exchange past its time-out;
// - a device operation begins on an open port: the operation's outermost scope opens again a port
//   that closed itself since (an adapter plugged back), whichever button starts the operation. An
//   operation that lost its port keeps it closed to its end: what answers after a replug may be
//   another device, and the operation's steps went on without it;
// - a wait never ends the program: an exit requested during a device operation (an OperationScope
//   is open) is honoured when the outermost scope closes, after that operation's last step.
class SerialLink {
 public:
  static constexpr int kReplyTimeoutMs = 3000;
  static constexpr int kLineEventGraceMs = 500;
  static constexpr int kPollPauseMs = 500;
  // How long the line must stay silent before late replies count as all dropped.
  static constexpr int kQuietLineMs = 500;
  // The longest wait for a quiet line before a command: a line that never falls quiet is used anyway.
  static constexpr int kQuietLineLimitMs = 2 * kReplyTimeoutMs;

  SerialLink(Runtime& runtime, SerialPort& port, AppGlobals& globals);

  SerialPort& port() { return port_; }

  // One exchange: sends the command (complete with its final CR) and returns the reply without its
  // final CR; "" on time-out or failure. The reply is also left in `reply`.
  std::string TransactCommand(const std::string& command, std::string& reply);
  std::string TransactCommand(const std::string& command);

  // Before the monitor-mode write that ends a failed transfer: drops whatever the device still sends
  // for commands whose replies were given up, until the line has been quiet for kQuietLineMs (at most
  // kReplyTimeoutMs), so that a late echo cannot answer the next command. The ordinary exchange
  // never waits for this.
  void DropLateReplies();

  // The dialects call this for a reply that cannot be the answer to its command (another command's
  // reply, come late): the line counts as out of step until the next command has waited for it.
  void NoteReplyOutOfStep();
  // Whether the next command waits for a quiet line first.
  bool OutOfStep() const { return out_of_step_; }
  // The reply of the exchange before the last one ("" for a failed one): an answer that repeats it
  // may be that answer sent twice.
  const std::string& PreviousReply() const { return previous_reply_; }
  // For a reply the dialect doubts (it could be another command's answer, come in its place): listens
  // until the last exchange's reply time-out would have ended. The device answers in order, so when
  // the reply was not the answer, the answer still comes meanwhile: then the line is out of step and
  // the result false. True when nothing came. Only such replies pay this wait.
  bool NothingMoreComes();
  // For a doubted reply to a command that must not be sent twice (a relative step): the line that
  // comes after it until the last exchange's reply time-out would have ended, which then is that
  // exchange's reply, since the device answers in order. "" when nothing came; also when what came
  // was not one whole line, and the line is then out of step.
  std::string ReplyThatFollows();

  // Opens the port again at its settings when it is closed (its device went away, or a COM choice
  // failed); false when it still cannot be opened.
  bool ReopenIfClosed();
  // Whether the running device operation has its port: its outermost scope found the port open or
  // opened it again. When not, the user has been told (TellPortNotOpened) and the operation sends
  // nothing.
  bool PortReady() const { return port_ready_; }
  // Tells the user that the port could not be opened; the application gives the catalogue's message.
  std::function<void()> TellPortNotOpened;

  // Waits 500 ms when the frequency screen's current definition calls for slow polling.
  void PausePolling();
  // Cooperative wait: user, timer and port events run meanwhile.
  void WaitFor(long milliseconds);
  // How long the program has spent in WaitFor so far, by the runtime's clock (the benchmark shows it).
  std::int64_t WaitedMs() const { return waited_ms_; }

  void IntervalTimerOn(int milliseconds);
  void IntervalTimerOff();
  bool IntervalTimerCheck() const { return timeout_expired_; }

  // Event handlers of the port and the two timers.
  void ComPort_OnComm();
  void IntervalTimer_Timer();
  void WaitForTimer_Timer();

  // The body of the COM option buttons: reopens the port on COM1 to COM4, ignoring every failure.
  void ReopenOnPort(int port_number);

  // Where the frequency screen's current definition name is read (empty until a model is chosen
  // there); the shell supplies it.
  std::function<std::string()> SlowPollingDefinitionName;
  // Runs just before a recorded exit ends the program (the shell's unsaved-changes prompt); false
  // keeps the program running and drops the request.
  std::function<bool()> BeforeDeferredExit;

  // What a device operation may touch besides the device: a transfer (the default) may read or
  // write the screen's configuration and tables; a live operation (monitoring, output simulation,
  // the adjustment loops) only shows and sets values of the running device.
  enum class OperationKind { kTransfer, kLive };

  bool ExchangeRunning() const { return in_exchange_; }
  int OpenOperations() const { return operation_depth_; }
  int OpenTransfers() const { return operation_depth_ - live_depth_; }

  // Marks a device operation (a transfer, a monitor or adjustment loop, a table, cold-junction or
  // Modbus command, the wait dialog). A user handler holds one from its first BeginTransfer,
  // BeginDownload or exchange to its last step. Scopes nest; an exit requested inside them (still
  // set when the outermost one closes) ends the program there, after BeforeDeferredExit.
  // The outermost scope opens a closed port again first; when it cannot, it tells the user, and the
  // handler ends at once (PortReady false) before it locks, sends or shows anything else; UPLOAD and
  // DOWNLOAD end at their communication test, which then adds no word of its own.
  class OperationScope {
   public:
    explicit OperationScope(SerialLink& link, OperationKind kind = OperationKind::kTransfer);
    ~OperationScope() noexcept(false);
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

    bool PortReady() const { return link_.PortReady(); }

   private:
    SerialLink& link_;
    OperationKind kind_;
    int uncaught_on_entry_;
  };

 private:
  class ExchangeHold;

  std::string RunExchange(const std::string& command);
  // Drops what arrives until the line has been quiet for `quiet_ms` since `quiet_from` (an arrival
  // starts the count again), or `limit_ms` have passed.
  void DropUntilQuiet(std::int64_t quiet_from, int quiet_ms, int limit_ms);
  // Reads the port byte by byte and waits until something arrives (true) or the time `until` comes,
  // or the port closes (false).
  bool ArrivalBefore(std::int64_t until);
  bool SendableCommand(const std::string& command) const;
  static std::string StripFinalCrs(std::string reply);
  void EndProgramForExit();
  void OpenOperation(OperationKind kind);
  void CloseOperation(OperationKind kind, bool unwinding);
  void ShortenReplyWait();

  Runtime& runtime_;
  SerialPort& port_;
  AppGlobals& globals_;
  Timer interval_timer_;
  Timer wait_for_timer_;
  bool wait_done_ = false;
  std::int64_t waited_ms_ = 0;
  bool timeout_expired_ = false;
  std::int64_t reply_deadline_ = 0;
  bool in_exchange_ = false;
  bool out_of_step_ = false;
  // Since when the line has been quiet, counted from the reply that put it out of step.
  std::int64_t quiet_since_ = 0;
  std::string last_reply_;
  std::string previous_reply_;
  // When the last exchange's reply time-out ends, counted from its command.
  std::int64_t last_reply_due_ = 0;
  int operation_depth_ = 0;
  int live_depth_ = 0;
  bool port_ready_ = true;
};

}  // namespace virdal
