#pragma once

namespace virdal {

class ConfigScreen;

// Wires the edits that mark the screen's configuration as modified (DataModified) outside the item
// boxes and combos:
// - the author and memo boxes: every change of their text, typed or set by the program, goes into
//   AuthorMemo and marks the configuration modified;
// - the option groups of the item screen and the frequency unit lists: a choice the user makes
//   marks it modified, while a choice made by the program (building the screen, applying
//   defaults) does not. This rule listens to the controls' user-choice notice, so it holds
//   whatever Click handler a screen gives those controls, before or after it is wired.
// Typing a comma into the table field and table value boxes is dropped: the file cannot keep it in a
// value.
void WireModifiedRules(ConfigScreen& screen);

}  // namespace virdal
