// The universal-input screen as the build shows the stored values: the scale boxes the input and
// output types lock, the lists and their lock, the burnout group of a read-only row, and the
// controls of the input type's linearizer mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "items/item_colors.h"
#include "items/item_screen.h"
#include "support/universal_input_fixture.h"

namespace virdal {
namespace universal_input_screen_test {

using test_support::ConfigLines;
using test_support::DefinitionFile;
using test_support::ItemBox;
using test_support::ItemFrame;
using test_support::UniversalInputFixture;

constexpr int kLinearizerTab = 3;

bool ShownLocked(const TextBox& box) {
  EXPECT_EQ(box.BackColor(), box.Locked() ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
  EXPECT_EQ(box.ForeColor(), ItemColors::kNormalFore);
  return box.Locked();
}

std::vector<std::string> ListOf(const ComboBox& box) {
  std::vector<std::string> entries;
  for (int row = 0; row < box.ListCount(); ++row) entries.push_back(box.List(row));
  return entries;
}

TEST(UniversalInputScreenTest, TheTypesLockTheScalesTheyFix) {
  const struct {
    int type_item;
    const char* type;
    bool scale_locked;
  } kCases[] = {
      {10, "mV-Z:", false},
      {10, "mV-0:", false},
      {10, "mV-1: 0-5V", true},
      {10, "mV-4: 4-20mA", true},
      {10, "Tc-2: K(CA)", false},
      {10, "RB-1: Pt100", false},
      {10, "POT: Potentiometer", false},
      {11, "mV-0:", false},
      {11, "mV-Z:", false},
      {11, "V-1: 0-5V", true},
      {11, "mA-1: 4-20mA", true},
      {11, "", true},
  };
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type_item == 10 ? "input " : "output ") + c.type);
    UniversalInputFixture::BuildWith(screen, {{10, ""}, {11, "mV-0:"}, {c.type_item, c.type}});
    const char* low = c.type_item == 10 ? "14" : "12";
    const char* high = c.type_item == 10 ? "15" : "13";
    EXPECT_EQ(ShownLocked(ItemBox(screen, low)), c.scale_locked);
    EXPECT_EQ(ShownLocked(ItemBox(screen, high)), c.scale_locked);
  }
}

TEST(UniversalInputScreenTest, AReadOnlyScaleStaysLockedUnderAFreeType) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnDefinition(DefinitionFile({{.item = "10", .combo = "0", .key = "$I10"},
                                                             {.item = "14", .text_box = "4", .read_only = "Y"},
                                                             {.item = "15", .text_box = "5"}},
                                                            {"$I10", "11,mV-Z:,-10000,10000,1,mV,,Y,L"}));
  UniversalInputFixture::BuildWith(screen, {{10, "mV-Z:"}});
  EXPECT_TRUE(ShownLocked(ItemBox(screen, "14")));
  EXPECT_FALSE(ShownLocked(ItemBox(screen, "15")));
}

