#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal::test_support {

// What the item screen shows: every value box, list, unit label and option button of the item
// arrays and the enabled tabs.
inline std::vector<std::string> ItemScreenSnapshot(const Form& screen) {
  std::vector<std::string> shown;
  for (const Control* control : screen.Controls()) {
    const std::string name = control->Name() + "(" + std::to_string(control->Index()) + ")";
    if (const auto* list = dynamic_cast<const ComboBox*>(control)) shown.push_back(name + " " + list->Text());
    if (const auto* box = dynamic_cast<const TextBox*>(control); box && control->Name() == "Text")
      shown.push_back(name + " " + box->Text());
    if (const auto* button = dynamic_cast<const OptionButton*>(control))
      shown.push_back(name + (button->Value() ? " on" : " off"));
    if (const auto* label = dynamic_cast<const Label*>(control); label && control->Name() == "lbl_unit")
      shown.push_back(name + " " + label->Caption());
    if (const auto* tabs = dynamic_cast<const TabControl*>(control))
      for (int tab = 0; tab < tabs->Tabs(); ++tab)
        shown.push_back(name + " tab " + std::to_string(tab) + (tabs->TabEnabled(tab) ? " on" : " off"));
  }
  return shown;
}

}  // namespace virdal::test_support
