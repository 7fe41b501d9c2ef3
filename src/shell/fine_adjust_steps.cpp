/*
 * Switches the step buttons of one adjustment row together, finding them on the form by name.
 */
#include "shell/fine_adjust_steps.h"

#include <string>

#include "platform/controls.h"
#include "shell/screens/adjustment_blocks.h"

namespace virdal {

namespace {

void EnableStepButtons(Form& screen, const std::string& row, bool flag) {
  // A name the screen lacks is skipped, and the remaining buttons are still switched.
  for (const std::string& name : FineAdjustStepButtons(row))
    if (auto* button = screen.Find<CommandButton>(name)) button->SetEnabled(flag);
}

}  // namespace

void EnableOutputZeroSteps(Form& screen, bool flag) { EnableStepButtons(screen, "cmdOutZero", flag); }

void EnableOutputSpanSteps(Form& screen, bool flag) { EnableStepButtons(screen, "cmdOutSpan", flag); }

}  // namespace virdal
