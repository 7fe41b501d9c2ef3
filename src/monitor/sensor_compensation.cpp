/*
 * Sends one-letter sub-commands to a single device item and shows the values of the reply in one
 * or two boxes. The five commands share one sequence, driven by a constant record that gives the
 * letter, the buttons to disable and the boxes to fill; the plain read-out uses only its last
 * step. Each handler holds a scope object that opens the device operation and keeps the screen
 * busy until the handler returns.
 */
#include "monitor/sensor_compensation.h"

#include <span>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/value_routines.h"
#include "files/busy_guard.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "monitor/adjustment_buttons.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr const char* kItem = "27";
constexpr int kRetries = 3;
constexpr long kSettleMs = 3000;
constexpr const char* kReadOut = "D";

// The buttons a command disables while it runs, in this order.
const std::vector<std::string> kLineButtons = {"cmdLineReset", "cmdLineSet", "cmdReadOutComp"};
const std::vector<std::string> kPositionButtons = {"cmdCalReset", "cmd0Per", "cmd100Per", "cmdReadOutComp"};

// The button list is held by reference, so it has to outlive the record; the lists above are
// defined first and live as long as the program.
struct CompensationCommand {
  const char* letter;
  const std::vector<std::string>& buttons;
  // The read-back fills txtCompY too.
  bool fills_second;
};
// The letter alone does not tell the commands apart: "Z" and "R" each serve both groups, which
// differ in their buttons and in whether the second box is filled.
const CompensationCommand kLineSet{"Z", kLineButtons, false};
const CompensationCommand kLineReset{"R", kLineButtons, false};
const CompensationCommand kZeroPosition{"Z", kPositionButtons, true};
const CompensationCommand kFullPosition{"S", kPositionButtons, true};
const CompensationCommand kCalibrationReset{"R", kPositionButtons, true};

// The pair's first value stays empty and the letter travels as the second.
std::string SendSubCommand(ScreenState& screen, const std::string& letter) {
  Application& app = screen.app();
  return PromptDialect(app.link(), app.device_item_names()).PromptWriteItemPairRetry(kRetries, kGroup, kItem, "", letter);
}

// Without fills_second, txtCompY keeps the text it had before.
void ShowValues(ScreenState& screen, const std::string& reply, bool fills_second) {
  screen.form().Get<TextBox>("txtCompX").SetText(FirstToken(reply));
  if (fills_second) screen.form().Get<TextBox>("txtCompY").SetText(SecondToken(reply));
}

// The busy state for the operation's run, so that a close waits for its end; none when the port
// cannot be opened, and the command then ends at once.
class BusyOperation {
 public:
  explicit BusyOperation(ScreenState& screen)
      : screen_(screen), operation_(screen.app().link(), SerialLink::OperationKind::kLive) {
    if (PortReady()) BeginTransfer(screen_);
  }
  // The flags are cleared only if the constructor set them, so a port that did not open leaves the
  // busy state untouched. This body runs before operation_ is destroyed, so the flags go off while
  // the operation is still open.
  ~BusyOperation() {
    if (PortReady()) ClearBusyFlags(screen_);
  }
  bool PortReady() const { return operation_.PortReady(); }
  // A copy would clear the busy flags a second time when it is destroyed.
  BusyOperation(const BusyOperation&) = delete;
  BusyOperation& operator=(const BusyOperation&) = delete;

 private:
  ScreenState& screen_;
  const SerialLink::OperationScope operation_;
};

void RunCommand(ScreenState& screen, const CompensationCommand& command) {
  const BusyOperation busy(screen);
  // Leaves before any button is disabled, so nothing has to be restored.
  if (!busy.PortReady()) return;
  EnableButtons(screen, command.buttons, false);
  // The reply is not looked at: the wait and the read-back follow even when the command got no
  // answer.
  SendSubCommand(screen, command.letter);
  screen.app().link().WaitFor(kSettleMs);
  ShowValues(screen, SendSubCommand(screen, kReadOut), command.fills_second);
  // Enables the whole list whatever state its buttons had before; the busy flags go off only
  // afterwards, when busy leaves scope.
  EnableButtons(screen, command.buttons, true);
}

}  // namespace

void cmdReadOutComp_Click(ScreenState& screen) {
  const BusyOperation busy(screen);
  if (busy.PortReady()) ShowValues(screen, SendSubCommand(screen, kReadOut), true);
}

void cmdLineSet_Click(ScreenState& screen) { RunCommand(screen, kLineSet); }
void cmdLineReset_Click(ScreenState& screen) { RunCommand(screen, kLineReset); }
void cmd0Per_Click(ScreenState& screen) { RunCommand(screen, kZeroPosition); }
void cmd100Per_Click(ScreenState& screen) { RunCommand(screen, kFullPosition); }
void cmdCalReset_Click(ScreenState& screen) { RunCommand(screen, kCalibrationReset); }

void WireSensorCompensation(ScreenState& screen) {
  const struct {
    const char* button;
    void (*handler)(ScreenState&);
  } buttons[] = {{"cmdReadOutComp", cmdReadOutComp_Click}, {"cmdLineSet", cmdLineSet_Click},
                 {"cmdLineReset", cmdLineReset_Click},     {"cmd0Per", cmd0Per_Click},
                 {"cmd100Per", cmd100Per_Click},           {"cmdCalReset", cmdCalReset_Click}};
  // The handler pointer is copied into the closure because the table is local to this function;
  // screen is captured by reference and must outlive the buttons' handlers. Buttons the form does
  // not have are skipped.
  for (const auto& entry : buttons)
    if (auto* control = screen.form().Find<CommandButton>(entry.button))
      control->OnClick = GuardedUserHandler(screen.app(), [&screen, handler = entry.handler] { handler(screen); });
}

}  // namespace virdal
