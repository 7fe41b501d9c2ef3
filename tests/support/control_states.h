#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "support/item_screen_snapshot.h"
#include "support/reachable.h"

namespace virdal::test_support {

// A control's state: text, caption, list, option, picture, grid cells, colour and flags.
inline std::string ControlState(const Control& control) {
  std::string state = control.Name() + "(" + std::to_string(control.Index()) + ")" +
                      (control.Visible() ? " shown" : " hidden") + (control.Enabled() ? " on" : " off") + " " +
                      std::to_string(control.BackColor());
  if (const auto* box = dynamic_cast<const TextBox*>(&control)) state += " [" + box->Text() + "]";
  if (const auto* label = dynamic_cast<const Label*>(&control)) state += " [" + label->Caption() + "]";
  if (const auto* list = dynamic_cast<const ComboBox*>(&control)) state += " [" + list->Text() + "]";
  if (const auto* list = dynamic_cast<const ListBox*>(&control)) state += " row " + std::to_string(list->ListIndex());
  if (const auto* button = dynamic_cast<const OptionButton*>(&control)) state += button->Value() ? " chosen" : "";
  if (const auto* picture = dynamic_cast<const Image*>(&control)) state += " [" + picture->Picture() + "]";
  if (const auto* grid = dynamic_cast<const Grid*>(&control))
    for (int row = 0; row < grid->Rows(); ++row)
      for (int col = 0; col < grid->Cols(); ++col) state += "|" + grid->TextMatrix(row, col);
  if (const auto* tabs = dynamic_cast<const TabControl*>(&control))
    for (int tab = 0; tab < tabs->Tabs(); ++tab) state += tabs->TabEnabled(tab) ? " tab on" : " tab off";
  return state;
}

// Every control's state, and what the item screen shows.
inline std::vector<std::string> ControlStates(const Form& form) {
  std::vector<std::string> states;
  for (const Control* control : form.Controls()) states.push_back(ControlState(*control));
  for (const std::string& shown : ItemScreenSnapshot(form)) states.push_back(shown);
  return states;
}

// What the user can see of the controls: the state of each one in reach; of another, only that it
// is out of reach (hidden, or on a tab page that cannot be opened: what it last held is not seen).
inline std::vector<std::string> ShownControlStates(const Form& form) {
  std::vector<std::string> states;
  for (const Control* control : form.Controls())
    states.push_back(Reachable(*control) ? ControlState(*control)
                                         : control->Name() + "(" + std::to_string(control->Index()) + ") out of reach");
  return states;
}

// The entries that differ between two snapshots of a screen, for a readable failure: "" when none.
inline std::string Differences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::string shown;
  for (std::size_t n = 0; n < std::max(before.size(), after.size()); ++n) {
    const std::string one = n < before.size() ? before[n] : "(none)";
    const std::string other = n < after.size() ? after[n] : "(none)";
    if (one != other) shown += one + "  ->  " + other + "\n";
  }
  return shown;
}

}  // namespace virdal::test_support
