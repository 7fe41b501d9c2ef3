/*
 * Builds the names of the live adjustment buttons from a row prefix and a table of suffixes, and
 * uses them to switch or wire the buttons. A step added to a table is therefore named, switched
 * and wired with its row. Buttons are looked up with Find, so those a screen lacks are passed
 * over.
 */
#include "monitor/adjustment_buttons.h"

#include "files/screen_state.h"

namespace virdal {

namespace {

constexpr StepButton kThresholdSteps[] = {{"M1", "-1V", "-1"},        {"M01", "-0.1V", "-0.1"},
                                          {"M001", "-0.01V", "-0.01"}, {"P001", "+0.01V", "0.01"},
                                          {"P01", "+0.1V", "0.1"},    {"P1", "+1V", "1"}};
// RESET is an entry like the steps, so it is enabled, disabled and wired together with them.
constexpr StepButton kFineAdjustSteps[] = {{"M01", "-0.1%", "-0.1"},
                                           {"M001", "-0.01%", "-0.01"},
                                           {"P001", "+0.01%", "0.01"},
                                           {"P01", "+0.1%", "0.1"},
                                           {"Reset", "RESET", kResetPress}};
constexpr const char* kThresholdRow = "cmdThreshold";
constexpr const char* kFineAdjustRows[] = {"cmdOut1Zero", "cmdOut1Span", "cmdOut2Zero", "cmdOut2Span"};

// Row "cmdThreshold" and suffix "M01" give "cmdThresholdM01"; the names come in table order.
std::vector<std::string> ButtonsOf(const std::string& row, std::span<const StepButton> steps) {
  std::vector<std::string> names;
  for (const StepButton& step : steps) names.push_back(row + step.suffix);
  return names;
}

}  // namespace

std::span<const StepButton> ThresholdSteps() { return kThresholdSteps; }
std::span<const StepButton> FineAdjustSteps() { return kFineAdjustSteps; }

std::vector<std::string> ThresholdStepButtons() { return ButtonsOf(kThresholdRow, kThresholdSteps); }
std::vector<std::string> FineAdjustStepButtons(const std::string& row) { return ButtonsOf(row, kFineAdjustSteps); }

void EnableButtons(ScreenState& screen, const std::vector<std::string>& names, bool enabled) {
  for (const std::string& name : names)
    if (auto* button = screen.form().Find<CommandButton>(name)) button->SetEnabled(enabled);
}

// Each handler owns a copy of `press` and of its step text, so neither argument has to outlive the
// call, though whatever `press` refers to must. A click on "cmdThresholdM01" calls press("-0.1").
void WireStepButtons(ScreenState& screen, const std::string& row, std::span<const StepButton> steps,
                     const std::function<void(const std::string&)>& press) {
  for (const StepButton& step : steps)
    if (auto* button = screen.form().Find<CommandButton>(row + step.suffix))
      button->OnClick = [press, value = std::string(step.step)](Cause) { press(value); };
}

void EnableThresholdSteps(ScreenState& screen, bool enabled) { EnableButtons(screen, ThresholdStepButtons(), enabled); }

void EnableOutputZeroSteps(ScreenState& screen, bool enabled) {
  EnableButtons(screen, FineAdjustStepButtons("cmdOutZero"), enabled);
}

void EnableOutputSpanSteps(ScreenState& screen, bool enabled) {
  EnableButtons(screen, FineAdjustStepButtons("cmdOutSpan"), enabled);
}

void DisableFineAdjustButtons(ScreenState& screen) {
  for (const char* row : kFineAdjustRows) EnableButtons(screen, FineAdjustStepButtons(row), false);
}

}  // namespace virdal
