#include "transfer/check_routines.h"

#include "files/screen_state.h"
#include "items/frequency_checks.h"
#include "items/qyconfig_checks.h"
#include "items/row_checks.h"
#include "items/third_generation_checks.h"
#include "items/universal_input_checks.h"
#include "linearizer/linearizer_table_check.h"
#include "tables/user_table_check.h"

namespace virdal {

namespace {

using ScreenRule = bool (*)(ScreenState&);
using RowRule = bool (*)(ScreenState&, int row);

// The first- and third-generation rules with the program's own linearizer table checks.
bool ValidateFirstGenerationItems(ScreenState& screen) { return QyConfigChecks::ValidateAllItems(screen); }
bool ValidateThirdGenerationItems(ScreenState& screen) { return ThirdGenerationChecks::ValidateModelItems(screen); }

// The item rules of each screen: the whole screen's, or one row's.
struct ScreenRules {
  ScreenId screen;
  ScreenRule validate_items;
  RowRule validate_row;
};

const ScreenRules kScreenRules[] = {
    {ScreenId::QyConfig, ValidateFirstGenerationItems, nullptr},
    {ScreenId::UnivConfig, nullptr, UniversalInputChecks::ValidateItemValue},
    {ScreenId::QyConfig_V2, QyConfigV2Checks::ValidateAllItems, nullptr},
    {ScreenId::QyConfig_V3, ValidateThirdGenerationItems, nullptr},
    {ScreenId::g2QyConfig, nullptr, ValidateItemRow},
    {ScreenId::g2UnivConfig, nullptr, ValidateItemRow},
    {ScreenId::g2QyConfig_V2, nullptr, ValidateItemRow},
    {ScreenId::g2QyConfig_V3, nullptr, ValidateItemRow},
    {ScreenId::g2QyConfig_V4, nullptr, ValidateItemRow},
    {ScreenId::g2QyConfig_V5, nullptr, ValidateItemRow},
    {ScreenId::g8QyConfig, nullptr, ValidateItemRow},
};

// The table checks, each serving every screen that has its table; the table's own part tells the
// screens apart.
constexpr ScreenRule kCheckLinearizerTable = CheckLinearizerTable;
constexpr ScreenRule kCheckTcTable = CheckTcTable;
constexpr ScreenRule kCheckRtdTable = CheckRtdTable;

}  // namespace

CheckRoutines CheckRoutinesOf(ScreenId screen) {
  const ScreenRules& rules = RowForScreen(kScreenRules, screen);
  CheckRoutines routines;
  if (rules.validate_items) routines.ValidateItems = rules.validate_items;
  if (rules.validate_row) routines.ValidateRow = rules.validate_row;
  routines.CheckLinearizerTable = kCheckLinearizerTable;
  routines.CheckTcTable = kCheckTcTable;
  routines.CheckRtdTable = kCheckRtdTable;
  return routines;
}

}  // namespace virdal
