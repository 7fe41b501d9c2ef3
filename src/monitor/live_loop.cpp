/*
 * Runs an adjustment loop inside the click that started it, while later clicks only change shared
 * state that the loop looks at between passes. That state is kept in the screen under the START
 * button's name: the running and stop marks and the waiting presses. Run takes the link and the
 * busy flag, calls Begin and Started, then repeats Pass, with queued presses applied first where
 * they are kept in order, until a stop, an exit request or a closed port, and finishes with End.
 */
#include "monitor/live_loop.h"

#include "common/application.h"
#include "files/busy_guard.h"
#include "files/transfer_state.h"
#include "monitor/lost_port.h"

namespace virdal {

namespace {

constexpr const char* kStartCaption = "START";
constexpr const char* kStopCaption = "STOP";

}  // namespace

LiveLoop::LiveLoop(ScreenState& screen, std::string start_button, Presses presses)
    : screen_(screen), start_button_(std::move(start_button)), presses_(presses) {}

// Indexing creates an idle entry on first use, whereas TakeLivePress looks one up without creating
// it.
ScreenState::LiveLoopState& LiveLoop::State() const { return screen_.LiveLoops[start_button_]; }

bool LiveLoop::Stopping() const { return State().stop || screen_.app().globals().ExitRequested; }

void LiveLoop::StartStop_Click(Cause cause) {
  const ScreenState::LiveLoopState& state = State();
  if (state.running && !state.stop) {
    Stop();
    return;
  }
  // A click while a stopped loop finishes its pass also lands here; the busy test keeps it from
  // nesting a second Run in the first.
  if (!RefusedWhileBusy(screen_.app(), cause)) Run();
}

void LiveLoop::Press(const std::string& press) {
  ScreenState::LiveLoopState& state = State();
  if (!state.running || state.stop) return;
  if (presses_ == Presses::kLastOnly) state.pending.clear();
  state.pending.push_back(press);
}

std::optional<std::string> LiveLoop::TakePress() { return TakeLivePress(screen_, start_button_); }

void LiveLoop::Run() {
  const SerialLink::OperationScope operation(screen_.app().link(), SerialLink::OperationKind::kLive);
  if (!operation.PortReady()) return;
  ScreenState::LiveLoopState& state = State();
  state = {};
  state.running = true;
  BeginTransfer(screen_);
  if (!Begin()) {
    ClearBusyFlags(screen_);
    state.running = false;
    return;
  }
  // A STOP pressed while the loop was starting has shown the stopped screen already.
  if (!Stopping()) {
    SetCaption(kStopCaption);
    ShowRunning(true);
  }
  Started();
  // Presses made while the start steps ran are dropped, so the first pass begins with none
  // waiting.
  state.pending.clear();
  for (;;) {
    // Presses still waiting cannot reach a device whose port has closed.
    if (LoopLostItsPort(screen_)) break;
    if (presses_ == Presses::kAllInOrder)
      while (!state.pending.empty()) {
        // Copied and removed before Apply runs, because new presses may join the queue while it
        // waits on the link.
        const std::string press = state.pending.front();
        state.pending.pop_front();
        Apply(press);
      }
    // Tested after the queue is emptied, so presses made before STOP are still applied.
    if (Stopping()) break;
    Pass();
  }
  End();
  // An exit request or a lost port ends the loop without a STOP click, so caption and buttons are
  // restored here.
  if (!state.stop) Stop();
  ClearBusyFlags(screen_);
  state = {};
}

void LiveLoop::Stop() {
  ScreenState::LiveLoopState& state = State();
  state.stop = true;
  // A press the loop would take only at its next pass is dropped; presses kept in order still run.
  if (presses_ == Presses::kLastOnly) state.pending.clear();
  SetCaption(kStartCaption);
  ShowRunning(false);
}

void LiveLoop::SetCaption(const char* caption) {
  if (auto* button = screen_.form().Find<CommandButton>(start_button_)) button->SetCaption(caption);
}

void WireLiveLoop(ScreenState& screen, std::shared_ptr<LiveLoop> loop, const std::string& start_button,
                  const std::string& step_row, std::span<const StepButton> steps) {
  auto* start = screen.form().Find<CommandButton>(start_button);
  if (!start) return;
  start->OnClick = [loop](Cause cause) { loop->StartStop_Click(cause); };
  WireStepButtons(screen, step_row, steps, [loop](const std::string& press) { loop->Press(press); });
}

std::optional<std::string> TakeLivePress(ScreenState& screen, const std::string& start_button) {
  auto found = screen.LiveLoops.find(start_button);
  if (found == screen.LiveLoops.end() || found->second.pending.empty()) return std::nullopt;
  std::string press = found->second.pending.back();
  found->second.pending.clear();
  return press;
}

}  // namespace virdal
