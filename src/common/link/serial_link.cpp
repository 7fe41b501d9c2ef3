#include "common/link/serial_link.h"

#include <algorithm>
#include <utility>

#include "common/text/cp932.h"

namespace virdal {

namespace {

constexpr char kCr = '\r';

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Characters of a line, not only the line ends that close one (the second CR of a reply ending in
// two, come apart).
bool HoldsLineText(const std::string& chunk) { return chunk.find_first_not_of("\r\n") != std::string::npos; }

}  // namespace

SerialLink::SerialLink(Runtime& runtime, SerialPort& port, AppGlobals& globals)
    : runtime_(runtime), port_(port), globals_(globals), interval_timer_(runtime), wait_for_timer_(runtime) {
  interval_timer_.OnTimer = [this] { IntervalTimer_Timer(); };
  wait_for_timer_.OnTimer = [this] { WaitForTimer_Timer(); };
  port_.OnComm = [this] { ComPort_OnComm(); };
}

std::string SerialLink::TransactCommand(const std::string& command) {
  std::string reply;
  return TransactCommand(command, reply);
}

// Holds the link for one exchange (or a drop of late replies) and gives the port back as between
// exchanges however it ends: timer stopped, a receive event for every arrival. Inside a device
// operation the port goes on reading whole replies, so that its many exchanges do not switch the
// terminal twice each: a late reply still raises its event when its line ends, and bytes that no
// line end completed are discarded when the next command goes out. Outside one, every byte is
// handed over as it comes.
class SerialLink::ExchangeHold {
 public:
  explicit ExchangeHold(SerialLink& link) : link_(link) { link_.in_exchange_ = true; }
  ~ExchangeHold() {
    link_.in_exchange_ = false;
    link_.IntervalTimerOff();
    if (link_.operation_depth_ == 0) link_.port_.SetLineEnd(std::nullopt);
    link_.port_.SetRThreshold(1);
  }
  ExchangeHold(const ExchangeHold&) = delete;
  ExchangeHold& operator=(const ExchangeHold&) = delete;

