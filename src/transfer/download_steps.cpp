/*
 * Turns the checks and steps named in a screen's profile into calls, where false stops the
 * DOWNLOAD. UserTableInputChosen serves both the check before the first write and the step after
 * the items, so the two decide by one rule. It reads the screen's current items at each call, so
 * items changed in between can change the answer.
 */
#include "transfer/download_steps.h"

#include <algorithm>
#include <string_view>

#include "common/application.h"
#include "common/link/serial_link.h"
#include "common/protocol/reply_filters.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_table_check.h"
#include "linearizer/table_buttons.h"
#include "platform/controls.h"
#include "tables/user_table_tab.h"
#include "transfer/input_type_match.h"
#include "transfer/model_identification.h"

namespace virdal {

namespace {

constexpr long kSettleMs = 500;
constexpr std::string_view kNoLinearizer = "N";
constexpr int kUserTableItem = 25;
constexpr std::string_view kUserTableOn = "1";
constexpr std::string_view kLinearizationOn = "ON";

// The input type number of the temperature models' user table.
struct UserTableInput {
  std::string_view model;
  std::string_view input_type;
};
// The numbers are compared as text, so they must be spelled exactly as in item 10. A model not
// listed here is judged by item 25 instead.
constexpr UserTableInput kUserTableInputs[] = {{"G8YT2.def", "13"}, {"G8YR2.def", "8"}};

// With the linearization off the table is not looked at and passes. A size of blanks only counts
// as not filled in, and is refused before the table itself is checked.
bool LinearizerTableReady(ScreenState& screen) {
  if (!GetLinearizationOption(screen)) return true;
  MessageBoxHost& messages = screen.app().messages();
  if (TrimBlanks(screen.form().Get<TextBox>("txtSize").Text()).empty()) {
    MsgTableBlankItem(messages);
    return false;
  }
  if (CheckLinearizerTable(screen)) return true;
  MsgInvalidData(messages);
  return false;
}

// Only a failed write returns false. Mode "N" skips the question, and any answer but Yes skips the
// write, yet both let the DOWNLOAD go on to its completion.
bool AskLinearizer100(ScreenState& screen, const DownloadRoutines& routines) {
  if (routines.GetLinearizerMode() == kNoLinearizer) return true;
  if (AskDownload100PointLinearizer(screen.app().messages()) != MsgAnswer::kYes) return true;
  return routines.DownloadLinearizer();
}

// The universal input's table tab holds a table the device uses: the linearizer with the
// linearization on, a user table with its input type chosen.
bool UniversalTableInUse(const ScreenState& screen) {
  const std::string& input_type = screen.Image.Value(kItemGroup, kInputTypeItem);
  switch (screen.ActiveTable) {
    case ActiveTableKind::kLinearizer: return screen.Image.Value(kItemGroup, kUserTableItem) == kLinearizationOn;
    case ActiveTableKind::kUserTc: return input_type == kUserTcInputType;
    case ActiveTableKind::kUserRtd: return input_type == kUserRtdInputType;
    case ActiveTableKind::kNone: break;
  }
  return false;
}

}  // namespace

bool UserTableInputChosen(const ScreenState& screen) {
  if (screen.id() == ScreenId::g2UnivConfig) return UniversalTableInUse(screen);
  const auto model = std::ranges::find(kUserTableInputs, screen.DefFileName, &UserTableInput::model);
  if (model == std::end(kUserTableInputs)) return screen.Image.Value(kItemGroup, kUserTableItem) == kUserTableOn;
  // For G8YT2.def an item 10 whose first token is "13" gives true, and "8" gives false; item 25
  // plays no part for the listed models.
  return FirstToken(screen.Image.Value(kItemGroup, kInputTypeItem)) == model->input_type;
}

bool RunDownloadCheck(ScreenState& screen, DownloadCheck check, const DownloadRoutines& routines) {
  switch (check) {
    case DownloadCheck::kInputTypeMatch:
      return CheckInputTypeMatch(screen);
    case DownloadCheck::kModelCode:
      return CheckModelCode(screen);
    case DownloadCheck::kLinearizerTableWhenOn:
      return LinearizerTableReady(screen);
    case DownloadCheck::kUserTableOfInputTypeReady:
      // The routine is called only when the table is in use, so a screen with this check must be
      // given UserTableReady.
      return !UserTableInputChosen(screen) || routines.UserTableReady();
  }
  // Reached only by a value outside the enumeration, which stops the DOWNLOAD rather than passing
  // unchecked.
  return false;
}

bool RunStepAfterItems(ScreenState& screen, DownloadStep step, const DownloadRoutines& routines) {
  switch (step) {
    case DownloadStep::kDownloadLinearizer:
      return routines.DownloadLinearizer();
    case DownloadStep::kAskLinearizer100:
      return AskLinearizer100(screen, routines);
    case DownloadStep::kSettle:
      screen.app().link().WaitFor(kSettleMs);
      return true;
    case DownloadStep::kUserTableOfInputType:
      return !UserTableInputChosen(screen) || routines.DownloadUserTable();
    case DownloadStep::kWriteInTableUnlessOff:
      // With the linearization off the write is not tried and the step counts as done.
      return LinearizationOff(screen) || WriteInLinearizerTable(screen);
  }
  return false;
}

}  // namespace virdal
