/*
 * Switches the device's mode by writing one mode item, taking any non-empty echo as success.
 * ModeWriter keeps a shared record of whether monitor mode is still owed, and clears it only when
 * the write of "0" was echoed. WriteMonitorModeAnew makes the same write over a temporary link
 * with its own globals, so it leaves that record alone and shows no message.
 */
#include "common/protocol/mode_writer.h"

#include <string>

#include "common/application.h"
#include "common/texts/messages.h"

namespace virdal {

namespace {

// The mode item written in the screen's dialect with its retries; the echo, "" for none.
std::string WriteModeItem(ScreenDialect& dialect, std::string_view value) {
  const ProtocolProfile& profile = dialect.profile();
  return dialect.WriteItemRetry(profile.mode_retries, std::string(profile.mode_group), std::string(profile.mode_item),
                                std::string(value));
}

}  // namespace

ModeWriter::ModeWriter(Application& app, ScreenId screen)
    : app_(app),
      screen_(screen),
      link_(app.link()),
      globals_(app.globals()),
      messages_(app.messages()),
      dialect_(app.link(), app.globals(), app.device_item_names(), screen) {}

bool ModeWriter::EnterProgrammingMode() {
  // Recorded before the write, because a device whose echo got lost may have changed mode all the
  // same.
  Owe(true);
  return WriteMode("1", dialect_.profile().programming_mode_wait_ms, MsgProgrammingModeFailed);
}

bool ModeWriter::EnterMonitorMode() {
  const bool entered = WriteMode("0", 0, MsgMonitorModeFailed);
  Owe(!entered);
  return entered;
}

bool ModeWriter::EnterMonitorModeAfterFailure() {
  link_.DropLateReplies();
  return EnterMonitorMode();
}

void ModeWriter::EnterIoCheckMode() {
  Owe(true);
  WriteMode("A", 0, MsgModeChangeFailed);
}

bool ModeWriter::WriteMode(std::string_view value, int wait_ms, void (*failure_message)(MessageBoxHost&)) {
  const std::string echo = WriteModeItem(dialect_, value);
  // The wait runs even without an echo, and before the failure message.
  if (wait_ms > 0) link_.WaitFor(wait_ms);
  if (!echo.empty()) return true;
  failure_message(messages_);
  return false;
}

void ModeWriter::Owe(bool owed) {
  globals_.MonitorModeOwed = owed;
  app_.DeviceStateChanged(screen_);
}

namespace {

ModeWrite WriteMonitorMode(SerialLink& link, AppGlobals& globals, const DeviceItemNames& names, ScreenId screen) {
  if (!link.ReopenIfClosed()) return ModeWrite::kPortNotOpened;
  ScreenDialect dialect(link, globals, names, screen);
  if (!WriteModeItem(dialect, "0").empty()) return ModeWrite::kWritten;
  // A missing echo may also mean that the port closed during the exchange; trying to open it again
  // tells the two cases apart.
  return link.ReopenIfClosed() ? ModeWrite::kUnanswered : ModeWrite::kPortNotOpened;
}

}  // namespace

ModeWrite WriteMonitorModeAnew(Runtime& runtime, SerialPort& port, const DeviceItemNames& names, ScreenId screen) {
  AppGlobals globals;
  ModeWrite outcome = ModeWrite::kPortNotOpened;
  {
    SerialLink link(runtime, port, globals);
    outcome = WriteMonitorMode(link, globals, names, screen);
  }
  // The link's constructor put a handler capturing itself into OnComm. The link is destroyed by
  // now, so a later port event would call into a dead object.
  port.OnComm = nullptr;
  return outcome;
}

}  // namespace virdal
