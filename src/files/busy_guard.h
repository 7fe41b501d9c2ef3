#pragma once

#include <functional>

#include "common/texts/program_file_messages.h"
#include "platform/controls.h"

namespace virdal {

class Application;
struct DefinitionData;

// The one busy guard of the user's commands. Buttons and tabs are disabled during a transfer, but
// the model list stays enabled, and some operations (adjustment loops, the cold-junction and Modbus
// writes) lock nothing; the guard keeps a user's click from starting a second operation or
// changing the screen's model, values or line settings in the middle of one.

// True while a device operation runs: a transfer's busy flag is set, or a handler holds an
// operation scope on the link.
bool DeviceOperationRunning(Application& app);

// The guard at the top of a user handler: true tells the handler to return at once. That is so
// when the user (not the program) caused the event while a device operation runs; `put_back`, when
// given, has then restored the selection the click changed (the model list's row, the option button
// chosen before). Nothing is shown. What an operation runs inside itself is never refused, since the program
// raises those events or calls the routines directly.
bool RefusedWhileBusy(Application& app, Cause cause, const std::function<void()>& put_back = {});

// A click handler guarded as above, for wiring a control's OnClick or OnChange.
EventHandler GuardedUserHandler(Application& app, std::function<void()> handler,
                                std::function<void()> put_back = {});

// The handler of a button that needs the model's definition, wrapped: while the definition of the
// screen's model could not be read, a click (whoever caused it) is refused with the message naming
// the file, titled by the operation, and `handler` does not run. While a device operation runs the
// click goes to `handler`, whose own guard decides (the STOP of a running loop must reach it). The
// screen before any model is chosen has read none and is not refused here.
EventHandler RefusedWithoutDefinition(Application& app, const DefinitionData& definition,
                                      DefinitionNeededBy operation, EventHandler handler);

// True while a transfer runs (UPLOAD, DOWNLOAD, the table READ OUT and WRITE IN ...): a device
// operation that may read or write the screen's tables, which the live operations (monitoring, output
// simulation, the adjustment loops) never do.
bool TransferRunning(Application& app);

// The guard of the table editors' user handlers: as RefusedWhileBusy, while a transfer runs.
bool RefusedDuringTransfer(Application& app, Cause cause, const std::function<void()>& put_back = {});

}  // namespace virdal
