/*
 * Attaches the open and save handlers to the CSV buttons a form has. A missing button is passed
 * over. The handlers hold the screen by reference, so it must outlive every click on them.
 */
#include "table_files/csv_buttons.h"

#include "files/busy_guard.h"
#include "table_files/csv_export.h"
#include "table_files/csv_import.h"
#include "table_files/csv_profile.h"

namespace virdal {

void WireTableFileButtons(ScreenState& screen) {
  Application& app = screen.app();
  if (auto* open = screen.form().Find<CommandButton>("cmd_csvFileOpen"))
    open->OnClick = GuardedUserHandler(app, [&screen] { cmd_csvFileOpen_Click(screen); });
  auto* save = screen.form().Find<CommandButton>("cmd_csvFileSave");
  // A screen without an export layout gets no save handler, even if its form has the button.
  if (save && CsvRuleOf(screen.id()).export_layout != CsvExport::kNone)
    save->OnClick = GuardedUserHandler(app, [&screen] { cmd_csvFileSave_Click(screen); });
}

}  // namespace virdal
