// Every model of the shipped list served by virdal-devsim on a pseudo-terminal, as it leaves the
// factory: the program, over its real serial port, uploads it, checks the values and downloads
// them back, each at the first try. The device answers unpaced, so only the program's own waits
// take time.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "devsim/served_model.h"
#include "files/model_list.h"
#include "gui/platform/qt_platform.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "support/child_process.h"
#include "support/pseudo_terminal.h"
#include "support/started_on_model.h"

namespace devsim {

// A model prints as its definition file in test failures.
inline void PrintTo(const ServedModel& model, std::ostream* out) { *out << model.def_file; }

}  // namespace devsim

namespace virdal {
namespace factory_devices_over_pty_test {

using test_support::ScopedEnv;

// The models whose screen pauses in every poll of a reply: each of their UPLOAD and DOWNLOAD pairs
// sleeps over two minutes in real time. The same devices pass on the virtual clock (FactoryDevicesTest),
// and QEKF keeps their screen and dialect in this table.
bool PausesInEveryPoll(const std::string& def_file) { return def_file == "QEKD.def" || def_file == "QDZG.def"; }

std::vector<devsim::ServedModel> ShippedModels() {
  std::vector<devsim::ServedModel> models;
  TextReaderState reader;
  ModelTable list;
  ReadModelList(reader, ModelListPath(VIRDAL_BUILD_DIR), list);
  for (int row = 1; row < kModelRows; ++row)
    if (!list.DefFileName(row).empty() && !PausesInEveryPoll(list.DefFileName(row)))
      models.push_back({list.FamilyTag(row), list.DefFileName(row)});
  return models;
}

// The program on the Qt runtime and its real serial port, COM1 on virdal-devsim serving the model;
// the boxes are answered as by a user who wants each operation.
struct ProgramOnServedModel {
  QTemporaryDir scratch;
  std::string link = scratch.filePath("com1").toStdString();
  QProcess devsim;
  ScopedEnv com1{"VIRDAL_COM1", link};
  QtPlatform qt;
  ScriptedMessageBoxes boxes;
  Platform platform{qt.runtime, boxes, qt.files, qt.port};
  Application app{platform, VIRDAL_BUILD_DIR};
  ConfigScreen* screen = nullptr;

  explicit ProgramOnServedModel(const std::string& def_file) {
    test_support::StartsAsFromATerminal(devsim);
    devsim.start(VIRDAL_DEVSIM_PROGRAM, {"--model", QString::fromStdString(def_file), "--unpaced", "--link",
                                         QString::fromStdString(link)});
    if (!devsim.waitForReadyRead(10000)) return;
    screen = &test_support::StartedOnModel(app, def_file);
  }
  ~ProgramOnServedModel() {
    devsim.terminate();
    devsim.waitForFinished(5000);
  }

  // Presses the button; the prompts of the boxes it showed, in order.
  std::vector<std::string> Press(const std::string& button) {
    boxes.ClearLog();
    for (int box = 0; box < 8; ++box)
      boxes.AnswerWith([](const ShownBox& shown) {
        if (shown.style == MsgStyle::kYesNoCancelQuestion) return MsgAnswer::kNo;
        return shown.style == MsgStyle::kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk;
      });
    ShowTabOf(screen->Get<CommandButton>(button));
    screen->Get<CommandButton>(button).UserClick();
    std::vector<std::string> prompts;
    for (const ShownBox& box : boxes.Log()) prompts.push_back(box.prompt);
    return prompts;
  }

  static void ShowTabOf(const Control& control) {
    for (const Control* at = &control; at; at = at->Container())
      if (at->Container() && at->Container()->Kind() == ControlKind::TabControl)
        static_cast<TabControl*>(at->Container())->SetTab(at->TabPage());
  }
};

// The last prompt, where the operation ended.
std::string Last(const std::vector<std::string>& prompts) { return prompts.empty() ? "" : prompts.back(); }

class FactoryDevicesOverPtyTest : public testing::TestWithParam<devsim::ServedModel> {};

TEST_P(FactoryDevicesOverPtyTest, UploadCheckAndDownloadCompleteAtTheFirstTry) {
  ProgramOnServedModel program(GetParam().def_file);
  ASSERT_NE(program.screen, nullptr) << "virdal-devsim did not start";
  const auto upload = program.Press("cmdUpload");
  EXPECT_EQ(Last(upload), PromptOf(MsgUploadComplete)) << testing::PrintToString(upload);
  // The universal input's cold-junction boxes, which UPLOAD does not read and CHECK wants filled,
  // filled as the monitor fills them (their frame is out of the user's reach).
  if (program.screen->id() == ScreenId::UnivConfig)
    for (int box : {12, 13}) program.screen->Get<TextBox>("Text", box).SetText("0");
  const auto check = program.Press("cmdCheck");
  EXPECT_EQ(Last(check), "設定値ﾁｪｯｸ完了。") << testing::PrintToString(check);
  const auto download = program.Press("cmdDownload");
  EXPECT_EQ(Last(download), PromptOf(MsgDownloadComplete)) << testing::PrintToString(download);
}

// Another thermocouple chosen on the compact first generation: DOWNLOAD writes its sensor table
// from the shipped files into the device's EEPROM, which then holds that table's number, and the
// device reports the new type.
TEST(FactoryDeviceOverPtyTest, ADownloadOfAnotherThermocoupleWritesItsSensorTable) {
  ProgramOnServedModel program("G2YT.def");
  ASSERT_NE(program.screen, nullptr) << "virdal-devsim did not start";
  ASSERT_EQ(Last(program.Press("cmdUpload")), PromptOf(MsgUploadComplete));
  auto& input_type = program.screen->Get<ComboBox>("Combo", 0);
  int j = 0;
  while (j < input_type.ListCount() && input_type.List(j) != "J") ++j;
  ProgramOnServedModel::ShowTabOf(input_type);
  ASSERT_TRUE(input_type.UserChoose(j));
  const auto download = program.Press("cmdDownload");
  EXPECT_EQ(Last(download), PromptOf(MsgDownloadComplete)) << testing::PrintToString(download);
  EepromAccess eeprom(program.app.link());
  ASSERT_TRUE(eeprom.EnterAccess());
  EXPECT_EQ(eeprom.ReadEepromNumber(513, 1), "3");
  ASSERT_EQ(Last(program.Press("cmdUpload")), PromptOf(MsgUploadComplete));
  EXPECT_EQ(input_type.Text(), "J");
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, FactoryDevicesOverPtyTest, testing::ValuesIn(ShippedModels()),
                         [](const testing::TestParamInfo<devsim::ServedModel>& model) {
                           return model.param.def_file.substr(0, model.param.def_file.find('.'));
                         });

}  // namespace factory_devices_over_pty_test
}  // namespace virdal
