#pragma once

#include "platform/controls.h"

namespace virdal::test_support {

// The user can see and reach the control: it and every frame around it are visible, on an enabled
// tab page.
inline bool Reachable(const Control& control) {
  for (const Control* at = &control; at; at = at->Container()) {
    if (at->Kind() == ControlKind::TabControl) return true;
    if (!at->Visible()) return false;
    if (const Control* holder = at->Container(); holder && holder->Kind() == ControlKind::TabControl)
      if (!static_cast<const TabControl*>(holder)->TabEnabled(at->TabPage())) return false;
  }
  return true;
}

}  // namespace virdal::test_support
