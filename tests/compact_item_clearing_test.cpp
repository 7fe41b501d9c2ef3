#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/item_rows.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"

namespace virdal {
namespace compact_item_clearing_test {

using test_support::DefinitionRow;
using test_support::FamilyFixture;
using test_support::InstalledProgram;

struct Element {
  const char* array;
  int index;
};

// The definition column that names elements of the array.
DefinitionColumn NamingColumn(const std::string& array) {
  if (array == "Text") return DefinitionColumn::kTextIndex;
  if (array == "Combo") return DefinitionColumn::kComboIndex;
  return DefinitionColumn::kUnitLabelIndex;
}

std::vector<std::string> RowsNaming(ScreenId id, const std::vector<Element>& elements) {
  const DefinitionLayout layout = DefinitionProfileOf(id).layout;
  std::vector<std::string> rows;
  for (const Element& element : elements)
    rows.push_back(DefinitionRow("01", std::to_string(10 + rows.size()),
                                 {{ColumnIndex(layout, NamingColumn(element.array)), std::to_string(element.index)}}));
  return rows;
}

// A model change on the compact and micro screens: whatever the replaced model's rows showed is
// hidden, also beyond the walked ranges, while the design's own controls that no row names stay.
TEST(CompactItemClearingTest, AModelChangeLeavesNothingOfThePreviousModelVisible) {
  const struct {
    ScreenId id;
    std::vector<Element> named_by_rows;
    std::vector<Element> design_controls;
  } kCases[] = {
      {ScreenId::g2QyConfig, {{"Text", 0}, {"lbl_unit", 0}}, {}},
      {ScreenId::g2UnivConfig, {{"Text", 0}, {"lbl_unit", 0}}, {}},
      {ScreenId::g8QyConfig, {{"Text", 21}, {"lbl_unit", 18}, {"lbl_unit", 19}}, {{"Text", 22}, {"lbl_unit", 20}}},
      {ScreenId::g2QyConfig_V2, {{"Combo", 4}, {"Combo", 5}, {"Text", 20}, {"Text", 23}}, {{"Frame", 5}}},
      {ScreenId::g2QyConfig_V3, {{"Text", 0}, {"lbl_unit", 0}}, {{"Frame", 5}}},
      {ScreenId::g2QyConfig_V4, {{"Combo", 4}, {"Combo", 6}}, {{"Frame", 5}}},
      {ScreenId::g2QyConfig_V5, {{"Combo", 4}, {"Combo", 5}}, {{"Frame", 5}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(IdentityOf(c.id).name);
    FamilyFixture f(c.id);
    f.WriteDefinition(RowsNaming(c.id, c.named_by_rows));
    ConfigScreen& screen = f.Show();
    // What the build of the model showed.
    for (const auto& [array, index] : c.named_by_rows) {
      Control& control = screen.Get<Control>(array, index);
      control.SetVisible(true);
      control.SetCaption("mA");
    }
    for (const auto& [array, index] : c.design_controls) screen.Get<Control>(array, index).SetVisible(true);

    screen.RunStep(ScreenStep::HideItemControls);

    for (const auto& [array, index] : c.named_by_rows) {
      SCOPED_TRACE(std::string(array) + "(" + std::to_string(index) + ")");
      const Control& control = screen.Get<Control>(array, index);
      EXPECT_FALSE(control.Visible());
      if (std::string(array) == "lbl_unit") {
        EXPECT_EQ(control.Caption(), "");
      }
    }
    for (const auto& [array, index] : c.design_controls)
      EXPECT_TRUE(screen.Get<Control>(array, index).Visible()) << array << "(" << index << ")";
  }
}

// The shipped models of the pulse screen's third generation: no value box stands on the screen that
// none of the model's rows names (an untitled box would take text that nothing sends).
TEST(CompactItemClearingTest, EveryValueBoxShownBelongsToARowOfTheModel) {
  InstalledProgram program;
  for (const char* model : {"G2YPA.def", "G2YPB.def"}) {
    SCOPED_TRACE(model);
    const ConfigScreen& screen = program.Choose(model);
    ASSERT_EQ(screen.id(), ScreenId::g2QyConfig_V3);
    for (int index = 0; const TextBox* box = screen.Find<TextBox>("Text", index); ++index) {
      if (!box->Visible()) continue;
      bool named = false;
      for (int row = 0; row < DefinitionRows(screen); ++row)
        named = named || ItemRow(screen, row).ControlIndex(DefinitionColumn::kTextIndex) == index;
      EXPECT_TRUE(named) << "Text(" << index << ") is shown";
    }
  }
}

// Unsetting the option buttons stores nothing and leaves every button editable for the next model.
TEST(CompactItemClearingTest, ResettingTheOptionGroupsUnsetsAndEnablesWithoutAClick) {
  for (ScreenId id : {ScreenId::g2QyConfig, ScreenId::g2UnivConfig, ScreenId::g8QyConfig, ScreenId::g2QyConfig_V2,
                      ScreenId::g2QyConfig_V3, ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5}) {
    SCOPED_TRACE(IdentityOf(id).name);
    FamilyFixture f(id);
    ConfigScreen& screen = f.Show();
    int clicks = 0;
    for (int index : {0, 1}) {
      auto& button = screen.Get<OptionButton>("Opt_Lnr", index);
      button.OnClick = [&clicks](Cause) { ++clicks; };
      button.SetValue(index == 1);
      button.SetEnabled(false);
    }
    clicks = 0;

    screen.RunStep(ScreenStep::ResetOptionGroups);

    for (int index : {0, 1}) {
      const auto& button = screen.Get<OptionButton>("Opt_Lnr", index);
      EXPECT_FALSE(button.Value());
      EXPECT_TRUE(button.Enabled());
    }
    EXPECT_EQ(clicks, 0);
  }
}

}  // namespace compact_item_clearing_test
}  // namespace virdal
