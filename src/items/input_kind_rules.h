#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The universal input's kinds: item 0 chooses the kind (by its "$I00" row), and the kind decides
// which input types item 10 offers, which of the items 21, 23, 24, 25 and 07 are shown, which of
// them DOWNLOAD sends and CHECK judges (the definition's download column, rewritten in memory), and
// whether the linearization starts again from "without". Rows are found by their item code alone.

// The kind was chosen (its value is stored): the item-10 list is emptied and offers the kind's
// types, item 10's stored value staying as it was; then the kind's rule.
void SwitchInputKind(ScreenState& screen);

// The stored kind's rule, after OPEN has shown a file's values. A kind naming none of the four
// type sections changes nothing.
void ApplyInputTypeAfterOpen(ScreenState& screen);

// The rule of the kind whose type section is `section`: the items' controls shown or hidden, their
// download column "Y" or "N"; for the thermocouple and RTD kinds the linearization option's
// "without" button is chosen and its click run (also when it was chosen already). An item the kind
// shows is also read and shown again (an UPLOAD of a kind without it took it off), and when it
// holds no value, the value of the button its option group shows is stored, so that DOWNLOAD writes
// what the screen shows. An item without a row, or a control its row does not name, is skipped.
void ApplyInputKindRule(ScreenState& screen, const std::string& section);

}  // namespace virdal
