// A micro device whose input type the user changed and downloaded: the next UPLOAD shows the new
// type with its unit and input range, as the device reports them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"

namespace virdal {
namespace micro_type_download_test {

using test_support::BoxOf;

// Runs the round trip on one program: upload, change of the input type, check, download, second
// upload. The order matters, because the last upload is what brings the values compared at the end
// back from the device.
TEST(MicroTypeDownloadTest, ADownloadedInputTypeUploadsWithItsUnitAndRange) {
  test_support::ServedProgram program;
  for (int n = 0; n < 50; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  ConfigScreen& screen = program.Start("G8YV2.def");
  test_support::OpenFixture::Click(screen, "cmdUpload");
  test_support::UserChooseEntry(screen, 0, "DC 0-10V");
  // The exact comparison of the log after the check holds only if the boxes shown by the upload
  // and the choice are gone first.
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdCheck");
  ASSERT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{test_support::kCheckCompleteBox});
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdDownload");
  ASSERT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));

  // From here the values are the device's answers to the second upload, not what the choice left
  // on the screen.
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdUpload");
  ASSERT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  EXPECT_EQ(screen.Image.Value(1, 10), "2 5");
  EXPECT_EQ(screen.Get<ComboBox>("Combo", 0).Text(), "DC 0-10V");
  // The label index is not fixed here: the row of each item is looked up in the definition, and
  // its unit label column gives the element of lbl_unit that must read "V".
  for (const char* item : {"14_0", "14_100", "15_Min", "15_Max"}) {
    const int row = FindItemRow(screen.Definition.Data, "01", item);
    const int label = ControlIndexAt(screen.Definition.Data, row,
                                     ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kUnitLabelIndex));
    EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), "V") << item;
  }
  // Both ends of the range sit in one item, separated by a space: 0 and 10 for "DC 0-10V".
  EXPECT_EQ(screen.Image.Value(1, 15), "0 10");
}

}  // namespace micro_type_download_test
}  // namespace virdal
