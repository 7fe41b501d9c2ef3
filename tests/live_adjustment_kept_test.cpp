// An adjustment made live on the device (fine zero and span, output trims, thresholds, zero and
// span captures) is what the screen holds afterwards: SAVE stores it, DOWNLOAD leaves the device
// with it, and a fresh UPLOAD reads back what SAVE stored. One shipped model of each kind, against
// its device as it leaves the factory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace live_adjustment_kept_test {

using test_support::BoxOf;

// A click the user makes when the device hears `heard` for the `occurrence`-th time.
struct LaterClick {
  const char* button;
  const char* heard;
  int occurrence;
};

struct Adjustment {
  const char* model;
  const char* start;
  std::vector<LaterClick> clicks;
  // The group 01 item the adjustment changes, and what the device holds before it.
  const char* item;
  const char* before;
};

const Adjustment kAdjustments[] = {
    {"G8YV2.def", "cmdOut1ZeroStart", {{"cmdOut1ZeroP01", "I19", 1}, {"cmdOut1ZeroStart", "I19", 1}}, "19", "0.19"},
    {"G8YM2.def", "cmdOut1SpanStart", {{"cmdOut1SpanM001", "I20", 1}, {"cmdOut1SpanStart", "I20", 1}}, "20", "0.29"},
    {"G2YPA2.def", "cmdOutZeroStart", {{"cmdOutZeroP01", "I28", 3}, {"cmdOutZeroStart", "I28", 5}}, "28", "0 1"},
    {"G2YPA2.def", "cmdOutSpanStart", {{"cmdOutSpanM001", "I28", 3}, {"cmdOutSpanStart", "I28", 5}}, "28", "0 1"},
    {"G2YPA2.def", "cmdThresholdStart", {{"cmdThresholdP01", "I06", 1}, {"cmdThresholdStart", "I06", 3}}, "30",
     "1.5"},
    {"G2YPA4.def", "cmdThresholdStart", {{"cmdThresholdP001", "I06", 1}, {"cmdThresholdStart", "I06", 3}}, "09",
     "0.5"},
    {"G2YPA5.def", "cmdThresholdStart", {{"cmdThresholdM01", "I06", 1}, {"cmdThresholdStart", "I06", 3}}, "09",
     "1.0"},
    {"QWX2.def", "Command_I12", {}, "12", "5"},
    {"QWX2.def", "Command_I13", {}, "13", "100"},
};

void PrintTo(const Adjustment& adjustment, std::ostream* out) { *out << adjustment.model << " " << adjustment.start; }

struct AdjustRun : test_support::ServedProgram {
  ConfigScreen* screen = nullptr;
  test_support::ScratchFolder files;
  std::map<std::string, int> arrivals;
  bool adjusting = false;

  explicit AdjustRun(const Adjustment& adjustment) {
    for (int n = 0; n < 100; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &Start(adjustment.model);
    store().SetValue("01", adjustment.item, adjustment.before);
  }
  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    Click(button);
    return headless.messages.Log();
  }
  void Click(const std::string& button) {
    auto& control = screen->Get<CommandButton>(button);
    test_support::ChooseTabOf(control);
    control.UserClick();
  }
  // The adjustment's START, and the user's clicks while it runs.
  void Adjust(const Adjustment& adjustment) {
    adjusting = true;
    line.SetResponder([this, &adjustment](const std::string& heard) {
      const int arrival = adjusting ? ++arrivals[heard] : 0;
      for (const LaterClick& click : adjustment.clicks)
        if (heard == click.heard && arrival == click.occurrence)
          headless.runtime.At(headless.runtime.Now(), [this, button = std::string(click.button)] { Click(button); });
      return served->device().AnswerOnLine(heard);
    });
    Press(adjustment.start);
    adjusting = false;
  }
  // The value SAVE stores for the group 01 item, from a file saved under `name`.
  std::string Saved(const std::string& name, const std::string& item) {
    headless.files.Choose((files / name).string());
    const std::vector<ShownBox> boxes = Press("cmdSave");
    EXPECT_EQ(boxes.back(), BoxOf(MsgSaveComplete)) << boxes.back().prompt;
    const std::string bytes = test_support::FileBytes(files / name);
    const std::string key = "\"1\",\"" + std::to_string(std::stoi(item)) + "\",\"";
    const std::size_t at = bytes.find(key);
    if (at == std::string::npos) return "(not saved)";
    const std::size_t from = at + key.size();
    return bytes.substr(from, bytes.find('"', from) - from);
  }
};

// The blank-separated parts of a value, a number as its number: "1.60" and "1.6" are one value.
std::vector<std::string> AsNumbers(const std::string& value) {
  std::vector<std::string> parts;
  std::istringstream words(value);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    parts.push_back(*end == '\0' ? std::to_string(number) : word);
  }
  return parts;
}

class LiveAdjustmentKeptTest : public ::testing::TestWithParam<Adjustment> {};

TEST_P(LiveAdjustmentKeptTest, SaveAndDownloadKeepWhatTheAdjustmentWrote) {
  const Adjustment& adjustment = GetParam();
  AdjustRun run(adjustment);
  ASSERT_EQ(run.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));

  run.Adjust(adjustment);
  const std::string adjusted = run.store().Value("01", adjustment.item);
  ASSERT_NE(adjusted, adjustment.before) << "the adjustment reached the device";

  const std::string saved = run.Saved("adjusted.cfg", adjustment.item);
  ASSERT_EQ(run.Press("cmdCheck").back(), test_support::kCheckCompleteBox);
  const std::vector<ShownBox> download = run.Press("cmdDownload");
  ASSERT_EQ(download.back(), BoxOf(MsgDownloadComplete)) << download.back().prompt;
  EXPECT_EQ(AsNumbers(run.store().Value("01", adjustment.item)), AsNumbers(adjusted)) << "DOWNLOAD undid the adjustment";

  ASSERT_EQ(run.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));
  EXPECT_EQ(AsNumbers(saved), AsNumbers(run.Saved("uploaded.cfg", adjustment.item)))
      << "SAVE kept another value than the device's";
}

std::string AdjustmentName(const ::testing::TestParamInfo<Adjustment>& info) {
  const std::string model = info.param.model;
  return model.substr(0, model.find('.')) + "_" + info.param.start;
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachKind, LiveAdjustmentKeptTest, ::testing::ValuesIn(kAdjustments),
                         AdjustmentName);

}  // namespace live_adjustment_kept_test
}  // namespace virdal