// The input-type list offers the types marked "Y"; one marked "N" is shown but locks the list, one
// marked "" or unknown is shown and chosen from the list as usual.
TEST(UniversalInputScreenTest, TheInputListOffersTheMarkedTypesAndShowsAnyStoredOne) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  const auto& inputs = screen.Get<ComboBox>("Combo", 0);
  const TextTable& types = screen.Definition.Option("$I10");
  std::vector<std::string> offered;
  for (int row = 0; row < types.rows(); ++row)
    if (types.Cell(row, 7) == "Y") offered.push_back(types.Cell(row, 1));
  EXPECT_EQ(ListOf(inputs), offered);
  EXPECT_EQ(ListOf(screen.Get<ComboBox>("Combo", 1)),
            (std::vector<std::string>{"mV-0:", "V-1: 0-5V", "V-2: 1-5V", "V-3: 0-10V", "mA-1: 4-20mA", "mA-2: 0-20mA",
                                      "mA-3: 0-16mA", "mA-4: 2-10mA"}));

  const struct {
    const char* type;
    bool locked;
  } kCases[] = {{"RB-U2: User's RTD 2W", true}, {"Tc-0: N(NN)", false}, {"Tc-2: K(CA)", false}, {"Tc-99", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    UniversalInputFixture::BuildWith(screen, {{10, c.type}});
    EXPECT_EQ(inputs.Text(), c.type);
    EXPECT_EQ(inputs.Locked(), c.locked);
    EXPECT_EQ(inputs.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    EXPECT_EQ(screen.Image.Value(1, 10), c.type);
  }
}

// A read-only burnout row keeps every button shown and only the chosen one enabled; a stored value
// that names no button (the section's third row) or no row chooses nothing.
TEST(UniversalInputScreenTest, AReadOnlyBurnoutKeepsOnlyTheChosenButtonEnabled) {
  const struct {
    const char* stored;
    bool chosen[2];
    bool enabled[2];
  } kCases[] = {
      {"DOWNSCALE", {false, true}, {false, true}},
      {"UPSCALE", {true, false}, {true, false}},
      {"NONE", {false, false}, {false, false}},
      {"SIDEWAYS", {false, false}, {true, true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    UniversalInputFixture f;
    ConfigScreen& screen = f.StartOnDefinition(
        DefinitionFile({{.item = "24", .key = "$I24", .frame = "3", .last_button = "1", .read_only = "Y"}},
                       {"$I24", "0,UPSCALE,上限,Upscale", "1,DOWNSCALE,下限,Downscale", "2,NONE,なし,None"}));
    UniversalInputFixture::BuildWith(screen, {{24, c.stored}});
    for (int button = 0; button < 2; ++button) {
      const auto& option = screen.Get<OptionButton>("optBurn", button);
      EXPECT_TRUE(option.Visible()) << button;
      EXPECT_EQ(option.Value(), c.chosen[button]) << button;
      EXPECT_EQ(option.Enabled(), c.enabled[button]) << button;
    }
    EXPECT_EQ(screen.Get<OptionButton>("optBurn", 0).Caption(), "上限");
    EXPECT_EQ(screen.Get<OptionButton>("optBurn", 1).Caption(), "下限");
    EXPECT_EQ(screen.Image.Value(1, 24), c.stored);
  }
}

// The linearizer mode of the stored input type, after OPEN of a saved file and after a build.
TEST(UniversalInputScreenTest, TheLinearizerModeSwitchesFramesHintAndTab) {
  const struct {
    const char* type;
    const char* linearization;
    bool tab;
    const char* hint;  // nullptr: hidden
    bool percent_table;
  } kCases[] = {
      {"mV-1: 0-5V", "ON", true, nullptr, true},
      {"POT: Potentiometer", "OFF", false, nullptr, true},
      {"Tc-U: User's TC", "ON", true, "「ﾘﾆｱﾗｲｻﾞ」ﾀﾌﾞを選択し、熱電対のﾃｰﾌﾞﾙを作成して下さい。", false},
      {"RB-U: User's RTD", "OFF", true, "「ﾘﾆｱﾗｲｻﾞ」ﾀﾌﾞを選択し、測温体のﾃｰﾌﾞﾙを作成して下さい。", false},
      {"Tc-2: K(CA)", "ON", false, nullptr, false},
      {"XYZ", "ON", false, nullptr, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    UniversalInputFixture f;
    ConfigScreen& screen = f.StartOnInstalledDefinition();
    const std::string file = f.DataPath("saved.cfg");
    test_support::WriteCp932File(file, ConfigLines("Univ.def",
                                                   {"\"1\",\"10\",\"" + std::string(c.type) + "\"",
                                                    "\"1\",\"23\",\"" + std::string(c.linearization) + "\""},
                                                   "", {""}));
    f.ClickOpen(screen, file);
    for (const char* after : {"OPEN", "a build"}) {
      SCOPED_TRACE(after);
      EXPECT_EQ(screen.Tabs().TabEnabled(kLinearizerTab), c.tab);
      const auto& hint = screen.Get<Label>("lbl_Tc99User");
      EXPECT_EQ(hint.Visible(), c.hint != nullptr);
      if (c.hint) {
        EXPECT_EQ(hint.Caption(), c.hint);
      }
      EXPECT_EQ(ItemFrame(screen, "21").Visible(), !c.percent_table);
      EXPECT_EQ(ItemFrame(screen, "24").Visible(), !c.percent_table);
      EXPECT_EQ(ItemFrame(screen, "23").Visible(), c.percent_table);
      BuildItemControls(screen);
      screen.RunStep(ScreenStep::ApplyLinearizerMode);
    }
  }
}

}  // namespace universal_input_screen_test
}  // namespace virdal
