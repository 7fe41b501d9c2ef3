#pragma once

#include "files/screen_state.h"
#include "files/screen_step.h"
#include "items/item_profile.h"

namespace virdal {

// The item screen: the lines of a configuration screen that show the chosen model's parameters.
// Nothing of it is fixed in the screen design: each definition row marked as shown switches on,
// captions, fills and locks the controls it names (item-number label, title, value box, list box,
// frame with option buttons, unit label) and shows the item's value from the value image. One
// engine serves every screen; what differs is the screen's item profile (item_profile.h).
//
// A row naming a control the screen does not have skips that control. Setting a value box's text
// raises its change event, so a build can update the value image and mark the data as modified;
// the callers that must not count the build as an edit clear the flag afterwards.

// HideItemControls, then ResetOptionGroups: where the set of shown rows may change.
void ResetItemControls(ScreenState& screen);

// Hides every element of the item arrays the screen's profile lists (unit labels lose their
// caption first).
void HideItemControls(ScreenState& screen);

// Before the screen's first model: hides every element of its item arrays, whatever its index (the
// model change's clearing walks set ranges), and leaves their captions. Until a model's rows show
// them, the item lines' design captions are placeholders and their lists empty. What it hides of
// the design and the model change's clearing does not hide, the first build of a read definition
// shows again: a model's screen shows all that the design shows beyond the item lines it clears.
void HideItemControlsBeforeAModel(ScreenState& screen);

// Every button of the screen's option groups not chosen and enabled: a new model starts with no
// button left disabled by the read-only rows of the one before.
void ResetOptionGroups(ScreenState& screen);

// Builds every shown row in ascending order (after the tab flags and the table tab, where the
// screen applies them: table_tab.h), locks the output scale where the screen does
// (output_scale.h), then sets the controls the model decides (model_controls.h). It does not hide what an earlier
// build showed: only the reset does.
void BuildItemControls(ScreenState& screen);

// Builds one row again without its two labels (value box, list box, option group, unit label), as
// the build does: a choice it makes in code shows the stored value and is no edit. Nothing for a
// row that is not shown.
void RefreshItemControls(ScreenState& screen, int row);

// The per-row steps of the build, in the order it runs them.
void ShowItemNumberLabel(ScreenState& screen, int row);
void ShowItemTitleLabel(ScreenState& screen, int row);
void SetupItemText(ScreenState& screen, int row);
void SetupItemCombo(ScreenState& screen, int row);
void SetupItemFrame(ScreenState& screen, int row);
// (SetItemUnitLabel: item_units.h.)

// The frame of the rule's item shown exactly while the deciding item holds the rule's value; nothing
// when no row of the item names a frame.
void ShowFrameByValue(ScreenState& screen, const FrameByValue& rule);

// Puts the row's stored value into value box `text_box`; on the screens that mark unused items,
// "NEEDLESS" shows as an empty, locked box; on the screens whose values carry a unit, the box shows
// the number and the unit goes to the row's unit controls (ShowFrequencyValue); on the screens with
// two-part items an end shows its part.
void ShowItemTextValue(ScreenState& screen, int row, int text_box);

// Runs an item-screen step (reset, hide, option reset, build, the linearizer mode's controls, the
// lists' refresh, the output scale's defaults, the tabs with the table tab where the screen has a
// table-tab rule) on a screen that has an item profile; false when the step is none of these or the
// screen has no profile yet.
bool RunItemStep(ScreenState& screen, ScreenStep step);

}  // namespace virdal
