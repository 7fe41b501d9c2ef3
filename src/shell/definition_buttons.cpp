#include "shell/definition_buttons.h"

#include "common/texts/program_file_messages.h"
#include "files/busy_guard.h"
#include "shell/config_screen.h"

namespace virdal {

namespace {

using Needs = DefinitionNeededBy;

struct ButtonNeedingDefinition {
  const char* name;
  // The operation whose title the refusal takes.
  Needs operation;
};

// The step buttons of the live adjustments are not here: they only leave a press for a running loop.
constexpr ButtonNeedingDefinition kButtons[] = {
    {"cmdUpload", Needs::kUpload},
    {"cmdDownload", Needs::kDownload},
    {"cmdCheck", Needs::kCheck},
    // The I/O check tab: monitoring and the release of a simulated output.
    {"cmdMonitorON", Needs::kIoCheck},
    {"cmdStatusMonOFF", Needs::kIoCheck},
    // Set values that are checked against their ranges before they are sent.
    {"cmdSet", Needs::kCheck},
    {"cmdSet2", Needs::kCheck},
    {"cmdSet3", Needs::kCheck},
    {"cmdThresholdStart", Needs::kCheck},
    // The output trims and the micro screen's fine adjustments.
    {"cmdOutZeroStart", Needs::kZeroFineAdjust},
    {"cmdOut1ZeroStart", Needs::kZeroFineAdjust},
    {"cmdOut2ZeroStart", Needs::kZeroFineAdjust},
    {"cmdOutSpanStart", Needs::kSpanFineAdjust},
    {"cmdOut1SpanStart", Needs::kSpanFineAdjust},
    {"cmdOut2SpanStart", Needs::kSpanFineAdjust},
    // Commands whose only messages are the link's: zero/span capture and sensor compensation.
    {"Command_I12", Needs::kCommunication},
    {"Command_I13", Needs::kCommunication},
    {"cmdReadOutComp", Needs::kCommunication},
    {"cmdLineSet", Needs::kCommunication},
    {"cmdLineReset", Needs::kCommunication},
    {"cmd0Per", Needs::kCommunication},
    {"cmd100Per", Needs::kCommunication},
    {"cmdCalReset", Needs::kCommunication},
    // The cold junction's entry (whose frame then writes) and its writes.
    {"cmdChangeCJM", Needs::kCjm},
    {"cmdWriteInCJM", Needs::kCjm},
    {"cmdDefaultCJM", Needs::kCjm},
    {"cmdReadOutModbus", Needs::kModbus},
    {"cmdWriteInModbus", Needs::kModbus},
    {"cmdResetModbus", Needs::kModbus},
    // The table tab's and the linearizer table's READ OUT and WRITE IN.
    {"cmdReadOutTable", Needs::kTable},
    {"cmdWriteInTable", Needs::kTable},
};

}  // namespace

void GuardButtonsNeedingDefinition(ConfigScreen& screen) {
  for (const ButtonNeedingDefinition& entry : kButtons) {
    auto* button = screen.Find<CommandButton>(entry.name);
    if (!button || !button->OnClick) continue;
    button->OnClick =
        RefusedWithoutDefinition(screen.app(), screen.Definition, entry.operation, std::move(button->OnClick));
  }
}

}  // namespace virdal
