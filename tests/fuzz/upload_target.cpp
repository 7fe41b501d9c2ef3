// One whole UPLOAD under whatever the device replies, on every screen: the first byte picks the
// screen, started on its family's first model with a definition of a few items to read (the ROM
// version, a tag with its reply prefix, a value in a box); the rest are the device's replies as
// ScriptedReplies takes them. The user answers Yes to the questions and OK to every other box.
// However the replies go, the UPLOAD ends with the screen unlocked and the line free.
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "common/texts/messages.h"
#include "platform/message_box.h"
#include "files/definition_profile.h"
#include "fuzz_target.h"
#include "scripted_replies.h"
#include "support/definition_lines.h"
#include "support/files_fixture.h"
#include "support/open_fixture.h"

namespace virdal::fuzz {

namespace {

using test_support::ItemLine;

std::vector<std::string> DefinitionToUpload(const DefinitionProfile& profile) {
  const std::vector<ItemLine> items = {
      {.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM Version"},
      {.item = "02", .upload = "Y", .shown = "N", .reply_prefix = "TG:", .device_name = "Tag"},
      {.item = "20", .upload = "Y", .title_label = "22", .title = "値", .text_box = "22", .reply_prefix = "FINSPN",
       .device_name = "Span"},
  };
  // Every tab but the linearizer's, so that no table read follows the items.
  std::vector<std::string> sections;
  if (profile.tab_flags_from_file) sections = {"$SSTab", "True,True,True,False,True,True,True,True"};
  return test_support::DefinitionFile(items, sections, profile.layout);
}

// More boxes than any UPLOAD shows; OK-only boxes beyond them are answered OK as well.
constexpr int kBoxesAnswered = 8;

int AnswerAsTheUser(const ShownBox& box) {
  constexpr int kButtons = 0x7;
  return (box.style & kButtons) == MsgStyle::kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk;
}

}  // namespace

void FuzzUpload(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId id = kScreens[cursor.Byte() % kScreenCount].id;
  const DefinitionProfile& profile = DefinitionProfileOf(id);
  test_support::OpenFixture program;
  const std::string model = test_support::OpenFixture::FirstModelOf(id);
  test_support::WriteCp932File(
      program.folder.path() / profile.folder / test_support::FilesFixture::FileReadFor(id, model),
      DefinitionToUpload(profile));
  program.Start();
  ConfigScreen& screen = program.ChooseModel(program.StartScreen(), model);

  const ScriptedReplies device(program.headless.port, cursor.Rest());
  for (int box = 0; box < kBoxesAnswered; ++box) program.headless.messages.AnswerWith(AnswerAsTheUser);
  test_support::OpenFixture::Click(screen, "cmdUpload");
  ExpectCleanCommands(program.headless.port);
  Expect(!screen.UploadRunning && !program.app.globals().CommBusy, "UPLOAD left the screen locked");
}

}  // namespace virdal::fuzz
