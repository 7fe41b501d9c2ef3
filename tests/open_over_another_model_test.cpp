// OPEN of a file of one model while another model of the same screen is shown: the model change
// that OPEN makes keeps what was read, so the screen shows the file exactly as when its model was
// already the current one (every control, the value image, author and memo), and the DOWNLOAD that
// follows sends the same to the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/screen_id.h"
#include "common/text/numbers.h"
#include "common/text/text_reader.h"
#include "common/texts/messages.h"
#include "files/model_list.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/control_states.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace open_over_another_model_test {

using test_support::OpenFixture;

// The shipped models shown on the same screen as the model, itself included, in list order.
std::vector<std::string> ModelsOfItsScreen(const std::string& def_file) {
  TextReaderState reader;
  ModelTable table;
  ReadModelList(reader, ModelListPath(test_support::kInstalledFolder), table);
  std::map<std::string, std::optional<ScreenId>> screens;
  for (int row = 1; row < kModelRows; ++row) screens[table.DefFileName(row)] = ScreenForFamilyTag(table.FamilyTag(row));
  std::vector<std::string> models;
  for (int row = 1; row < kModelRows; ++row)
    if (!table.DefFileName(row).empty() && screens[table.DefFileName(row)] == screens[def_file])
      models.push_back(table.DefFileName(row));
  return models;
}

int Decimals(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// A range "low high" of the file moved an eighth of its span inwards at both ends, in the decimals
// it was written with, so that scales and limits differ from any model's defaults.
std::string Narrowed(const std::string& low, const std::string& high) {
  const double from = LeadingNumber(low);
  const double to = LeadingNumber(high);
  const double step = (to - from) / 8;
  return FormatFixedDecimals(from + step, Decimals(low)) + " " + FormatFixedDecimals(to - step, Decimals(high));
}

// The saved file with its ranges narrowed, and an author of its own.
std::string OwnConfiguration(const std::string& saved) {
  static const std::regex kRange(R"RE(("1","[^"]*",")(-?[0-9]+(?:\.[0-9]+)?) (-?[0-9]+(?:\.[0-9]+)?)")RE");
  std::string changed;
  bool in_memo = false;
  for (std::size_t at = 0; at < saved.size();) {
    const std::size_t end = std::min(saved.find("\r\n", at), saved.size());
    std::string line = saved.substr(at, end - at);
    at = end + 2;
    if (line.starts_with('$')) in_memo = line == "$Memo";
    std::smatch range;
    if (std::regex_match(line, range, kRange)) line = range.str(1) + Narrowed(range.str(2), range.str(3)) + "\"";
    if (in_memo && line.starts_with("\"0\",\"")) line.insert(5, "other ");
    changed += line + "\r\n";
  }
  return changed;
}

// What the user meets after OPEN and a DOWNLOAD: the screen, the program's configuration, the
// commands the device heard, the boxes shown and what the device then holds.
struct Outcome {
  std::vector<std::string> controls;
  std::vector<std::tuple<int, int, std::string>> image;
  std::string author, memo, def_file;
  bool modified = false;
  std::vector<std::string> transcript;
  std::vector<ShownBox> boxes;
  std::map<std::pair<std::string, std::string>, std::string> device;
  std::vector<ShownBox> opening_boxes;
};

// The shipped program with the file model's factory device on the line, showing the models in
// turn: OPEN of the file on the last, then DOWNLOAD with every question answered so that it goes on.
Outcome OpenAndDownload(const std::string& file_model, const std::vector<std::string>& shown_models,
                        const std::filesystem::path& file) {
  test_support::ServedProgram program;
  program.Start(file_model);
  ConfigScreen* shown = nullptr;
  for (const std::string& model : shown_models) shown = &program.Choose(model);
  ConfigScreen& screen = *shown;
  program.headless.messages.ClearLog();
  program.headless.files.Choose(file.string());
  OpenFixture::Click(screen, "cmdOpen");
  Outcome outcome;
  outcome.opening_boxes = program.headless.messages.Log();
  outcome.controls = test_support::ControlStates(screen);
  outcome.image = test_support::ImageValues(screen.Image);
  outcome.author = screen.AuthorMemo.Author;
  outcome.memo = screen.AuthorMemo.Memo;
  outcome.def_file = screen.DefFileName;
  outcome.modified = screen.DataModified;
  program.headless.messages.ClearLog();
  program.line.ClearTranscript();
  for (int n = 0; n < 10; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  OpenFixture::Click(screen, "cmdDownload");
  outcome.transcript = program.line.Transcript();
  outcome.boxes = program.headless.messages.Log();
  outcome.device = program.store().Values();
  return outcome;
}

class OpenOverAnotherModelTest : public ::testing::TestWithParam<std::string> {};

// The file opened while another model is shown, against the file opened after the user chose its
// model from that other one: the same boxes, the same screen, the same DOWNLOAD.

TEST_P(OpenOverAnotherModelTest, ShowsAndSendsWhatItsOwnModelDoes) {
  const std::string& file_model = GetParam();
  test_support::ScratchFolder folder;
  const std::filesystem::path file = folder / "own.cfg";
  {
    test_support::ServedProgram saving;
    ConfigScreen& screen = saving.Start(file_model);
    saving.Upload(screen);
    saving.headless.files.Choose(file.string());
    OpenFixture::Click(screen, "cmdSave");
    ASSERT_EQ(saving.headless.messages.Log().back(), test_support::BoxOf(MsgSaveComplete));
  }
  const std::string saved = test_support::FileBytes(file);
  test_support::WriteFileBytes(file, OwnConfiguration(saved));
  ASSERT_NE(test_support::FileBytes(file), saved);

  for (const std::string& shown_model : ModelsOfItsScreen(file_model)) {
    if (shown_model == file_model) continue;
    SCOPED_TRACE("shown: " + shown_model);
    const Outcome expected = OpenAndDownload(file_model, {shown_model, file_model}, file);
    ASSERT_EQ(expected.boxes.back(), test_support::BoxOf(MsgDownloadComplete));
    const Outcome opened = OpenAndDownload(file_model, {shown_model}, file);
    EXPECT_EQ(test_support::Differences(expected.controls, opened.controls), "");
    EXPECT_EQ(opened.opening_boxes, expected.opening_boxes);
    EXPECT_EQ(opened.image, expected.image);
    EXPECT_EQ(std::tie(opened.author, opened.memo, opened.def_file, opened.modified),
              std::tie(expected.author, expected.memo, expected.def_file, expected.modified));
    EXPECT_EQ(opened.transcript, expected.transcript);
    EXPECT_EQ(opened.boxes, expected.boxes);
    EXPECT_EQ(opened.device, expected.device);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, OpenOverAnotherModelTest,
                         ::testing::ValuesIn(test_support::ShippedModelFiles()), test_support::ModelTestName);

}  // namespace open_over_another_model_test
}  // namespace virdal
