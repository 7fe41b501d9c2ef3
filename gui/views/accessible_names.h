#pragma once

#include <map>
#include <memory>
#include <set>

#include "gui/views/control_view.h"

namespace virdal {

// Gives each widget of a form that takes a value (box, list, grid, option button, check box) the
// name a screen reader announces for it, from the form as it is laid out: the title of its line
// (the labels before it on its line, the item number left out; an option button or check box its
// own caption), else the label just above it, else its frame's title, else its page's. Where one
// name would stand for more than one control, a line that shows no title adds its item number
// after it, and each takes the heading above its line (a label alone on its line) or its frame's
// title before it: "第1出力 ｾﾞﾛ点微調整". A list, which Qt on Linux names by its entry, also gets
// the name as the label it is the buddy of, which a screen reader hears as its title. Controls the
// window has not built are left to their turn.
void NameValueWidgets(const std::map<const Control*, std::unique_ptr<ControlView>>& views);

// Whether a change to these controls may change a name: a caption changed since the names were given.
bool NamesMayHaveMoved(const std::map<const Control*, std::unique_ptr<ControlView>>& views,
                       const std::set<Control*>& changed);

}  // namespace virdal
