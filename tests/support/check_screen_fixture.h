#pragma once

#include <string>
#include <vector>

#include "platform/headless/scripted_dialogs.h"
#include "support/family_fixture.h"
#include "transfer/check_routines.h"

namespace virdal::test_support {

// The three boxes of CHECK, as the user sees them.
inline const ShownBox kBlankTextBoxBox{
    "空白のﾃｷｽﾄﾎﾞｯｸｽがあります。全てのﾃｷｽﾄﾎﾞｯｸｽにﾃﾞｰﾀを入力して下さい。", 48, "設定値ﾁｪｯｸ"};
inline const ShownBox kInvalidDataBox{"不適当なデータがあります。色が反転した値を変更して下さい。", 48, "設定値ﾁｪｯｸ"};
inline const ShownBox kCheckCompleteBox{"設定値ﾁｪｯｸ完了。", 0, "設定値ﾁｪｯｸ"};

// Rules and table checks that pass everything, for tests of one step of CHECK.
inline CheckRoutines PassingRoutines() {
  const auto pass = [](ScreenState&) { return true; };
  return {.ValidateItems = pass,
          .ValidateRow = [](ScreenState&, int) { return true; },
          .CheckLinearizerTable = pass,
          .CheckTcTable = pass,
          .CheckRtdTable = pass};
}

// A definition row of a group-01 item shown in a value box.
inline std::string BoxRow(const std::string& key, int box) { return DefinitionRow("01", key, {{9, std::to_string(box)}}); }

// The family's screen on a definition the test writes, with every value box, item list and the
// linearizer grid's first point filled, so that only what a test empties is blank. OK boxes are
// answered and logged.
struct CheckScreenFixture : FamilyFixture {
  explicit CheckScreenFixture(ScreenId screen) : FamilyFixture(screen) { headless.messages.AcceptOkBoxes(true); }

  ConfigScreen& ShowFilled() {
    ConfigScreen& screen = Show();
    for (int box : screen.Indices("Text")) screen.Get<TextBox>("Text", box).SetText("1");
    for (int list : screen.Indices("Combo")) screen.Get<ComboBox>("Combo", list).SetText("1");
    if (auto* grid = screen.Find<Grid>("LnrFlexGrid"))
      for (int column : {1, 2}) grid->SetTextMatrix(1, column, "1");
    headless.messages.ClearLog();
    return screen;
  }

  const std::vector<ShownBox>& Messages() const { return headless.messages.Log(); }
};

// Box states a test gives a value box: empty and where a user can fill it, or empty and hidden,
// locked or disabled.
inline TextBox& EmptyBox(ConfigScreen& screen, int box) {
  auto& text = screen.Get<TextBox>("Text", box);
  text.SetText("");
  text.SetVisible(true);
  text.SetLocked(false);
  text.SetEnabled(true);
  return text;
}
inline void EmptyHiddenBox(ConfigScreen& screen, int box) { EmptyBox(screen, box).SetVisible(false); }
inline void EmptyLockedBox(ConfigScreen& screen, int box) { EmptyBox(screen, box).SetLocked(true); }
inline void EmptyDisabledBox(ConfigScreen& screen, int box) { EmptyBox(screen, box).SetEnabled(false); }

inline ComboBox& EmptyList(ConfigScreen& screen, int list) {
  auto& combo = screen.Get<ComboBox>("Combo", list);
  combo.SetText("");
  combo.SetVisible(true);
  combo.SetLocked(false);
  combo.SetEnabled(true);
  return combo;
}

}  // namespace virdal::test_support
