// One whole DOWNLOAD under whatever the device replies, on the first-series screens: the first
// byte picks the screen, started on its family's first model with a tag and a fine adjustment to
// write (in value boxes, the other boxes shown filled, so that CHECK passes); the rest are the device's replies as
// ScriptedReplies takes them. The user starts the DOWNLOAD and answers OK to every other box.
// However the replies go, the DOWNLOAD ends with the screen unlocked, the flags and bars cleared and
// every command one clean line.
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "files/definition_profile.h"
#include "fuzz_target.h"
#include "platform/message_box.h"
#include "scripted_replies.h"
#include "support/definition_lines.h"
#include "support/files_fixture.h"
#include "support/open_fixture.h"

namespace virdal::fuzz {

namespace {

using test_support::ItemLine;

constexpr ScreenId kFirstSeries[] = {ScreenId::QyConfig, ScreenId::QyConfig_V3, ScreenId::UnivConfig};
constexpr int kTagBox = 1;
constexpr int kSpanBox = 22;

std::vector<std::string> DefinitionToDownload(const DefinitionProfile& profile) {
  const std::vector<ItemLine> items = {
      {.group = "00", .item = "99", .upload = "Y", .shown = "N"},
      {.item = "02",
       .upload = "Y",
       .text_box = std::to_string(kTagBox),
       .condition = "Y",
       .reply_prefix = "TG:",
       .send_slot = "0"},
      {.item = "20",
       .upload = "Y",
       .title_label = "22",
       .title = "値",
       .text_box = std::to_string(kSpanBox),
       .condition = "Y",
       .reply_prefix = "FINSPN",
       .send_slot = "1"},
  };
  // Every tab but the linearizer's, so that no table write follows the items.
  std::vector<std::string> sections;
  if (profile.tab_flags_from_file) sections = {"$SSTab", "True,True,True,False,False,True,True,True"};
  return test_support::DefinitionFile(items, sections, profile.layout);
}

// The universal screen shows boxes its short definition does not name; CHECK's blank test wants
// every shown box filled.
void FillOtherShownBoxes(ConfigScreen& screen) {
  for (int index = 0; index < kSpanBox; ++index)
    if (auto* box = screen.Find<TextBox>("Text", index); box && box->Visible() && box->Text().empty())
      box->SetText("0");
}

// More boxes than any DOWNLOAD shows.
constexpr int kBoxesAnswered = 8;

}  // namespace

void FuzzDownload(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId id = kFirstSeries[cursor.Byte() % std::size(kFirstSeries)];
  const DefinitionProfile& profile = DefinitionProfileOf(id);
  test_support::OpenFixture program;
  const std::string model = test_support::OpenFixture::FirstModelOf(id);
  test_support::WriteCp932File(
      program.folder.path() / profile.folder / test_support::FilesFixture::FileReadFor(id, model),
      DefinitionToDownload(profile));
  program.Start();
  ConfigScreen& screen = program.ChooseModel(program.StartScreen(), model);
  screen.Get<TextBox>("Text", kTagBox).SetText("TAG");
  screen.Get<TextBox>("Text", kSpanBox).SetText("100");
  FillOtherShownBoxes(screen);

  const ScriptedReplies device(program.headless.port, cursor.Rest());
  for (int box = 0; box < kBoxesAnswered; ++box) program.headless.messages.Answer(MsgAnswer::kOk);
  test_support::OpenFixture::Click(screen, "cmdDownload");
  ExpectCleanCommands(program.headless.port);
  const AppGlobals& globals = program.app.globals();
  Expect(!globals.CommBusy && !globals.DownloadRunning, "DOWNLOAD left the busy flags set");
  Expect(screen.Get<CommandButton>("cmdDownload").Enabled(), "DOWNLOAD left the screen locked");
  Expect(screen.Get<ProgressBar>("ProgressBar").Value() == 0, "DOWNLOAD left the bar standing");
}

}  // namespace virdal::fuzz
