#pragma once

#include "files/screen_state.h"
#include "linearizer/linearizer_table_check.h"

namespace virdal::ThirdGenerationChecks {

// The CHECK rules of the third-generation screen. Every item is of group 1; values are read from
// the value image by their leading number. Each rule paints what it judges (item_validation.h) and
// returns true when all it judged is valid.

// The screen's rules in one run, every step also after one has failed, the progress bar at 5
// before and at 10 after: the tag, the fine adjustment pair, the model's own items, and the
// linearizer table (through `table_checks`) when the model has the linearizer tab (flag 4 "True")
// and its linearization is on. True when everything passed.
bool ValidateModelItems(ScreenState& screen,
                        const LinearizerTableChecks& table_checks = ProgramLinearizerTableChecks());

// Items 19 and 20, each within -320 to 320, in either order. Passes when either box is locked (or
// the model has no such item); fails unpainted when either value is empty.
bool ValidateModelItemPair(ScreenState& screen);

// The items the model's own rule lists, chosen by its definition name, in the rule's order; true
// for a model without a rule. Locked boxes are judged like any other; an empty value is not judged.
// A bound that depends on the chosen output (item 11) or input range (item 13) leaves its item
// unjudged while that choice is none of its table's.
bool ValidateModelOwnItems(ScreenState& screen);

}  // namespace virdal::ThirdGenerationChecks
