#include "items/option_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "platform/runtime.h"
#include "support/first_generation_lines.h"

namespace virdal {
namespace {

using test_support::DefinitionFile;
using test_support::HundredPointModel;
using test_support::InputTypeLine;
using test_support::InputTypeSection;
using test_support::ItemFixture;
using test_support::Joined;
using test_support::OpenFixture;
using test_support::RootExtractionModel;
using test_support::SetterModel;
using test_support::TableLinearizerModel;
using test_support::TabFlags;
using test_support::TemperatureModel;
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
  std::vector<std::string> definition;
  const char* group;
  int button;
  int item;
  const char* stored;
};

std::vector<OptionCase> OptionCases() {
  return {
      {"QR2.def", SetterModel(), "Opt_Backup", 1, 21, "TRACE BACK"},
      {"QR2.def", SetterModel(), "Opt_Updown", 2, 23, "ACCELERATED"},
      {"QR2.def", SetterModel(), "Opt_Alarm", 3, 25, "ALL"},
      {"QR2.def", SetterModel(), "Opt_Recovery", 1, 31, "FIXED"},
      {"QZ.def", TableLinearizerModel(false), "Opt_Table", 1, 10, "ON"},
      {"QHWZ1.def", HundredPointModel(), "Opt_Lnr", 1, 11, "ON"},
      {"QH.def", RootExtractionModel(), "Opt_Root", 1, 11, "WITH"},
      {"QK.def", TemperatureModel(), "optTempUnit", 2, 21, "K"},
  };
}

// A button stores its row's value text into its group's item; the user's choice is an edit that
// EXIT asks to save.
TEST(OptionEventsTest, AUsersChoiceStoresTheValueTextAndAsksToSaveOnExit) {
  for (const auto& c : OptionCases()) {
    SCOPED_TRACE(c.group);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, c.definition);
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
  for (const auto& c : OptionCases()) {
    SCOPED_TRACE(c.group);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, c.definition);
    ItemFixture::BuildWith(screen, {{c.item, c.stored}});
    EXPECT_TRUE(screen.Get<OptionButton>(c.group, c.button).Value());
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    EXPECT_FALSE(screen.DataModified);
    EXPECT_TRUE(UserExits(screen));
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

// After a model click and after the user's linearization choice the linearizer tab is enabled
// exactly while the model's linearizer is in use: by its option, by QLB's input type, or always on
// QHY.
TEST(OptionEventsTest, TheLinearizerTabFollowsTheModelsLinearizationChoice) {
  const struct {
    const char* model;
    std::vector<std::string> definition;
    bool after_model_click;
    const char* options;
    const char* on_type;
    const char* off_type;
  } kCases[] = {
      {"QHY.def",
       DefinitionFile({InputTypeLine()}, Joined({InputTypeSection({"1,DC-1: mV,,,,N,Y,,mV"}), TabFlags(true)})),
       true, "", "DC-1: mV", "DC-1: mV"},
      {"QHWZ1.def", HundredPointModel(), true, "Opt_Lnr", "", ""},
      {"QHY1.def", HundredPointModel(), true, "Opt_Lnr", "", ""},
      {"QHWZ2.def", HundredPointModel(), true, "Opt_Lnr", "", ""},
      {"QG.def", TableLinearizerModel(true), true, "Opt_Table", "", ""},
      {"10QKU.def", TableLinearizerModel(true), true, "Opt_Table", "", ""},
      {"QDE.def", TableLinearizerModel(false), false, "Opt_Table", "", ""},
      {"QZ.def", TableLinearizerModel(false), false, "Opt_Table", "", ""},
      {"QLB.def", TemperatureModel(), false, "", "FX: Linearizer", "RB-1: Pt100"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, c.definition);
    const TabControl& tabs = screen.Tabs();
    EXPECT_EQ(tabs.TabEnabled(kLinearizerTab), c.after_model_click);
    const bool always_on = std::string(c.model) == "QHY.def";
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

}  // namespace
}  // namespace virdal
