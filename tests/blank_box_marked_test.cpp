// CHECK's blank-field message names a box the user can find: the blank box it stopped at is shown
// inverted, and a filled box passes the next CHECK in its normal colours. On the shipped models,
// as a user meets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "support/answering_user.h"
#include "support/box_colors.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"

namespace virdal {
namespace blank_box_marked_test {

using test_support::BoxColors;
using test_support::ColorsOf;

struct BlankRun : test_support::ServedProgram {
  ConfigScreen* screen = nullptr;

  explicit BlankRun(const std::string& model) {
    for (int n = 0; n < 50; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &Start(model);
    test_support::OpenFixture::Click(*screen, "cmdUpload");
  }
  std::vector<ShownBox> Check() {
    headless.messages.ClearLog();
    test_support::OpenFixture::Click(*screen, "cmdCheck");
    return headless.messages.Log();
  }
  int BoxOf(const std::string& item) const { return FindItemTextIndex(screen->Definition.Data, "01", item); }
};

// QKJ2 with its alarm switched on: the alarm boxes, empty while the alarm was off, are the blank
// ones. The first is shown inverted until it is filled; once every one is, CHECK passes and paints
// them normal.
TEST(BlankBoxMarkedTest, TheBlankBoxFoundIsShownInverted) {
  BlankRun run("QKJ2.def");
  test_support::UserChooseEntry(*run.screen, 2, "HIGH ALARM");
  const int setpoint = run.BoxOf("22");
  ASSERT_EQ(run.screen->Get<TextBox>("Text", setpoint).Text(), "");

  EXPECT_EQ(run.Check(), std::vector<ShownBox>{test_support::kBlankTextBoxBox});
  EXPECT_EQ(ColorsOf(*run.screen, setpoint), test_support::kInverted);
  for (const char* item : {"23", "24"})
    EXPECT_NE(ColorsOf(*run.screen, run.BoxOf(item)), test_support::kInverted) << "only the first blank box";

  // Filled, it no longer looks refused; the next blank box is the one shown.
  test_support::UserTypeInto(*run.screen, setpoint, "50");
  EXPECT_EQ(run.Check(), std::vector<ShownBox>{test_support::kBlankTextBoxBox});
  EXPECT_NE(ColorsOf(*run.screen, setpoint), test_support::kInverted);
  EXPECT_EQ(ColorsOf(*run.screen, run.BoxOf("23")), test_support::kInverted);

  for (const auto& [item, value] : {std::pair{"23", "1"}, {"24", "10"}})
    test_support::UserTypeInto(*run.screen, run.BoxOf(item), value);
  EXPECT_EQ(run.Check(), std::vector<ShownBox>{test_support::kCheckCompleteBox});
  for (const char* item : {"22", "23", "24"}) EXPECT_EQ(ColorsOf(*run.screen, run.BoxOf(item)), test_support::kNormal);
}

}  // namespace blank_box_marked_test
}  // namespace virdal
