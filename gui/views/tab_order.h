#pragma once

#include <QRect>
#include <map>
#include <vector>

namespace virdal {

class Control;
class Form;

// The order in which Tab walks a form's controls, as the user reads the screen: within each area
// (the form, a frame, a tab page) top to bottom, and left to right along a line; a frame or a tab
// control stands for its contents at its place (a tab control's own tabs first, then its pages in
// turn); the buttons of an area that name no box come after its other controls. `rects` gives
// where the layout put each control, in its area's coordinates; a control without one goes last.
std::vector<const Control*> TabOrder(const Form& form, const std::map<const Control*, QRect>& rects);

}  // namespace virdal
