#include "linearizer/linearizer_table_check.h"

namespace virdal {

namespace {

// Until the grid checks are built, a check records its call and fails: a table in use never passes
// unchecked.
bool PendingTableCheck(ScreenState& screen, const char* name) {
  screen.RecordService(name);
  return false;
}

}  // namespace

bool CheckLinearizerTable16(ScreenState& screen) { return PendingTableCheck(screen, "CheckLinearizerTable16"); }

bool CheckLinearizerTable(ScreenState& screen) { return PendingTableCheck(screen, "CheckLinearizerTable"); }

}  // namespace virdal
