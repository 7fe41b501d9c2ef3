#include "shell/modified_rules.h"

#include <string>

#include "platform/controls.h"
#include "shell/config_screen.h"

namespace virdal {

namespace {

// The option groups of the item screen stand in frames of the "Frame" array.
bool IsItemOption(const Control& control) {
  return control.Kind() == ControlKind::OptionButton && control.Container() && control.Container()->Name() == "Frame";
}

bool IsUnitList(const Control& control) {
  return control.Kind() == ControlKind::ComboBox && control.Name() == "cbo_unit";
}

}  // namespace

void WireModifiedRules(ConfigScreen& screen) {
  auto& author = screen.Get<TextBox>("txtAuthor");
  author.OnChange = [&screen, &author](Cause) {
    screen.AuthorMemo.Author = author.Text();
    screen.DataModified = true;
  };
  auto& memo = screen.Get<TextBox>("txtMemo");
  memo.OnChange = [&screen, &memo](Cause) {
    screen.AuthorMemo.Memo = memo.Text();
    screen.DataModified = true;
  };
  // The choices listen to the controls' user-choice notice rather than taking their Click: the
  // item screens own those Click handlers and may assign them at any time, and the rule must
  // still hold after they do. The notice never comes from a choice made in code.
  const auto mark_user_choice = [&screen] { screen.DataModified = true; };
  for (Control* control : screen.Controls()) {
    if (IsItemOption(*control)) static_cast<OptionButton*>(control)->ListenToUserChoice(mark_user_choice);
    if (IsUnitList(*control)) static_cast<ComboBox*>(control)->ListenToUserChoice(mark_user_choice);
  }
}

}  // namespace virdal
