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
    const auto check = run.Press(screen, "cmdCheck", {});
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check.back(), test_support::kCheckCompleteBox) << Shown(check) << devsim::ItemsMarkedInvalid(screen);
    if (check.back() != test_support::kCheckCompleteBox) continue;
    const auto download = run.Press(screen, "cmdDownload", {MsgAnswer::kOk});
    ASSERT_FALSE(download.empty());
    EXPECT_EQ(download.back(), BoxOf(MsgDownloadComplete)) << Shown(download);
  }
}

// The compact first generation answers its output scale with two decimals and its unit: the scale
// a user types as "5" and "19" goes down, its echo "5.00mA" passes the read-back, and the device
// answers it so from then on.
TEST(FactoryDevicesTest, AnOutputScaleTypedWithoutDecimalsDownloadsOnTheCompactModels) {
  for (const char* model : {"G2YT.def", "G2YV.def", "G2YR.def"}) {
    SCOPED_TRACE(model);
    FactoryRun run;
    ConfigScreen& screen = run.Start({"Kiro", model});
    run.Press(screen, "cmdUpload", {MsgAnswer::kYes, MsgAnswer::kOk});
    ASSERT_EQ(screen.Get<TextBox>("Text", 3).Text(), "4.00");
    test_support::OpenFixture::Show(screen.Get<TextBox>("Text", 3));
    screen.Get<TextBox>("Text", 3).UserType("5");
    screen.Get<TextBox>("Text", 4).UserType("19");
    ASSERT_EQ(run.Press(screen, "cmdCheck", {}).back(), test_support::kCheckCompleteBox);

    const auto download = run.Press(screen, "cmdDownload", {MsgAnswer::kOk});

    EXPECT_EQ(download.back(), BoxOf(MsgDownloadComplete)) << Shown(download);
    devsim::Personality& device = run.served->device();
    device.Answer("G01");
    device.Answer("I12");
    EXPECT_EQ(device.Answer("D"), "D5.00mA");
    device.Answer("I13");
    EXPECT_EQ(device.Answer("D"), "D19.00mA");
  }
}

// A device keeps a number written to it in its own decimals, whatever the decimals sent, and keeps
// a whole number as sent where it leaves the factory with one.
TEST(FactoryDevicesTest, ADeviceKeepsANumberWrittenInItsOwnFormat) {
  struct Case {
    const char* family;
    const char* model;
    const char* item;
    const char* written;
    const char* echo;
  };
  const Case cases[] = {
      {"Kiro", "G2YT.def", "19", "1", "D1.00"},      {"Kiro", "G2YT.def", "12", "4.5", "D4.50mA"},
      {"Kiro", "G2YT.def", "12", "4.125", "D4.125mA"}, {"KiroUniv", "G2YU.def", "12", "4", "D4.000"},
      {"First", "QHC.def", "32", "13.75", "DLA:13.75"},     {"First", "QHC.def", "32", "14", "DLA:14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " := " + c.written);
    FactoryRun run;
    run.Start({c.family, c.model});
    devsim::Personality& device = run.served->device();
    device.store().SetValue("01", "01", "1");
    device.Answer("G01");
    device.Answer(std::string("I") + c.item);
    EXPECT_EQ(device.Answer(std::string("D") + c.written), c.echo);
  }
}

// A setting reads back as stored, read after read; only the items the model's definition shows as
// measured change from read to read.
TEST(FactoryDevicesTest, ASettingReadsBackAsStoredAndAMeasuredItemChanges) {
  struct Case {
    const char* family;
    const char* model;
    const char* setting;
    const char* measured;
  };
  for (const Case& c : {Case{"First", "QHC.def", "32", "04"}, Case{"Third", "QDK2.def", "04", nullptr},
                        Case{"Third", "QDZ3.def", "05", nullptr}}) {
    SCOPED_TRACE(c.model);
    FactoryRun run;
    run.Start({c.family, c.model});
    devsim::Personality& device = run.served->device();
    device.store().SetValue("01", c.setting, "13.75");
    device.Answer("G01");
    const std::string select = std::string("I") + c.setting;
    const auto first = device.Answer(select);
    EXPECT_EQ(device.Answer(select), first);
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->find("13.75"), std::string::npos) << *first;
    if (!c.measured) continue;
    const std::string measured = std::string("I") + c.measured;
    EXPECT_NE(device.Answer(measured), device.Answer(measured));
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
