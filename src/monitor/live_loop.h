#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "files/screen_state.h"
#include "monitor/adjustment_buttons.h"
#include "platform/controls.h"

namespace virdal {

// A START/STOP loop of the live adjustments (trigger threshold, output trim, fine zero and span):
// START runs the loop inside its click, re-reading the device pass after pass; the group's step
// buttons only leave presses that the loop takes up at fixed points; STOP (the same button) asks
// the loop to end after its pass.
//
// START is one live device operation: it takes the busy flag (so a START or any other operation
// clicked meanwhile is refused, also while a stopped loop finishes its pass) and keeps it until its
// end steps have run; a failed mode write at START shows its message once and leaves the group idle.
// A close of the window is taken as STOP; it is honoured once the loop has ended.
class LiveLoop {
 public:
  // How presses wait for the loop: only the last one, or every one in the order pressed.
  enum class Presses { kLastOnly, kAllInOrder };

  LiveLoop(ScreenState& screen, std::string start_button, Presses presses);
  virtual ~LiveLoop() = default;
  LiveLoop(const LiveLoop&) = delete;
  LiveLoop& operator=(const LiveLoop&) = delete;

  // The START/STOP button.
  void StartStop_Click(Cause cause);
  // A step button ("0.1", "-1" ...) or RESET (kResetPress) of the group; nothing while it is idle.
  void Press(const std::string& press);

 protected:
  ScreenState& screen() const { return screen_; }
  // The device ready for the loop (its mode); false when it refused (its message shown).
  virtual bool Begin() = 0;
  // Running (the caption "STOP" shown) or idle again: the group's buttons and what it locks.
  virtual void ShowRunning(bool running) = 0;
  // What the loop does once before its first pass.
  virtual void Started() {}
  virtual void Pass() = 0;
  // A loop that takes every press in order applies each before its next pass; one that takes only the
  // last press takes it itself (TakePress) where its pass needs it.
  virtual void Apply(const std::string& /*press*/) {}
  // The end steps after the last pass.
  virtual void End() {}
  // The press waiting for a loop that takes only the last one.
  std::optional<std::string> TakePress();

 private:
  ScreenState::LiveLoopState& State() const;
  bool Stopping() const;
  void Run();
  void Stop();
  void SetCaption(const char* caption);

  ScreenState& screen_;
  std::string start_button_;
  Presses presses_;
};

// Wires a loop to its START/STOP button and to the step buttons of its row (row + suffix) the
// screen has; the loop lives as long as the buttons' handlers.
void WireLiveLoop(ScreenState& screen, std::shared_ptr<LiveLoop> loop, const std::string& start_button,
                  const std::string& step_row, std::span<const StepButton> steps);

// The pending step of the screen's live loop with that START button, taken (nothing when none).
std::optional<std::string> TakeLivePress(ScreenState& screen, const std::string& start_button);

}  // namespace virdal
