/*
 * Checks how a build turns stored item texts into the state of option button groups. A case writes
 * a definition with one group row, starts a model on it, builds with a stored text and compares
 * the chosen and enabled state of the group's buttons. The sections are the same throughout, so
 * results differ by the row, the stored text and the model. The last tests follow two kinds of
 * state that outlive a single build: the edit flag, and the buttons a read-only row has disabled.
 */
#include "items/option_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/item_fixture.h"

namespace virdal {
namespace option_groups_test {

using test_support::DefinitionFile;
using test_support::InputTypeSection;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::Joined;
using test_support::RangeSection;

// The position of a row is the index of its button, so "ON" in T0 belongs to button 1. NoCode and
// Trace back have no code before the comma; storing such a text leaves the whole group unchosen.
std::vector<std::string> Sections() {
  return Joined({InputTypeSection({"01,TC K,,,,N,,,", ",NoCode,,,,N,,,"}),
                 RangeSection("T0", {"a,OFF", "b,ON", "c,", "d,", "e,"}),
                 {"$I21QR", "0,Direct", ",Trace back", "2,Fixed value"}});
}

// The key names the section whose rows are compared with the stored text. With read_only "Y",
// last_button is the highest button index the row may disable; buttons above it stay enabled.
ItemLine GroupLine(const std::string& item, const std::string& key, const std::string& frame,
                   const std::string& read_only = "", const std::string& last_button = "") {
  return {.item = item, .title = "ｸﾞﾙｰﾌﾟ", .key = key, .frame = frame, .last_button = last_button,
          .read_only = read_only};
}

struct ButtonState {
  bool chosen;
  bool enabled;
  // Lets EXPECT_EQ compare whole vectors of states, so a group with too many or too few buttons
  // fails as well.
  bool operator==(const ButtonState&) const = default;
};

std::vector<ButtonState> States(const ConfigScreen& screen, const std::string& group) {
  std::vector<ButtonState> states;
  // Walks the indices the group really has, so Opt_Table gives two states and Opt_Backup three.
  for (int index : screen.Indices(group)) {
    const auto& button = screen.Get<OptionButton>(group, index);
    states.push_back({button.Value(), button.Enabled()});
  }
  return states;
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ButtonState. A failure then prints "chosen/enabled" and not raw bytes.
void PrintTo(const ButtonState& state, std::ostream* out) {
  *out << (state.chosen ? "chosen" : "-") << '/' << (state.enabled ? "enabled" : "disabled");
}

constexpr ButtonState kOff{false, true};
constexpr ButtonState kOn{true, true};
constexpr ButtonState kDisabled{false, false};

// The stored value chooses its button; a read-only row leaves only one button enabled.
TEST(OptionGroupTest, TheStoredValueChoosesItsButtonAndAReadOnlyRowKeepsOneEnabled) {
  // Read-only rows differ when the text matches no row: the input type and backup groups lose
  // their buttons up to the last one, while the range list keeps button 0 enabled though unchosen.
  // In the final case the last button is 1, so button 0 is chosen, button 1 is disabled and button
  // 2 is out of the row's reach.
  const struct {
    const char* what;
    ItemLine line;
    const char* stored;
    const char* group;
    std::vector<ButtonState> states;
  } kCases[] = {
      {"input type", GroupLine("10", "$I10", "4"), "TC K", "Opt_Table", {kOn, kOff}},
      {"input type without code", GroupLine("10", "$I10", "4"), "NoCode", "Opt_Table", {kOff, kOff}},
      {"read-only, value in no row", GroupLine("10", "$I10", "4", "Y", "1"), "other", "Opt_Table",
       {kDisabled, kDisabled}},
      {"read-only, value in row 1", GroupLine("11", "$I11", "2", "Y", "1"), "ON", "Opt_Lnr",
       {kDisabled, kOn}},
      {"read-only range list, value in no row", GroupLine("11", "$I11", "2", "Y", "1"), "other", "Opt_Lnr",
       {kOff, kDisabled}},
      {"backup", GroupLine("21", "$I21QR", "6"), "Fixed value", "Opt_Backup", {kOff, kOff, kOn}},
      {"backup row without code", GroupLine("21", "$I21QR", "6"), "Trace back", "Opt_Backup", {kOff, kOff, kOff}},
      {"read-only up to button 1", GroupLine("21", "$I21QR", "6", "Y", "1"), "Direct", "Opt_Backup",
       {kOn, kDisabled, kOff}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({c.line}, Sections()));
    ItemFixture::BuildWith(screen, {{std::stoi(c.line.item), c.stored}});
    EXPECT_EQ(States(screen, c.group), c.states);
    EXPECT_TRUE(screen.Get<Frame>("Frame", std::stoi(c.line.frame)).Visible());
    EXPECT_EQ(screen.Get<Frame>("Frame", std::stoi(c.line.frame)).Caption(), "ｸﾞﾙｰﾌﾟ");
  }
}

// On the square-root models the range list's value chooses a button of the root group; the
// captions still go on the linearization group.
TEST(OptionGroupTest, TheRootModelsChooseTheRootGroupAndCaptionTheLinearizationGroup) {
  // "ON" is row 1 of T0, so button 1 is expected in whichever group the model uses.
  const struct {
    const char* model;
    const char* chosen_group;
  } kCases[] = {{"QH.def", "Opt_Root"}, {"QHC.def", "Opt_Root"}, {"QHY.def", "Opt_Lnr"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, DefinitionFile({GroupLine("11", "$I11", "2")}, Sections()));
    ItemFixture::BuildWith(screen, {{11, "ON"}});
    EXPECT_TRUE(screen.Get<OptionButton>(c.chosen_group, 1).Value());
    EXPECT_EQ(screen.Get<OptionButton>("Opt_Lnr", 0).Caption(), "無");
    EXPECT_EQ(screen.Get<OptionButton>("Opt_Lnr", 1).Caption(), "有");
    EXPECT_EQ(screen.Get<OptionButton>("Opt_Root", 1).Caption(), "With");
  }
}

TEST(OptionGroupTest, ChoosingAButtonDuringTheBuildIsNoEdit) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({GroupLine("21", "$I21QR", "6")}, Sections()));
  screen.Image.SetValue(1, 21, "Direct");
  // Cleared after the value is stored, so that a set flag afterwards could come from the build
  // alone.
  screen.DataModified = false;
  BuildItemControls(screen);
  // Without a chosen button the check of the flag would prove nothing, hence the ASSERT.
  ASSERT_TRUE(screen.Get<OptionButton>("Opt_Backup", 0).Value());
  EXPECT_FALSE(screen.DataModified);
}

// Buttons a read-only row disabled stay so within the model; the next model starts with all of
// them enabled.
TEST(OptionGroupTest, AModelChangeEnablesTheButtonsAReadOnlyRowDisabled) {
  ItemFixture f;
  // The second model's file has to exist before it is chosen below. Its row differs from the first
  // one just in not being read-only.
  f.WriteDefinition("QHY1.def", DefinitionFile({GroupLine("21", "$I21QR", "6")}, Sections()));
  ConfigScreen& screen =
      f.StartOnModel("QHY.def", DefinitionFile({GroupLine("21", "$I21QR", "6", "Y", "2")}, Sections()));
  // "other" matches no row and the last button is 2, so all three buttons end up disabled.
  ItemFixture::BuildWith(screen, {{21, "other"}});
  ASSERT_EQ(States(screen, "Opt_Backup"), (std::vector<ButtonState>{kDisabled, kDisabled, kDisabled}));
  // A second build on the same model must not enable them again.
  BuildItemControls(screen);
  EXPECT_EQ(States(screen, "Opt_Backup"), (std::vector<ButtonState>{kDisabled, kDisabled, kDisabled}));

  f.ChooseModel(screen, "QHY1.def");
  EXPECT_EQ(States(screen, "Opt_Backup"), (std::vector<ButtonState>{kOff, kOff, kOff}));
}

}  // namespace option_groups_test
}  // namespace virdal
