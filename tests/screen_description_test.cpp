/*
 * Checks screen descriptions in two ways: as data, by comparing the descriptions DescribeScreen
 * keeps with freshly built ones, and as controls, by building a description on a form over a
 * headless runtime and reading the controls back. BuiltScreen serves the second way, and each use
 * makes its own form, so no check sees state left by another. The checks of indices, tab pages and
 * design states cover the QyConfig design alone, while the input mode check runs over each screen
 * in kScreens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/headless_runtime.h"
#include "shell/screens/screen_descriptions.h"

namespace virdal {
namespace screen_description_test {

// Declaration order matters here: the manager is made from the runtime and the form from the
// manager, so each must be declared before the one that uses it, and they are destroyed in
// reverse. BuildOn runs in the constructor body, when all three exist.
struct BuiltScreen {
  HeadlessRuntime runtime;
  FormManager manager{runtime};
  Form form{manager, "QyConfig"};
  explicit BuiltScreen(const ScreenDescription& description) { description.BuildOn(form); }
};

// Both ends are included, so Range(0, 3) gives 0, 1, 2, 3; a last below first gives an empty
// vector.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// The controls of a description as "name(index)", in creation order.
std::vector<std::string> ControlNames(const ScreenDescription& description) {
  std::vector<std::string> names;
  for (const ControlDesign& design : description.Designs())
    names.push_back(design.name + "(" + std::to_string(design.index) + ")");
  return names;
}

TEST(ScreenDescriptionsTest, EachScreenKeepsOneDescriptionAsItsDesignBuildsIt) {
  const struct {
    ScreenId screen;
    ScreenDescription built;
  } kScreensBuilt[] = {
      {ScreenId::QyConfig, DescribeQyConfig()},
      {ScreenId::g2QyConfig_V4, DescribeG2QyConfigV4V5(ScreenId::g2QyConfig_V4)},
      {ScreenId::g2QyConfig_V5, DescribeG2QyConfigV4V5(ScreenId::g2QyConfig_V5)},
      {ScreenId::g8QyConfig, DescribeG8QyConfig()},
  };
  for (const auto& c : kScreensBuilt) {
    const ScreenDescription& kept = DescribeScreen(c.screen);
    // Compares addresses, not contents: a second call must hand back the same object, so a
    // description rebuilt on each call would fail even with equal controls.
    EXPECT_EQ(&DescribeScreen(c.screen), &kept) << IdentityOf(c.screen).name;
    EXPECT_EQ(ControlNames(kept), ControlNames(c.built)) << IdentityOf(c.screen).name;
    EXPECT_EQ(kept.client_width, c.built.client_width) << IdentityOf(c.screen).name;
    EXPECT_EQ(kept.client_height, c.built.client_height) << IdentityOf(c.screen).name;
  }
  for (const auto& screen : kScreens) {
    for (const auto& other : kScreens) {
      // Two screens sharing one kept object would pass the identity check above, so each pair of
      // different ids must also give different addresses.
      if (screen.id != other.id) {
        EXPECT_NE(&DescribeScreen(screen.id), &DescribeScreen(other.id)) << screen.name;
      }
    }
  }
}

TEST(QyConfigDescriptionTest, ItemArraysHaveEveryIndexOfTheirRange) {
  BuiltScreen screen(DescribeQyConfig());
  // `last` is the highest index, not a count: 54 stands for the 55 controls 0 to 54. A gap in an
  // array makes Indices differ from Range.
  const struct {
    const char* array;
    int last;
  } arrays[] = {{"lbl_Item", 54}, {"Label", 44}, {"Text", 43}, {"Combo", 3}, {"Frame", 9}, {"lbl_unit", 40}};
  for (const auto& array : arrays) EXPECT_EQ(screen.form.Indices(array.array), Range(0, array.last)) << array.array;
  EXPECT_EQ(screen.form.Indices("Opt_Alarm"), Range(0, 3));
  EXPECT_EQ(screen.form.Indices("optTempUnit"), Range(0, 2));
}

TEST(QyConfigDescriptionTest, ControlsSitOnTheirTabsAndFrames) {
  BuiltScreen screen(DescribeQyConfig());
  const auto& tabs = screen.form.Get<TabControl>("QyCfg_Tab");
  EXPECT_EQ(tabs.Tabs(), 7);
  // An index of -1 is for a control outside any array. Pages count from 0, so the seven tabs are
  // pages 0 to 6.
  const struct {
    const char* name;
    int index;
    int page;
  } placements[] = {{"lst_TypeSelect", -1, 0}, {"Text", 1, 0},     {"Text", 0, 0},         {"Combo", 3, 1},
                    {"Opt_Lnr", 1, 1},         {"Text", 36, 2},    {"Opt_Recovery", 1, 2}, {"LnrFlexGrid", -1, 3},
                    {"Combo", 2, 4},           {"OptCom4", -1, 5}, {"Text", 43, 6},        {"cmdSet", -1, 6}};
  for (const auto& at : placements)
    EXPECT_TRUE(IsInside(screen.form.Get<Control>(at.name, at.index), tabs, at.page))
        << at.name << "(" << at.index << ")";
  EXPECT_TRUE(IsInside(screen.form.Get<Control>("Opt_Alarm", 2), screen.form.Get<Control>("Frame", 8)));
  EXPECT_FALSE(IsInside(screen.form.Get<Control>("flaMsg_CannotEnd"), tabs)) << "the notice sits on the window";
}

TEST(QyConfigDescriptionTest, DesignStatesOfBoxesAndFrames) {
  BuiltScreen screen(DescribeQyConfig());
  const Form& f = screen.form;
  EXPECT_EQ(f.Get<TextBox>("Text", 1).MaxLength(), 10);
  EXPECT_EQ(f.Get<TextBox>("Text", 19).MaxLength(), 16);
  EXPECT_FALSE(f.Get<TextBox>("Text", 19).Locked());
  for (const char* name : {"txtDirName", "txtFileTitle", "txtLnrRow", "txtLnrCol"}) {
    EXPECT_TRUE(f.Get<TextBox>(name).Locked()) << name;
    EXPECT_EQ(f.Get<TextBox>(name).BackColor(), SysColor::kButtonFace) << name;
  }
  EXPECT_TRUE(f.Get<TextBox>("Text", 0).Locked());
  EXPECT_EQ(f.Get<TextBox>("Text", 0).BackColor(), SysColor::kWindowBackground);
  EXPECT_TRUE(f.Get<TextBox>("txtMemo").MultiLine());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(f.Get<Frame>("Frame", i).Visible()) << i;
  EXPECT_TRUE(f.Get<Frame>("Frame", 6).Visible());
  EXPECT_FALSE(f.Get<TextBox>("Text", 5).Visible());
  EXPECT_FALSE(f.Get<Label>("lbl_Waitfor").Visible());
  EXPECT_FALSE(f.Get<Frame>("flaMsg_CannotEnd").Visible());
  EXPECT_TRUE(f.Get<OptionButton>("OptCom1").Value());
  EXPECT_EQ(f.Get<Grid>("LnrFlexGrid").Rows(), 101);
  EXPECT_EQ(f.Get<Label>("lbl_unit", 3).FontName(), "Arial");
  // The interval is part of the design although the timer starts disabled, so both are checked.
  EXPECT_EQ(f.Get<TimerControl>("Item03_MonitorTimer").Interval(), 200);
  EXPECT_FALSE(f.Get<TimerControl>("Item03_MonitorTimer").Enabled());
}

// The tag, which the device keeps in single bytes, asks the input method for half-width letters and
// digits on every screen; no other box asks for an input mode.
TEST(ScreenDescriptionsTest, OnlyTheTagAsksForHalfWidthInput) {
  for (const auto& identity : kScreens) {
    SCOPED_TRACE(identity.name);
    BuiltScreen screen(DescribeScreen(identity.id));
    for (const Control* control : screen.form.Controls()) {
      // Controls() lists controls of other kinds too; for those the cast gives null and they are
      // skipped.
      const auto* box = dynamic_cast<const TextBox*>(control);
      if (!box) continue;
      // The name alone is not enough, as the boxes of the array share "Text"; only index 1 is the
      // tag.
      const bool tag = box->Name() == "Text" && box->Index() == 1;
      EXPECT_EQ(box->InputMode(), tag ? InputMethodMode::kHalfWidthAlphanumeric : InputMethodMode::kAny)
          << box->Name() << "(" << box->Index() << ")";
    }
  }
}

}  // namespace screen_description_test
}  // namespace virdal
