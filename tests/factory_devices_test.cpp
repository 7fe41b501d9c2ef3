// Every model of the shipped list against the simulated device as it leaves the factory (what
// virdal-devsim serves): UPLOAD, CHECK and DOWNLOAD each complete at the first try.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "devsim/check_report.h"
#include "devsim/served_model.h"
#include "support/check_screen_fixture.h"
#include "support/download_fixture.h"
#include "files/definition_profile.h"
#include "files/model_list.h"

namespace virdal {
namespace factory_devices_test {

using test_support::BoxOf;
using test_support::kInstalledFolder;

// The boxes a step showed, as text, for the failure message.
std::string Shown(const std::vector<ShownBox>& log) {
  std::string text;
  for (const ShownBox& box : log) text += "[" + box.title + "] " + box.prompt + "\n";
  return text;
}

struct FactoryRun : test_support::InstalledProgram {
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::ServedDevice> served;

  ConfigScreen& Start(const devsim::ServedModel& model) {
    ConfigScreen& screen = Choose(model.def_file);
    served = std::make_unique<devsim::ServedDevice>(model, kInstalledFolder);
    served->device().AttachTo(line);
    line.SetBaud(*devsim::FamilyBaud(model.family_tag));
    return screen;
  }
  // Presses the button with these answers scripted; the boxes it showed.
  std::vector<ShownBox> Press(ConfigScreen& screen, const char* button, std::vector<int> answers) {
    headless.messages.ClearLog();
    for (int answer : answers) headless.messages.Answer(answer);
    test_support::OpenFixture::Click(screen, button);
    return headless.messages.Log();
  }
};

// The universal input's cold-junction boxes, which UPLOAD does not read and CHECK wants filled,
// filled as the monitor fills them (their frame is out of the user's reach).
void FillColdJunctionBoxes(ConfigScreen& screen) {
  if (screen.id() != ScreenId::UnivConfig) return;
  for (int box : {12, 13}) screen.Get<TextBox>("Text", box).SetText("0");
}

std::vector<devsim::ServedModel> ShippedModels() {
  std::vector<devsim::ServedModel> models;
  TextReaderState reader;
  ModelTable list;
  ReadModelList(reader, ModelListPath(kInstalledFolder), list);
  for (int row = 1; row < kModelRows; ++row)
    if (!list.DefFileName(row).empty()) models.push_back({list.FamilyTag(row), list.DefFileName(row)});
  return models;
}

TEST(FactoryDevicesTest, EveryModelUploadsChecksAndDownloadsAtTheFirstTry) {
  const std::vector<devsim::ServedModel> models = ShippedModels();
  ASSERT_FALSE(models.empty());
  for (const devsim::ServedModel& model : models) {
    SCOPED_TRACE(model.def_file);
    FactoryRun run;
    ConfigScreen& screen = run.Start(model);
    const auto upload = run.Press(screen, "cmdUpload", {MsgAnswer::kYes, MsgAnswer::kOk});
    ASSERT_FALSE(upload.empty());
    EXPECT_EQ(upload.back(), BoxOf(MsgUploadComplete)) << Shown(upload);
    FillColdJunctionBoxes(screen);
    const auto check = run.Press(screen, "cmdCheck", {});
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check.back(), test_support::kCheckCompleteBox) << Shown(check) << devsim::ItemsMarkedInvalid(screen);
    if (check.back() != test_support::kCheckCompleteBox) continue;
    const auto download = run.Press(screen, "cmdDownload", {MsgAnswer::kOk});
    ASSERT_FALSE(download.empty());
    EXPECT_EQ(download.back(), BoxOf(MsgDownloadComplete)) << Shown(download);
  }
}

// The micro models' input range (item 15) comes from the device with both ends, so that SAVE
// writes what the device holds.
TEST(FactoryDevicesTest, TheMicroModelsUploadBothEndsOfTheirInputRange) {
  for (const char* def_file : {"G8YV2.def", "G8YT2.def", "G8YR2.def", "G8YM2.def"}) {
    SCOPED_TRACE(def_file);
    FactoryRun run;
    ConfigScreen& screen = run.Start({"Zett", def_file});
    const auto upload = run.Press(screen, "cmdUpload", {MsgAnswer::kYes, MsgAnswer::kOk});
    ASSERT_FALSE(upload.empty());
    ASSERT_EQ(upload.back(), BoxOf(MsgUploadComplete)) << Shown(upload);
    for (int box : {20, 21}) EXPECT_NE(screen.Get<TextBox>("Text", box).Text(), "") << "Text(" << box << ")";
  }
}

}  // namespace factory_devices_test
}  // namespace virdal
