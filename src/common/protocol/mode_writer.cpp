#include "common/protocol/mode_writer.h"

#include <string>

#include "common/application.h"
#include "common/texts/messages.h"

namespace virdal {

ModeWriter::ModeWriter(Application& app, ScreenId screen)
    : link_(app.link()),
      globals_(app.globals()),
      messages_(app.messages()),
      dialect_(app.link(), app.globals(), app.device_item_names(), screen) {}

bool ModeWriter::EnterProgrammingMode() {
  globals_.MonitorModeOwed = true;
  return WriteMode("1", dialect_.profile().programming_mode_wait_ms, MsgProgrammingModeFailed);
}

bool ModeWriter::EnterMonitorMode() {
  const bool entered = WriteMode("0", 0, MsgMonitorModeFailed);
  globals_.MonitorModeOwed = !entered;
  return entered;
}

bool ModeWriter::EnterMonitorModeAfterFailure() {
  link_.DropLateReplies();
  return EnterMonitorMode();
}

void ModeWriter::EnterIoCheckMode() { WriteMode("A", 0, MsgModeChangeFailed); }

bool ModeWriter::WriteMode(std::string_view value, int wait_ms, void (*failure_message)(MessageBoxHost&)) {
  const ProtocolProfile& profile = dialect_.profile();
  const std::string echo = dialect_.WriteItemRetry(profile.mode_retries, std::string(profile.mode_group),
                                                   std::string(profile.mode_item), std::string(value));
  if (wait_ms > 0) link_.WaitFor(wait_ms);
  if (!echo.empty()) return true;
  failure_message(messages_);
  return false;
}

}  // namespace virdal
