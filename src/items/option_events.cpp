/*
 * Turns a click on an option button into a stored item value and the follow-up its group's profile
 * asks for. WireOptionEvents gives each button a handler that passes its group, control name and
 * index to Option_Click, which branches on the group's click kind. Where a branch stores the value
 * here, it does so before any tab is updated, so the follow-up finds the new choice in the image.
 * Temperature, setpoint and linearization option clicks are handed whole to their own handlers.
 */
#include "items/option_events.h"

#include <string>

#include "files/tab_flags.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/setpoint_units.h"
#include "items/table_tab.h"
#include "items/temperature_unit_events.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

constexpr int kValueField = 1;
constexpr int kWithoutButton = 0;

const std::string& OptionValueText(const ScreenState& screen, const OptionGroupProfile& group, int index) {
  if (group.values == OptionValues::kRangeListColumn1) return RangeEntry(screen, kValueField, index);
  const TextTable& section = screen.Definition.Option(group.key);
  // Button indexes count from 0 whatever the section's first row is: in a section starting at row
  // 1, button 2 reads row 3.
  return section.Cell(section.first_row() + index, group.stored_column);
}

// The linearizer tab is enabled exactly when the group's "without" button is not chosen; so is the
// tab's flag set where the click keeps it.
void SetLinearizerTabByOption(ScreenState& screen, std::string_view buttons, bool sets_flag) {
  const auto* without = ItemControl<OptionButton>(screen, buttons, kWithoutButton);
  // A screen lacking the "without" button counts as "with", so its tab is enabled.
  const bool with = !(without && without->Value());
  const int tab = LinearizerProfileOf(screen.id()).tab;
  screen.Tabs().SetTabEnabled(tab, with);
  if (sets_flag) SetTabFlag(screen, tab, with);
}

int OptionItem(const ScreenState& screen, const OptionGroupProfile& group) {
  return ModelIsOneOf(screen, group.other_item_models) ? group.other_item : group.item;
}

void WireButtons(ScreenState& screen, const OptionGroupProfile& group, std::string_view buttons) {
  const std::string name(buttons);
  // The handler keeps references to the screen and the group and a view of the control name, so
  // the profile and the screen must outlive the buttons' handlers. The index is copied, as it
  // changes with each pass.
  for (int index : screen.form().Indices(name))
    if (auto* button = screen.form().Find<OptionButton>(name, index))
      button->OnClick = [&screen, &group, buttons, index](Cause) { Option_Click(screen, group, buttons, index); };
}

}  // namespace

void WireOptionEvents(ScreenState& screen) {
  for (const OptionGroupProfile& group : ItemProfileOf(screen).option_groups) {
    WireButtons(screen, group, group.buttons);
    if (!group.other_group.empty()) WireButtons(screen, group, group.other_group);
  }
}

void Option_Click(ScreenState& screen, const OptionGroupProfile& group, std::string_view buttons, int index) {
  switch (group.click) {
    case OptionClick::kStoreOnly: StoreOptionValue(screen, group, index); break;
    case OptionClick::kLinearizerTab:
      StoreOptionValue(screen, group, index);
      // A click in the other group stores its value but leaves the tab alone.
      if (buttons == group.buttons) SetLinearizerTabByOption(screen, buttons, false);
      break;
    case OptionClick::kLinearizerTabFlag:
      StoreOptionValue(screen, group, index);
      SetLinearizerTabByOption(screen, buttons, true);
      // Runs last, when the value, the tab's state and its flag are already set.
      screen.RunStep(ScreenStep::SetupLinearizerTab);
      break;
    case OptionClick::kTableTabByLinearization:
      StoreOptionValue(screen, group, index);
      ApplyTableTabOfLinearization(screen);
      break;
    case OptionClick::kTemperatureUnitOfMarkedRows:
    case OptionClick::kTemperatureUnitOfInputItems:
    case OptionClick::kTemperatureUnitOfScaleItems: optTempUnit_Click(screen, group, index); break;
    case OptionClick::kLinearizationOption: Opt_Lnr_Click(screen, index); break;
    case OptionClick::kTemperatureUnitOfTemperatureRows: optTempUnit_Click(screen, group, index); break;
    case OptionClick::kSetpointUnit: optSetpointUnit_Click(screen, group, index); break;
  }
}

void StoreOptionValue(ScreenState& screen, const OptionGroupProfile& group, int index) {
  screen.Image.SetValue(kItemGroup, OptionItem(screen, group), OptionValueText(screen, group, index));
}

}  // namespace virdal
