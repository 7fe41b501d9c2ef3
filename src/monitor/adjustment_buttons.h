#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace virdal {

class ScreenState;

// The step buttons of the live adjustments: their names, design captions and the step each
// presses, and the switches that turn them on and off.

struct StepButton {
  const char* suffix;
  const char* caption;
  // The step in the adjustment's unit (volts, percent), or "Reset".
  const char* step;
};
inline constexpr const char* kResetPress = "Reset";

// The six buttons of the trigger threshold ("cmdThreshold" + suffix).
std::span<const StepButton> ThresholdSteps();
// The four steps and RESET of a zero or span row ("cmdOut1Zero" + suffix).
std::span<const StepButton> FineAdjustSteps();

std::vector<std::string> ThresholdStepButtons();
std::vector<std::string> FineAdjustStepButtons(const std::string& row);

// Enabled or not: the six threshold steps; the steps and RESET of the compact output's zero or
// span trim; all 20 of the micro screen's fine adjustment. Missing buttons are skipped.
void EnableThresholdSteps(ScreenState& screen, bool enabled);
void EnableOutputZeroSteps(ScreenState& screen, bool enabled);
void EnableOutputSpanSteps(ScreenState& screen, bool enabled);
void DisableFineAdjustButtons(ScreenState& screen);

// Each step button of the row the screen has leaves its step (or RESET) with `press`.
void WireStepButtons(ScreenState& screen, const std::string& row, std::span<const StepButton> steps,
                     const std::function<void(const std::string&)>& press);

// Enables or disables the named buttons the screen has.
void EnableButtons(ScreenState& screen, const std::vector<std::string>& names, bool enabled);

}  // namespace virdal
