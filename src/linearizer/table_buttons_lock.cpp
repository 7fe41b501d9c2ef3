/*
 * Marks a table run as busy and disables its buttons on construction, and undoes both on
 * destruction, so every way out of the run, early returns included, ends alike.
 */
#include "linearizer/table_buttons_lock.h"

#include "common/application.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr const char* kTableButtons[] = {"cmdReadOutTable", "cmdWriteInTable", "cmd_csvFileOpen", "cmd_csvFileSave"};

void EnableTableButtons(ScreenState& screen, bool enabled) {
  for (const char* name : kTableButtons)
    if (auto* button = screen.form().Find<CommandButton>(name)) button->SetEnabled(enabled);
}

}  // namespace

// The initialisers copy both flags before the body overwrites them; otherwise a run inside UPLOAD
// would end with CommBusy cleared too early.
TableButtonsLock::TableButtonsLock(ScreenState& screen, bool writing)
    : screen_(screen),
      found_busy_(screen.app().globals().CommBusy),
      found_writing_(screen.app().globals().DownloadRunning) {
  AppGlobals& globals = screen_.app().globals();
  globals.CommBusy = true;
  globals.DownloadRunning = writing;
  EnableTableButtons(screen_, false);
}

TableButtonsLock::~TableButtonsLock() {
  EnableTableButtons(screen_, true);
  AppGlobals& globals = screen_.app().globals();
  globals.CommBusy = found_busy_;
  globals.DownloadRunning = found_writing_;
}

}  // namespace virdal
