#include "items/table_tab.h"

#include <string>

#include "common/texts/captions.h"
#include "files/tab_flags.h"
#include "items/item_rows.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_profile.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

void ShowUserTableTab(ScreenState& screen, int tab) {
  const std::string type = ShownInputType(screen).value_or("");
  std::string caption;
  if (type == kUserTcInputType)
    caption = TextTcTable();
  else if (type == kUserRtdInputType)
    caption = TextRtdTable();
  else
    return;
  screen.Tabs().SetTabEnabled(tab, true);
  screen.Tabs().SetTabCaption(tab, caption);
}

}  // namespace

void ApplyTabFlagsAndTableTab(ScreenState& screen) {
  ApplyTabFlags(screen);
  const int tab = LinearizerProfileOf(screen.id()).tab;
  switch (ItemProfileOf(screen).table_tab_rule) {
    case TableTabRule::kFlagsOnly:
      break;
    case TableTabRule::kOffButtonDisables:
      if (LinearizationOff(screen)) screen.Tabs().SetTabEnabled(tab, false);
      break;
    case TableTabRule::kOptionThenUserTable:
      screen.Tabs().SetTabEnabled(tab, !LinearizationOff(screen));
      ShowUserTableTab(screen, tab);
      break;
  }
}

}  // namespace virdal
