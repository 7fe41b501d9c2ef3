// A tag that reads as the prompt of the text-prompt dialect ("enter item", "Enter item"): where the
// device labels its tag ("TG:"), it goes down and comes back up like any other; where the tag comes
// back unlabelled, the line cannot tell it from the prompt, and CHECK names it before any write.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/installed_program.h"
#include "support/shipped_models.h"
#include "support/transcripts.h"

namespace virdal {
namespace prompt_like_tag_test {

using test_support::BoxOf;

struct TagCase {
  const char* model;
  const char* tag_item;
  bool carried;
};
const TagCase kCases[] = {
    {"G2YT.def", "02", true},     {"G8YV2.def", "02", true}, {"G2YU.def", "02", true},
    {"G2YPB2.def", "90_tag", false}, {"QEKF.def", "02", false}, {"QEKD.def", "02", false},
};

class PromptLikeTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(PromptLikeTagTest, TravelsBothWaysOrIsNamedByCheck) {
  for (const char* tag : {"enter item", "Enter item"}) {
    SCOPED_TRACE(tag);
    test_support::ServedProgram program;
    for (int n = 0; n < 100; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    ConfigScreen& screen = program.Start(GetParam().model);
    program.Upload(screen);
    auto& box = screen.Get<TextBox>("Text", FindItemTextIndex(screen.Definition.Data, "01", GetParam().tag_item));
    test_support::ChooseTabOf(box);
    // The frequency screen turns typed letters to capitals; a file OPEN puts the tag as it was saved.
    if (GetParam().carried)
      ASSERT_TRUE(box.UserType(tag));
    else
      box.SetText(tag);
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    test_support::OpenFixture::Click(screen, "cmdDownload");
    const auto log = program.headless.messages.Log();
    ASSERT_FALSE(log.empty());
    if (!GetParam().carried) {
      program.headless.messages.ClearLog();
      test_support::OpenFixture::Click(screen, "cmdCheck");
      EXPECT_EQ(box.BackColor(), ItemColors::kInvalidBack) << "CHECK names the tag";
      continue;
    }
    EXPECT_EQ(log.back(), BoxOf(MsgDownloadComplete));
    box.SetText("");
    program.Upload(screen);
    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(box.Text(), tag);
  }
}

std::string ModelName(const ::testing::TestParamInfo<TagCase>& info) {
  std::string name = info.param.model;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, PromptLikeTagTest, ::testing::ValuesIn(kCases), ModelName);

}  // namespace prompt_like_tag_test
}  // namespace virdal
