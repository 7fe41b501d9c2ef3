// Item lines before and between models, on the shipped files: a screen shows none of the controls its
// item screen fills (number, title, value box, list, option frame and its buttons, unit) until a
// model's rows show them, so none of their design placeholders and no empty list; a model change
// hides the lines of the model before and shows those of the model chosen, so that the screen
// stands as when the model is the first one chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/shell_profile.h"
#include "support/copied_program.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/shipped_models.h"

namespace virdal {
namespace item_lines_before_a_model_test {

using test_support::InstalledProgram;

// The arrays whose elements the definition rows name.
constexpr const char* kItemArrays[] = {"lbl_Item", "Label", "Text", "Combo", "Frame", "lbl_unit"};

// In view: the control and every frame around it visible (on any tab page).
bool InView(const Control& control) {
  for (const Control* at = &control; at && at->Kind() != ControlKind::TabControl; at = at->Container())
    if (!at->Visible()) return false;
  return true;
}

std::string NameOf(const Control& control) {
  std::string name = control.Name();
  if (control.Index() != Control::kNoIndex) name += "(" + std::to_string(control.Index()) + ")";
  return name;
}

bool InOptionFrame(const Control& control) {
  return control.Kind() == ControlKind::OptionButton && control.Container() && control.Container()->Name() == "Frame";
}

// The item-line controls in view, with their captions.
std::vector<std::string> ItemLinesInView(const ConfigScreen& screen) {
  std::vector<std::string> shown;
  for (const Control* control : screen.Controls()) {
    const bool item_array = std::find(std::begin(kItemArrays), std::end(kItemArrays), control->Name()) != std::end(kItemArrays);
    if ((item_array || InOptionFrame(*control)) && InView(*control))
      shown.push_back(NameOf(*control) + " \"" + control->Caption() + "\"");
  }
  return shown;
}

// What the user can see of the screen: every control in view on an enabled page, with its caption,
// text or chosen state.
std::vector<std::string> ScreenInView(const ConfigScreen& screen) {
  std::vector<std::string> shown;
  for (const Control* control : screen.Controls()) {
    if (!test_support::Reachable(*control)) continue;
    std::string seen = NameOf(*control) + " \"" + control->Caption() + "\"";
    if (const auto* box = dynamic_cast<const TextBox*>(control)) seen += " " + box->Text();
    if (const auto* list = dynamic_cast<const ComboBox*>(control))
      seen += " " + list->Text() + " of " + std::to_string(list->ListCount());
    if (const auto* option = dynamic_cast<const OptionButton*>(control)) seen += option->Value() ? " on" : " off";
    shown.push_back(seen + (control->Enabled() ? "" : " disabled"));
  }
  return shown;
}

// Each screen as it stands after its load, before its first model (the one screen that builds its
// fixed model at load aside): the start screen as the program starts, the others as they are first
// loaded, which a screen shown for a model whose definition cannot be read keeps.
TEST(ItemLinesBeforeAModelTest, NoScreenShowsAnItemLineBeforeAModel) {
  InstalledProgram program;
  for (const auto& identity : kScreens) {
    if (ShellProfileOf(identity.id).fixed_definition) continue;
    SCOPED_TRACE(identity.name);
    ConfigScreen& screen = ScreenInstance(program.app, identity.id);
    screen.EnsureLoaded();
    EXPECT_EQ(ItemLinesInView(screen), std::vector<std::string>{});
  }
}

// A model whose definition cannot be read leaves its screen as before a model, whatever the design
// shows of the item lines that the model change's clearing does not hide.
TEST(ItemLinesBeforeAModelTest, AModelWhoseDefinitionCannotBeReadShowsNoItemLine) {
  for (const std::string& model : test_support::OneModelOfEachScreen()) {
    const ScreenId screen_id = test_support::CopiedSystemFolder::ScreenOfModel(model);
    if (ShellProfileOf(screen_id).fixed_definition) continue;
    SCOPED_TRACE(model);
    test_support::CopiedProgram program;
    std::filesystem::remove(program.DefinitionPath(model));
    program.Start();
    EXPECT_EQ(ItemLinesInView(program.Choose(model)), std::vector<std::string>{});
  }
}

// The start screen as the user first meets it: no English design caption in view (the captions in
// view that hold no Japanese are those the program gives in English).
TEST(ItemLinesBeforeAModelTest, TheStartScreenShowsNoDesignCaption) {
  InstalledProgram program;
  const ConfigScreen& start = ScreenInstance(program.app, ScreenId::QyConfig);
  ASSERT_TRUE(start.Visible());
  std::vector<std::string> latin;
  for (const Control* control : start.Controls()) {
    const std::string& caption = control->Caption();
    if (!InView(*control) || caption.empty() || std::any_of(caption.begin(), caption.end(), [](char c) { return c & 0x80; }))
      continue;
    latin.push_back(NameOf(*control) + " \"" + caption + "\"");
  }
  EXPECT_EQ(latin, (std::vector<std::string>{"lbl_FrmVersion \"VIRDAL Ver12.09\"", "OptCom1 \"COM 1\"",
                                             "OptCom2 \"COM 2\"", "OptCom3 \"COM 3\"", "OptCom4 \"COM 4\"",
                                             "cmdMonitorON \"ON\"", "cmdMonitorOFF \"OFF\""}));
}

// Every shipped model chosen after each other model of its family, in list order and back, shows
// what it shows when it is the first model the program is given.
TEST(ItemLinesBeforeAModelTest, AModelShowsItsOwnLinesWhateverModelCameBefore) {
  std::map<std::string, std::vector<std::string>> first;
  for (const std::string& model : test_support::ShippedModelFiles()) {
    InstalledProgram program;
    first[model] = ScreenInView(program.Choose(model));
  }
  const std::vector<std::string> models = test_support::ShippedModelFiles();
  std::vector<std::string> walk = models;
  walk.insert(walk.end(), models.rbegin(), models.rend());
  InstalledProgram program;
  std::string before = "no model";
  for (const std::string& model : walk) {
    SCOPED_TRACE(model + " after " + before);
    const std::vector<std::string> shown = ScreenInView(program.Choose(model));
    EXPECT_EQ(shown, first[model]);
    before = model;
  }
}

}  // namespace item_lines_before_a_model_test
}  // namespace virdal
