/*
 * Ties a pair of option buttons to the value image and to the linearizer tab. A click stores the
 * chosen value and then sets the tab again; after an upload the tab alone is set, from the buttons
 * as they then stand. The screen's profile supplies the button group, item, option section and
 * tab.
 */
#include "linearizer/linearization_option.h"

#include <string>

#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kOffButton = 0;
constexpr int kOnButton = 1;

// A button the form does not have counts as not selected.
bool ButtonSelected(const ScreenState& screen, int index) {
  const auto* button = screen.form().Find<OptionButton>(LinearizerProfileOf(screen.id()).option.buttons, index);
  return button && button->Value();
}

// The frame of the option's item, as the definition names it; nullptr when it names none.
const Frame* OptionItemFrame(const ScreenState& screen) {
  const DefinitionData& definition = screen.Definition;
  const DefinitionLayout layout = definition.Profile.layout;
  const std::string item = std::to_string(LinearizerProfileOf(screen.id()).option.item);
  const int row = FindDataRowByColumn(definition.Data, item, ColumnIndex(layout, DefinitionColumn::kItem));
  if (row < 0) return nullptr;
  const int frame = ControlIndexAt(definition.Data, row, ColumnIndex(layout, DefinitionColumn::kFrameIndex));
  return frame < 0 ? nullptr : screen.form().Find<Frame>("Frame", frame);
}

}  // namespace

void Opt_Lnr_Click(ScreenState& screen, int index) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  // The button's index is also the row in the option section, and column 1 of that row holds the
  // value stored.
  screen.Image.SetValue(1, profile.option.item, screen.Definition.Option(profile.option.section).Cell(index, 1));
  LinearizerTabFollowsOption(screen);
}

void WireLinearizationOption(ScreenState& screen) {
  const LinearizerProfile& profile = LinearizerProfileOf(screen.id());
  if (*profile.option.section == '\0') return;
  // Each handler keeps its own copy of the index but only a reference to the screen, which must
  // outlive it.
  for (int index : {kOffButton, kOnButton})
    screen.form().Get<OptionButton>(profile.option.buttons, index).OnClick = [&screen, index](Cause) {
      Opt_Lnr_Click(screen, index);
    };
}

void LinearizerTabFollowsOption(ScreenState& screen) {
  screen.Tabs().SetTabEnabled(LinearizerProfileOf(screen.id()).tab,
                              !LinearizationOff(screen) && ModelTakesLinearizerTable(screen));
}

void EnableLinearizerTab(ScreenState& screen) {
  const Frame* frame = OptionItemFrame(screen);
  // The tab also stays as it was when the definition names no frame for the item.
  if (frame && frame->Visible()) LinearizerTabFollowsOption(screen);
}

bool GetLinearizationOption(const ScreenState& screen) { return ButtonSelected(screen, kOnButton); }

// Not the opposite of GetLinearizationOption: with neither button selected both are false, and the
// tab is enabled if the model takes a table.
bool LinearizationOff(const ScreenState& screen) { return ButtonSelected(screen, kOffButton); }

}  // namespace virdal
