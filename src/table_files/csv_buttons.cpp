#include "linearizer/csv_buttons.h"

#include "linearizer/csv_export.h"
#include "linearizer/csv_import.h"
#include "linearizer/csv_profile.h"
#include "transfer/busy_guard.h"

namespace virdal {

void WireTableFileButtons(ScreenState& screen) {
  Application& app = screen.app();
  if (auto* open = screen.form().Find<CommandButton>("cmd_csvFileOpen"))
    open->OnClick = GuardedUserHandler(app, [&screen] { cmd_csvFileOpen_Click(screen); });
  auto* save = screen.form().Find<CommandButton>("cmd_csvFileSave");
  if (save && CsvRuleOf(screen.id()).export_layout != CsvExport::kNone)
    save->OnClick = GuardedUserHandler(app, [&screen] { cmd_csvFileSave_Click(screen); });
}

}  // namespace virdal
