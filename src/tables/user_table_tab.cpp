/*
 * Switches the shared table tab between the linearizer and the user tables, and supplies the input
 * type text and RTD ranges that go with it. The public switching functions look up the screen's
 * profile first and return without it, since its flags decide how far the enabled state and the
 * linearizer are touched. Caption and enabled state are set here, while the grid routines lay out
 * the cells. The select functions pass true to empty the points, and the set-up after OPEN passes
 * false to keep them.
 */
#include "tables/user_table_tab.h"

#include <algorithm>
#include <iterator>

#include "common/texts/captions.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_profile.h"
#include "linearizer/linearizer_reset.h"
#include "platform/controls.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

constexpr std::string_view kInputTypeItem = "10";
// The position is the code, so "300 ohm" is 2. Reordering or inserting an entry changes both what
// is sent to the device and how its replies are shown.
constexpr std::string_view kRtdRanges[] = {"8000 ohm", "1000 ohm", "300 ohm", "150 ohm", "50 ohm"};

// The tab's index comes from the linearizer's profile, because the user tables occupy the same
// tab.
int TableTab(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).tab; }

void ShowTab(ScreenState& screen, const std::string& caption) {
  screen.Tabs().SetTabCaption(TableTab(screen), caption);
}

void EnableTab(ScreenState& screen, bool enabled) { screen.Tabs().SetTabEnabled(TableTab(screen), enabled); }

std::string CaptionOf(SensorKind kind) { return kind == SensorKind::kThermocouple ? TextTcTable() : TextRtdTable(); }

void SelectUserTable(ScreenState& screen, SensorKind kind) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  if (profile->select_sets_tab_enabled) EnableTab(screen, true);
  ShowTab(screen, CaptionOf(kind));
  LayoutUserTableGrid(screen, kind, true);
}

// A user table input type: the tab enabled and the table's grid laid out with its points kept.
void ShowUserTableKeepingPoints(ScreenState& screen, SensorKind kind) {
  // Enables the tab whatever select_sets_tab_enabled says, unlike SelectUserTable.
  EnableTab(screen, true);
  ShowTab(screen, CaptionOf(kind));
  LayoutUserTableGrid(screen, kind, false);
}

}  // namespace

void SelectTcTableTab(ScreenState& screen) { SelectUserTable(screen, SensorKind::kThermocouple); }

void SelectRtdTableTab(ScreenState& screen) { SelectUserTable(screen, SensorKind::kRtd); }

// The tab stays usable while the linearization is on: the linearizer it now holds, emptied, is
// the table DOWNLOAD then writes, and the user must be able to fill it.
void SelectLinearizerTableTab(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  if (profile->select_sets_tab_enabled) EnableTab(screen, GetLinearizationOption(screen));
  ShowTab(screen, TextLinearizer());
  ResetLinearizerGrid(screen, true);
}

void ShowTableTabForInputType(ScreenState& screen) {
  const UserTableTabProfile* profile = UserTableTabProfileOf(screen.id());
  if (!profile) return;
  const bool linearization = GetLinearizationOption(screen);
  // The order matters: this may disable the tab, and a user table type further down enables it
  // again. With linearization off and a user RTD type, the tab ends up enabled and showing the RTD
  // grid.
  EnableTab(screen, linearization);
  if (linearization && profile->linearization_shows_linearizer) {
    ShowTab(screen, TextLinearizer());
    ResetLinearizerGrid(screen, false);
  }
  // A missing definition row and a missing list box both become "", which matches neither type and
  // leaves the tab as set above.
  const std::string type = ShownInputType(screen).value_or("");
  if (type == kUserTcInputType)
    ShowUserTableKeepingPoints(screen, SensorKind::kThermocouple);
  else if (type == kUserRtdInputType)
    ShowUserTableKeepingPoints(screen, SensorKind::kRtd);
}

// Goes from the definition row of the input type to the control index in that row, and from there
// to the list box with that index.
std::optional<std::string> ShownInputType(const ScreenState& screen) {
  const TextTable& data = screen.Definition.Data;
  const DefinitionLayout layout = screen.Definition.Profile.layout;
  const int row = FindDataRowByColumn(data, kInputTypeItem, ColumnIndex(layout, DefinitionColumn::kItem));
  if (row < 0) return std::nullopt;
  // A negative index means no control to look up, so the form is not searched and the result is
  // "".
  const int index = ControlIndexAt(data, row, ColumnIndex(layout, DefinitionColumn::kComboIndex));
  const auto* list = index < 0 ? nullptr : screen.form().Find<ComboBox>("Combo", index);
  return list ? list->Text() : "";
}

std::span<const std::string_view> RtdRangeTexts() { return kRtdRanges; }

std::optional<int> RtdRangeCode(std::string_view text) {
  // The match is exact: "1000 ohm" gives 1, while "1000" or a text with a trailing blank gives
  // nothing.
  const auto* found = std::ranges::find(kRtdRanges, text);
  if (found == std::end(kRtdRanges)) return std::nullopt;
  return static_cast<int>(found - std::begin(kRtdRanges));
}

void FillRtdRangeList(ScreenState& screen) {
  auto* list = screen.form().Find<ComboBox>("cmbRange");
  if (!list) return;
  // Read before Clear, so that emptying the list cannot lose the text that is put back at the end.
  const std::string shown = list->Text();
  list->Clear();
  for (std::string_view range : kRtdRanges) list->AddItem(std::string(range));
  list->SetText(shown);
}

}  // namespace virdal
