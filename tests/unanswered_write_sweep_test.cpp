// A DOWNLOAD whose boxes the user emptied (the tag, and every other box CHECK lets go empty), over a
// line that loses answers: the answer at one position after another goes missing, and with it the
// answers to the attempts the program makes again, on one shipped model of each screen. A write
// that got no answer is never taken as an empty echo: the DOWNLOAD fails with its message, or it
// completes and the device holds what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "files/definition_lookups.h"
#include "platform/message_box.h"
#include "support/answering_user.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/shipped_models.h"

namespace virdal {
namespace unanswered_write_sweep_test {

using test_support::BoxOf;

// One model of each screen, as the model list ships it.
const char* const kModels[] = {"QK.def",    "QAE.def",   "QEKF.def", "QDE2.def",   "G2YV.def",  "G2YPA2.def",
                               "G2YPA.def", "G8YT2.def", "G2YU.def", "G2YPA4.def", "G2YPA5.def"};

// The answers lost together: the one at the position and those of the next commands, as many as
// an exchange's attempts, so that an exchange whose every attempt fails at its first command is
// left without any answer.
constexpr int kAnswersLost = 4;

using DeviceValues = std::map<std::pair<std::string, std::string>, std::string>;

struct Outcome {
  std::vector<ShownBox> boxes;
  DeviceValues device;
  std::vector<std::string> heard;
};

constexpr int kExclamation = 48;
bool IsFailureBox(const ShownBox& box) { return (box.style & 0x70) == kExclamation; }

// The shipped program on the model with its factory device holding a tag, UPLOAD done; the answers from
// `lost_from` on (counted from 1 once the DOWNLOAD starts) go missing.
struct EmptiedRun {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;
  int heard = 0;
  int lost_from = 0;
  bool counting = false;

  explicit EmptiedRun(const std::string& model) {
    for (int n = 0; n < 1000; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &program.Start(model);
    // The device holds a tag, which the user empties.
    for (const auto& [address, value] : program.store().Values())
      if (const devsim::StoredItem* item = program.store().Find(address.first, address.second); item && item->tag)
        program.store().SetValue(address.first, address.second, "OLDTAG");
    program.line.SetAnswerFilter([this](const std::string&, std::vector<devsim::TimedChunk> chunks) {
      if (!counting) return chunks;
      ++heard;
      const bool lost = lost_from > 0 && heard >= lost_from && heard < lost_from + kAnswersLost;
      return lost ? std::vector<devsim::TimedChunk>{} : chunks;
    });
    Click("cmdUpload");
    // The universal input's CHECK wants the cold-junction boxes filled, which UPLOAD does not read.
    if (s().id() == ScreenId::UnivConfig) {
      Click("cmdChangeCJM");
      for (int box : {12, 13}) s().Get<TextBox>("Text", box).UserType(box == 12 ? "25" : "574");
    }
  }
  ConfigScreen& s() { return *screen; }

  void Click(const std::string& button) {
    auto& control = s().Get<CommandButton>(button);
    test_support::ChooseTabOf(control);
    control.UserClick();
  }
  TextBox* Box(int index) { return s().Find<TextBox>("Text", index); }
  bool Editable(int index) {
    TextBox* box = Box(index);
    return box && test_support::Reachable(*box) && box->Enabled() && !box->Locked() && !box->Text().empty();
  }
  void Type(int index, const std::string& text) {
    TextBox* box = Box(index);
    test_support::ChooseTabOf(*box);
    ASSERT_TRUE(box->UserType(text)) << "Text(" << index << ")";
  }
  void Empty(int index) { Type(index, ""); }
  bool CheckPasses() {
    program.headless.messages.ClearLog();
    Click("cmdCheck");
    const auto& log = program.headless.messages.Log();
    return !log.empty() && log.back() == BoxOf(MsgCheckComplete);
  }

  Outcome Download() {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    heard = 0;
    counting = true;
    Click("cmdDownload");
    counting = false;
    return {program.headless.messages.Log(), program.store().Values(), program.line.Transcript()};
  }
};

// The tag box (item 02, or the pulse models' tag part), emptied first, then each other box whose
// emptying CHECK lets pass: the boxes of the run, in the order emptied.
std::vector<int> EmptyBoxes(EmptiedRun& run) {
  std::vector<int> emptied;

  const std::vector<int> boxes = run.s().Indices("Text");
  for (int index : boxes) {
    if (!run.Editable(index)) continue;
    const std::string before = run.Box(index)->Text();
    run.Empty(index);
    if (run.CheckPasses()) {
      emptied.push_back(index);
      continue;
    }
    run.Type(index, before);
  }
  return emptied;
}

std::string Shown(const std::vector<ShownBox>& boxes) {
  std::string text;
  for (const ShownBox& box : boxes) text += "[" + box.title + "] " + box.prompt + "\n";
  return text;
}

class UnansweredWriteSweepTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnansweredWriteSweepTest, AnEmptiedBoxWrittenWithoutAnswerIsNeverTakenAsWritten) {
  std::vector<int> emptied;
  Outcome clean;
  {
    EmptiedRun run(GetParam());
    emptied = EmptyBoxes(run);
    ASSERT_FALSE(emptied.empty());

    clean = run.Download();
    ASSERT_FALSE(std::ranges::any_of(clean.boxes, IsFailureBox)) << Shown(clean.boxes);
    ASSERT_EQ(clean.boxes.back(), BoxOf(MsgDownloadComplete));
  }
  std::string emptied_names;
  for (int index : emptied) emptied_names += " Text(" + std::to_string(index) + ")";
  SCOPED_TRACE("emptied:" + emptied_names);
  for (int at = 1; at <= static_cast<int>(clean.heard.size()); ++at) {
    SCOPED_TRACE("answers lost from command " + std::to_string(at) + " of " + std::to_string(clean.heard.size()) +
                 ", " + clean.heard[static_cast<std::size_t>(at - 1)]);
    EmptiedRun run(GetParam());
    for (int index : emptied) run.Empty(index);
    run.lost_from = at;
    const Outcome outcome = run.Download();
    if (std::ranges::any_of(outcome.boxes, IsFailureBox)) continue;
    EXPECT_EQ(outcome.device, clean.device) << "reported\n" << Shown(outcome.boxes);
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachScreen, UnansweredWriteSweepTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace unanswered_write_sweep_test
}  // namespace virdal
