#include "items/option_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "platform/runtime.h"
#include "support/first_generation_lines.h"

namespace virdal {
namespace option_events_test {

using test_support::ItemFixture;
using test_support::OpenFixture;
using test_support::UserChooseEntry;
using test_support::UserClickOption;

constexpr int kLinearizerTab = 3;

// The user presses EXIT; true when the program ended.
bool UserExits(ConfigScreen& screen) {
  try {
    OpenFixture::Click(screen, "cmdExit");
  } catch (const ProgramEnd&) {
    return true;
  }
  return false;
}

struct OptionCase {
  const char* model;
  const char* group;
  int button;
  int item;
  const char* stored;
};

constexpr OptionCase kOptionCases[] = {
    {"QR2.def", "Opt_Backup", 1, 21, "TRACE BACK"}, {"QR2.def", "Opt_Updown", 2, 23, "ACCELERATED"},
    {"QR2.def", "Opt_Alarm", 3, 25, "ALL"},         {"QR2.def", "Opt_Recovery", 1, 31, "FIXED"},
    {"QZ.def", "Opt_Table", 1, 10, "ON"},           {"QHWZ1.def", "Opt_Lnr", 1, 11, "ON"},
    {"QH.def", "Opt_Root", 1, 11, "WITH"},          {"QK.def", "optTempUnit", 2, 21, "K"},
};

// A button stores its row's value text into its group's item; the user's choice is an edit that
// EXIT asks to save.
TEST(OptionEventsTest, AUsersChoiceStoresTheValueTextAndAsksToSaveOnExit) {
  for (const auto& c : kOptionCases) {
    SCOPED_TRACE(c.group);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model);
    ASSERT_FALSE(screen.DataModified);
    UserClickOption(screen, c.group, c.button);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    EXPECT_TRUE(screen.DataModified);

    f.headless.messages.Answer(MsgAnswer::kCancel);
    EXPECT_FALSE(UserExits(screen));
    EXPECT_EQ(f.headless.messages.Log(),
              (std::vector<ShownBox>{{"データは変更されています。保存しますか。", 35, "ﾌｧｲﾙに保存"}}));
  }
}

// The build shows the stored choice by choosing its button, which is no edit.
TEST(OptionEventsTest, TheSameChoiceMadeByABuildAsksNothingOnExit) {
  for (const auto& c : kOptionCases) {
    SCOPED_TRACE(c.group);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model);
    ItemFixture::BuildWith(screen, {{c.item, c.stored}});
    EXPECT_TRUE(screen.Get<OptionButton>(c.group, c.button).Value());
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    EXPECT_FALSE(screen.DataModified);
    EXPECT_TRUE(UserExits(screen));
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

// After a model click, which chooses the default linearization "OFF", and after the user's choice
// the linearizer tab is enabled exactly while the model's linearizer is in use: by its option, by
// QLB's input type, or always on QHY.
TEST(OptionEventsTest, TheLinearizerTabFollowsTheModelsLinearizationChoice) {
  const struct {
    const char* model;
    // The option pair (0 off, 1 on), or else the input types that use the linearizer and not.
    const char* options;
    const char* on_type;
    const char* off_type;
  } kCases[] = {
      {"QHY.def", "", "DC-1: mV", "DC-2: mA"},
      {"QHWZ1.def", "Opt_Lnr", "", ""},
      {"QHY1.def", "Opt_Lnr", "", ""},
      {"QHWZ2.def", "Opt_Lnr", "", ""},
      {"QG.def", "Opt_Table", "", ""},
      {"10QKU.def", "Opt_Table", "", ""},
      {"QDE.def", "Opt_Table", "", ""},
      {"QZ.def", "Opt_Table", "", ""},
      {"QLB.def", "", "FX: Linearizer", "RB-1: Pt100"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model);
    const TabControl& tabs = screen.Tabs();
    const bool always_on = std::string(c.model) == "QHY.def";
    EXPECT_EQ(tabs.TabEnabled(kLinearizerTab), always_on) << "after the model click";
    if (*c.options) {
      UserClickOption(screen, c.options, 1);
      EXPECT_TRUE(tabs.TabEnabled(kLinearizerTab)) << "on";
      UserClickOption(screen, c.options, 0);
      EXPECT_FALSE(tabs.TabEnabled(kLinearizerTab)) << "off";
    } else {
      UserChooseEntry(screen, 0, c.on_type);
      EXPECT_TRUE(tabs.TabEnabled(kLinearizerTab)) << "on";
      UserChooseEntry(screen, 0, c.off_type);
      EXPECT_EQ(tabs.TabEnabled(kLinearizerTab), always_on) << "off";
    }
  }
}

}  // namespace option_events_test
}  // namespace virdal
