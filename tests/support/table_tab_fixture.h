#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "support/family_fixture.h"

namespace virdal::test_support {

// The screen of the universal compact or the micro family showing the fixture's model, whose
// definition names list box 0 for the input type (item 10) unless told otherwise; its table tab is
// tab 3.
struct TableTabFixture : FamilyFixture {
  static constexpr int kTableTab = 3;

  explicit TableTabFixture(ScreenId id, std::vector<std::string> rows = {DefinitionRow("01", "10", {{10, "0"}})})
      : FamilyFixture(id), screen((WriteDefinition(rows), Show())) {
    headless.messages.AcceptOkBoxes(true);
  }

  Grid& grid(const std::string& name) { return screen.Get<Grid>(name); }
  TextBox& box(const std::string& name) { return screen.Get<TextBox>(name); }
  ComboBox& input_type() { return screen.Get<ComboBox>("Combo", 0); }
  TabControl& tabs() { return screen.Tabs(); }
  // Selects the linearization option's on (1) or off (0) button.
  void SetLinearization(bool on) { screen.Get<OptionButton>("Opt_Lnr", on ? 1 : 0).SetValue(true); }

  ConfigScreen& screen;
};

}  // namespace virdal::test_support