 private:
  SerialLink& link_;
};

std::string SerialLink::TransactCommand(const std::string& command, std::string& reply) {
  reply.clear();
  if (in_exchange_ || !SendableCommand(command)) return reply;
  const ExchangeHold hold(*this);
  if (out_of_step_) {
    DropUntilQuiet(quiet_since_, kReplyTimeoutMs, kQuietLineLimitMs);
    out_of_step_ = false;
  }
  last_reply_due_ = runtime_.Now() + kReplyTimeoutMs;
  reply = RunExchange(command);
  if (reply.find(kCr) != std::string::npos) {
    NoteReplyOutOfStep();
    reply.clear();
  }
  previous_reply_ = std::exchange(last_reply_, reply);
  return reply;
}

void SerialLink::DropLateReplies() {
  if (in_exchange_) return;
  const ExchangeHold hold(*this);
  DropUntilQuiet(runtime_.Now(), kQuietLineMs, kReplyTimeoutMs);
}

void SerialLink::NoteReplyOutOfStep() {
  out_of_step_ = true;
  quiet_since_ = runtime_.Now();
}

bool SerialLink::NothingMoreComes() {
  if (in_exchange_) return false;
  const ExchangeHold hold(*this);
  if (!ArrivalBefore(last_reply_due_)) return true;
  std::string dropped;
  port_.Input(dropped);
  NoteReplyOutOfStep();
  return false;
}

std::string SerialLink::ReplyThatFollows() {
  if (in_exchange_) return "";
  const ExchangeHold hold(*this);
  std::string received;
  while (received.find(kCr) == std::string::npos && ArrivalBefore(last_reply_due_)) {
    std::string chunk;
    port_.Input(chunk);
    received += chunk;
    // Line ends before any text close the doubted reply (a second CR come apart).
    received.erase(0, received.find_first_not_of("\r\n"));
  }
  if (received.empty()) return "";
  const bool whole_line = received.back() == kCr;
  const std::string reply = StripFinalCrs(std::move(received));
  if (!whole_line || reply.find(kCr) != std::string::npos) {
    NoteReplyOutOfStep();
    return "";
  }
  last_reply_ = Cp932ToUtf8(reply);
  return last_reply_;
}

void SerialLink::DropUntilQuiet(std::int64_t quiet_from, int quiet_ms, int limit_ms) {
  const std::int64_t give_up = runtime_.Now() + limit_ms;
  for (;;) {
    if (!ArrivalBefore(std::min(quiet_from + quiet_ms, give_up))) return;
    std::string dropped;
    port_.Input(dropped);
    quiet_from = runtime_.Now();
  }
}

bool SerialLink::ArrivalBefore(std::int64_t until) {
  if (!port_.PortOpen()) return false;
  port_.SetRThreshold(0);
  // Every byte counts, also one that no line end follows.
  port_.SetLineEnd(std::nullopt);
  if (port_.InBufferCount() > 0) return true;
  if (runtime_.Now() >= until) return false;
  IntervalTimerOn(static_cast<int>(until - runtime_.Now()));
  while (!IntervalTimerCheck() && port_.PortOpen() && port_.InBufferCount() == 0) runtime_.DoEvents();
  return port_.PortOpen() && port_.InBufferCount() > 0;
}

bool SerialLink::ReopenIfClosed() { return port_.PortOpen() || port_.SetPortOpen(true); }

bool SerialLink::SendableCommand(const std::string& command) const {
  if (command.empty() || command.back() != kCr) return false;
  return command.find_first_of("\r\n") == command.size() - 1;
}

std::string SerialLink::RunExchange(const std::string& command) {
  port_.SetRThreshold(0);
  IntervalTimerOn(kReplyTimeoutMs);
  // The reply is read whole: the port need not wake the program for each of its characters.
  port_.SetLineEnd(kCr);
  if (!port_.DiscardInput()) return "";
  if (!port_.Output(Utf8ToCp932(command))) return "";
  std::string received;
  for (;;) {
    runtime_.DoEvents();
    // A port that closed itself has lost its device (a pulled cable or adapter): no reply can come.
    if (!port_.PortOpen()) return "";
    PausePolling();
    if (port_.InBufferCount() > 0) {
      std::string chunk;
      if (!port_.Input(chunk)) return "";
      received += chunk;
      if (!chunk.empty() && chunk.back() == kCr) break;
    }
    if (IntervalTimerCheck()) return "";
  }
  return Cp932ToUtf8(StripFinalCrs(std::move(received)));
}

std::string SerialLink::StripFinalCrs(std::string reply) {
  if (!reply.empty()) reply.pop_back();
  if (!reply.empty() && reply.back() == kCr) reply.pop_back();
  return reply;
}

void SerialLink::PausePolling() {
  const std::string name = SlowPollingDefinitionName ? SlowPollingDefinitionName() : std::string();
  if (EndsWith(name, "D.def") || name == "QEKD.def" || name == "QDZG.def") WaitFor(kPollPauseMs);
}

void SerialLink::WaitFor(long milliseconds) {
  const std::int64_t started = runtime_.Now();
  wait_done_ = false;
  wait_for_timer_.SetInterval(static_cast<int>(milliseconds));
  wait_for_timer_.SetEnabled(true);
  while (!wait_done_) runtime_.DoEvents();
  wait_for_timer_.SetEnabled(false);
  waited_ms_ += runtime_.Now() - started;
}

void SerialLink::EndProgramForExit() {
  if (BeforeDeferredExit && !BeforeDeferredExit()) {
    globals_.ExitRequested = false;
    return;
  }
  globals_.CommBusy = false;
  globals_.DownloadRunning = false;
  if (port_.PortOpen()) port_.SetPortOpen(false);
  runtime_.EndProgram();
}

void SerialLink::IntervalTimerOn(int milliseconds) {
  timeout_expired_ = false;
  reply_deadline_ = runtime_.Now() + milliseconds;
  interval_timer_.SetInterval(milliseconds);
  interval_timer_.SetEnabled(true);
}

void SerialLink::IntervalTimerOff() { interval_timer_.SetEnabled(false); }

void SerialLink::ComPort_OnComm() {
  if (in_exchange_) {
    ShortenReplyWait();
    return;
  }
  IntervalTimerOff();
  if (port_.CommEvent() == SerialPort::kEventReceive) {
    std::string chunk;
    port_.Input(chunk);
    // No command waits for this: a reply given up, an answer sent twice or a stray line. The next
    // command waits for a quiet line first.
    if (HoldsLineText(chunk)) NoteReplyOutOfStep();
    if (!chunk.empty() && chunk.back() == kCr) return;
  }
  // Characters between exchanges are dropped; the short time-out still runs as before.
  IntervalTimerOn(kLineEventGraceMs);
}

// A line event during an exchange leaves it at most the short time-out from now, but never later
// than its own deadline: a line that raises events without end cannot hold an exchange open.
void SerialLink::ShortenReplyWait() {
  if (timeout_expired_ || runtime_.Now() + kLineEventGraceMs >= reply_deadline_) return;
  IntervalTimerOn(kLineEventGraceMs);
}

void SerialLink::IntervalTimer_Timer() { timeout_expired_ = true; }

void SerialLink::WaitForTimer_Timer() { wait_done_ = true; }

void SerialLink::ReopenOnPort(int port_number) {
  if (port_.PortOpen()) port_.SetPortOpen(false);
  port_.SetCommPort(port_number);
  port_.SetPortOpen(true);
}

SerialLink::OperationScope::OperationScope(SerialLink& link, OperationKind kind)
    : link_(link), kind_(kind), uncaught_on_entry_(std::uncaught_exceptions()) {
  link_.OpenOperation(kind_);
}

SerialLink::OperationScope::~OperationScope() noexcept(false) {
  link_.CloseOperation(kind_, std::uncaught_exceptions() > uncaught_on_entry_);
}

// The operation counts as running while the user is told about its port, so that no other starts
// meanwhile; a box that ends the program takes the count back with it.
void SerialLink::OpenOperation(OperationKind kind) {
  ++operation_depth_;
  if (kind == OperationKind::kLive) ++live_depth_;
  if (operation_depth_ > 1) return;
  port_ready_ = ReopenIfClosed();
  if (port_ready_ || !TellPortNotOpened) return;
  try {
    TellPortNotOpened();
  } catch (...) {
    --operation_depth_;
    if (kind == OperationKind::kLive) --live_depth_;
    throw;
  }
}

void SerialLink::CloseOperation(OperationKind kind, bool unwinding) {
  --operation_depth_;
  if (kind == OperationKind::kLive) --live_depth_;
  if (operation_depth_ == 0 && !in_exchange_) port_.SetLineEnd(std::nullopt);
  if (operation_depth_ > 0 || unwinding || !globals_.ExitRequested) return;
  EndProgramForExit();
}

}  // namespace virdal
