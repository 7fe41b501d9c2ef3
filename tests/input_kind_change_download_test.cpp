// The universal compact screen after an UPLOAD of one input kind, switched by the user to another:
// what the screen shows for the new kind is what DOWNLOAD writes, and a fresh UPLOAD shows what the
// device then holds.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"

namespace virdal {
namespace input_kind_change_download_test {

using test_support::BoxOf;

constexpr int kKindCombo = 0;
constexpr int kTypeCombo = 2;

// The option button of an item's group that is chosen, by the value it stores; "" for none.
std::string ChosenOption(ConfigScreen& screen, const char* group, const TextTable& section) {
  for (int button = 0; button < section.rows(); ++button)
    if (auto* option = screen.Find<OptionButton>(group, button); option && option->Value())
      return section.Cell(button, 1);
  return "";
}

struct KindRun : test_support::ServedProgram {
  ConfigScreen* screen = nullptr;

  KindRun() {
    for (int n = 0; n < 50; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &Start("G2YU.def");
  }
  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    test_support::OpenFixture::Click(*screen, button);
    return headless.messages.Log();
  }
  const std::string& Held(const char* item) { return store().Find("01", item)->value; }
};

// The option groups of the kind's items: item, buttons, section, frame.
struct KindItem {
  const char* item;
  const char* buttons;
  const char* section;
  int frame;
};
constexpr KindItem kKindItems[] = {
    {"21", "optTempUnit", "$I21", 1}, {"23", "Opt_Cjc", "$I23", 2}, {"24", "optBurn", "$I24", 4}};

// What the option groups the screen shows hold, by item.
std::map<std::string, std::string> ShownOptions(ConfigScreen& screen) {
  std::map<std::string, std::string> shown;
  for (const KindItem& kind : kKindItems)
    if (screen.Get<Frame>("Frame", kind.frame).Visible())
      shown[kind.item] = ChosenOption(screen, kind.buttons, screen.Definition.Option(kind.section));
  return shown;
}

// A device of the DC kind in deg F, its cold-junction compensation off and no burnout: the user
// switches the screen to another kind and type. DOWNLOAD writes what the screen shows for them, and
// a fresh UPLOAD shows what the device holds.
TEST(InputKindChangeDownloadTest, AKindChosenAfterUploadGoesDownAsShown) {
  struct Case {
    const char* kind;
    const char* type;
    std::map<std::string, std::string> shown;
  };
  const Case cases[] = {
      {"Thermocouple", "J", {{"21", "deg C"}, {"23", "ON"}, {"24", "UP"}}},
      {"RTD", "Pt100", {{"21", "deg C"}, {"24", "UP"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    KindRun run;
    run.store().SetValue("01", "00", "DC");
    run.store().SetValue("01", "10", "DC 0-10V");
    run.store().SetValue("01", "21", "deg F");
    run.store().SetValue("01", "23", "OFF");
    run.store().SetValue("01", "24", "NONE");
    ASSERT_EQ(run.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));

    test_support::UserChooseEntry(*run.screen, kKindCombo, test.kind);
    test_support::UserChooseEntry(*run.screen, kTypeCombo, test.type);
    ASSERT_EQ(ShownOptions(*run.screen), test.shown);
    ASSERT_EQ(run.Press("cmdCheck").back(), test_support::kCheckCompleteBox);
    ASSERT_EQ(run.Press("cmdDownload").back(), BoxOf(MsgDownloadComplete));

    for (const auto& [item, option] : test.shown) EXPECT_EQ(run.Held(item.c_str()), option) << item;
    EXPECT_EQ(run.Held("00"), test.kind);
    EXPECT_EQ(run.Held("10"), test.type);

    ASSERT_EQ(run.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(ShownOptions(*run.screen), test.shown);
    std::vector<std::string> items = {"00", "10", "14", "15"};
    for (const auto& [item, option] : test.shown) items.push_back(item);
    for (const std::string& item : items)
      EXPECT_EQ(run.screen->Image.Value(1, std::stoi(item)), run.Held(item.c_str())) << item;
  }
}

}  // namespace input_kind_change_download_test
}  // namespace virdal
