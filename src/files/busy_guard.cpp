/*
 * Decides whether an event may go on, from the busy flag and the link's counts of open operations
 * and transfers. The wrappers build on these checks and return handlers that test the state at
 * each click, not when they are wired.
 */
#include "files/busy_guard.h"

#include "common/application.h"
#include "files/definition_data.h"

namespace virdal {

bool DeviceOperationRunning(Application& app) {
  return app.globals().CommBusy || app.link().OpenOperations() > 0;
}

bool RefusedWhileBusy(Application& app, Cause cause, const std::function<void()>& put_back) {
  if (cause != Cause::User || !DeviceOperationRunning(app)) return false;
  // An empty std::function throws when called, so the optional callback is tested first.
  if (put_back) put_back();
  return true;
}

bool TransferRunning(Application& app) { return app.link().OpenTransfers() > 0; }

bool RefusedDuringTransfer(Application& app, Cause cause, const std::function<void()>& put_back) {
  if (cause != Cause::User || !TransferRunning(app)) return false;
  if (put_back) put_back();
  return true;
}

EventHandler GuardedUserHandler(Application& app, std::function<void()> handler, std::function<void()> put_back) {
  // The application is captured by reference and must outlive the handler; both callbacks are
  // moved in and owned by it.
  return [&app, handler = std::move(handler), put_back = std::move(put_back)](Cause cause) {
    if (!RefusedWhileBusy(app, cause, put_back)) handler();
  };
}

EventHandler RefusedWithoutDefinition(Application& app, const DefinitionData& definition,
                                      DefinitionNeededBy operation, EventHandler handler) {
  return [&app, &definition, operation, handler = std::move(handler)](Cause cause) {
    if (definition.NotRead && !DeviceOperationRunning(app)) {
      MsgDefinitionNotRead(app.messages(), *definition.NotRead, operation);
      return;
    }
    // The cause is passed on unchanged, so the handler's own guard can still tell a user's click
    // from the program's.
    handler(cause);
  };
}

}  // namespace virdal
