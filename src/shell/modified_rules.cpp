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
  const auto mark_user_choice = [&screen](Cause cause) {
    if (cause == Cause::User) screen.DataModified = true;
  };
  for (Control* control : screen.Controls()) {
    if (IsItemOption(*control)) static_cast<OptionButton*>(control)->OnClick = mark_user_choice;
    if (IsUnitList(*control)) static_cast<ComboBox*>(control)->OnClick = mark_user_choice;
  }
}

}  // namespace virdal
