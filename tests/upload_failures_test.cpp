// UPLOAD's failures, screen by screen: what the user sees, whether the item loop goes on, what the
// value image holds afterwards, and that the screen is always left unlocked and idle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/definition_lines.h"
#include "support/download_fixture.h"
#include "support/installed_program.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace upload_failures_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::ItemLine;
using test_support::UploadFixture;

// Three items: the ROM version, item 10 (the one that fails) and item 20 after it.
std::vector<std::string> ModelOf(ScreenId id) {
  const DefinitionProfile& profile = DefinitionProfileOf(id);
  const std::vector<ItemLine> items = {{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM"},
                                       {.item = "10", .upload = "Y", .shown = "N", .device_name = "Input Type"},
                                       {.item = "20", .upload = "Y", .shown = "N", .device_name = "Span Adjust"}};
  std::vector<std::string> sections;
  if (profile.tab_flags_from_file) {
    sections = {"$SSTab", "True,True,True,False"};
    for (int tab = 4; tab < profile.tab_flag_count; ++tab) sections.back() += ",True";
  }
  return DefinitionFile(items, sections, profile.layout);
}

enum class Failure {
  kNoTestReply,
  kMonitorModeRefused,
  kItemSilent,
  kRefused,
  kNotApplicable,
  kUserTableUnread,
  kLinearizerUnread
};

struct Expected {
  std::vector<std::function<void(MessageBoxHost&)>> boxes;
  // Item 20, after item 10, was read.
  bool loop_went_on;
  // The value image holds what the device holds (else what it held before the UPLOAD).
  bool image_read;
  bool modified;
  // What item 10 holds afterwards.
  std::string item10 = "";
};

const auto kAsk = [](MessageBoxHost& h) { AskModelMatches(h); };
const auto kStart = [](MessageBoxHost& h) { AskStartUpload(h); };
const auto kComplete = [](MessageBoxHost& h) { MsgUploadComplete(h); };
const auto kCommError = [](MessageBoxHost& h) { MsgCommError(h); };
const auto kMonitorFailed = [](MessageBoxHost& h) { MsgMonitorModeFailed(h); };
const auto kUploadError = [](MessageBoxHost& h) { MsgUploadError(h); };
const auto kItem10NotRead = [](MessageBoxHost& h) { MsgItemsNotUploaded(h, {"10"}); };

// One screen of each way of meeting a failure: QyConfig (reply codes, the loop goes on and names
// the items it could not read), UnivConfig (stops with the communication error, a failure still
// marks the data modified), g2QyConfig_V3 (prompts, stops with the
// communication error), g2UnivConfig (prompts, the upload error follows, a user table),
// g2QyConfig_V4 (reply codes, monitor mode required).
struct FailureCase {
  ScreenId screen;
  Failure failure;
  Expected expected;
};

const FailureCase kCases[] = {
    {ScreenId::QyConfig, Failure::kNoTestReply, {{kCommError}, false, false, false}},
    {ScreenId::UnivConfig, Failure::kNoTestReply, {{kCommError}, false, false, true}},
    {ScreenId::g2QyConfig_V3, Failure::kNoTestReply, {{kCommError}, false, false, false}},
    {ScreenId::g2UnivConfig, Failure::kNoTestReply, {{kCommError}, false, false, false}},
    {ScreenId::g2QyConfig_V4, Failure::kNoTestReply, {{kCommError}, false, false, false}},

    {ScreenId::QyConfig, Failure::kMonitorModeRefused, {{kAsk, kStart, kMonitorFailed, kComplete}, true, true, true, "0"}},
    {ScreenId::UnivConfig, Failure::kMonitorModeRefused, {{kAsk, kStart, kMonitorFailed}, false, false, true}},
    {ScreenId::g2QyConfig_V3, Failure::kMonitorModeRefused, {{kAsk, kStart, kMonitorFailed}, false, false, false}},
    {ScreenId::g2UnivConfig, Failure::kMonitorModeRefused,
     {{kAsk, kStart, kMonitorFailed, kUploadError}, false, false, false}},
    {ScreenId::g2QyConfig_V4, Failure::kMonitorModeRefused, {{kAsk, kStart, kMonitorFailed}, false, false, false}},

    {ScreenId::QyConfig, Failure::kItemSilent, {{kAsk, kStart, kItem10NotRead}, true, true, true}},
    {ScreenId::UnivConfig, Failure::kItemSilent, {{kAsk, kStart, kCommError}, false, false, true}},
    {ScreenId::g2QyConfig_V3, Failure::kItemSilent, {{kAsk, kStart, kCommError}, false, false, false}},
    {ScreenId::g2UnivConfig, Failure::kItemSilent, {{kAsk, kStart, kCommError, kUploadError}, false, false, false}},
    {ScreenId::g2QyConfig_V4, Failure::kItemSilent, {{kAsk, kStart, kItem10NotRead}, true, true, true}},

    {ScreenId::QyConfig, Failure::kRefused, {{kAsk, kStart, kComplete}, true, true, true, "ERROR"}},
    {ScreenId::UnivConfig, Failure::kRefused, {{kAsk, kStart, kComplete}, true, true, true, ""}},
    {ScreenId::g2QyConfig_V3, Failure::kRefused, {{kAsk, kStart, kComplete}, true, true, true, ""}},
    {ScreenId::g2UnivConfig, Failure::kRefused, {{kAsk, kStart, kComplete}, true, true, true, ""}},
    {ScreenId::g2QyConfig_V4, Failure::kRefused, {{kAsk, kStart, kComplete}, true, true, true, "ERROR"}},

    {ScreenId::QyConfig, Failure::kNotApplicable, {{kAsk, kStart, kComplete}, true, true, true, "NEEDLESS"}},
    {ScreenId::UnivConfig, Failure::kNotApplicable, {{kAsk, kStart, kComplete}, true, true, true, "NEEDLESS"}},
    {ScreenId::g2QyConfig_V4, Failure::kNotApplicable, {{kAsk, kStart, kComplete}, true, true, true, "NEEDLESS"}},

    {ScreenId::g2UnivConfig, Failure::kUserTableUnread, {{kAsk, kStart, kUploadError}, true, false, false}},

    {ScreenId::QyConfig, Failure::kLinearizerUnread, {{kAsk, kStart}, true, true, true, "0"}},
    {ScreenId::g2QyConfig_V4, Failure::kLinearizerUnread, {{kAsk, kStart}, true, true, true, "0"}},
};

bool IsReplyCode(ScreenId id) { return id == ScreenId::QyConfig || id == ScreenId::UnivConfig || id == ScreenId::g2QyConfig_V4; }

void Arrange(UploadFixture& f, ConfigScreen& screen, Failure failure) {
  const bool reply_code = IsReplyCode(screen.id());
  switch (failure) {
    case Failure::kNoTestReply: f.line.InjectFault("G00", 0, devsim::Silence()); break;
    case Failure::kMonitorModeRefused: f.line.InjectFault("D0", 0, devsim::Silence()); break;
    case Failure::kItemSilent: f.line.InjectFault("I10", 0, devsim::Silence()); break;
    case Failure::kRefused:
      if (reply_code) f.device->AnswerInstead("I10", 0, "CNG");
      else f.device->store().SetValue("01", "10", "ERROR");
      break;
    case Failure::kNotApplicable: f.device->AnswerInstead("I10", 0, "CNU"); break;
    case Failure::kUserTableUnread: screen.Upload.UploadUserTable = [] { return false; }; break;
    case Failure::kLinearizerUnread:
      screen.Upload.UploadLinearizer = screen.Upload.cmdReadOutTable_Click = [] { return false; };
      break;
  }
}

std::string Name(const FailureCase& test) {
  return std::string(IdentityOf(test.screen).name) + " failure " + std::to_string(static_cast<int>(test.failure));
}

TEST(UploadFailuresTest, EachScreenMeetsEachFailureByItsRule) {
  for (const FailureCase& test : kCases) {
    SCOPED_TRACE(Name(test));
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(test.screen, ModelOf(test.screen));
    f.device->store().SetValue("01", "20", "7");
    // Every table read succeeds unless the case fails one.
    screen.Upload.UploadUserTable = screen.Upload.UploadLinearizer = screen.Upload.cmdReadOutTable_Click =
        [] { return true; };
    Arrange(f, screen, test.failure);
    screen.Image.SetValue(1, 20, "old");
    screen.DataModified = false;

    f.Upload(screen);

    std::vector<ShownBox> boxes;
    for (const auto& box : test.expected.boxes) boxes.push_back(BoxOf(box));
    EXPECT_EQ(f.headless.messages.Log(), boxes);
    const auto& heard = f.line.Transcript();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "I20") > 0, test.expected.loop_went_on);
    EXPECT_EQ(screen.Image.Value(1, 20), test.expected.image_read ? "7" : "old");
    EXPECT_EQ(screen.Image.Value(1, 10), test.expected.item10);
    EXPECT_EQ(screen.DataModified, test.expected.modified);
    EXPECT_FALSE(screen.UploadRunning);
    EXPECT_EQ(screen.CommTestFailed, test.failure == Failure::kNoTestReply);
    EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
    EXPECT_EQ(screen.Get<ProgressBar>("LnrProgressBar").Value(), 0);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
    EXPECT_TRUE(screen.Tabs().TabEnabled(0));
    EXPECT_FALSE(f.app.globals().CommBusy);
  }
}

// A shipped model whose device never answers the read of one item: UPLOAD goes on, leaves that
// item's box blank and inverted, and names the item instead of reporting a completed upload.
TEST(UploadFailuresTest, AnItemTheDeviceNeverAnsweredIsNamedAndItsBoxMarked) {
  test_support::DownloadProgram program;
  ConfigScreen& screen = test_support::UploadedQk(program);
  screen.DataModified = false;
  program.ClearLogs();
  program.line.InjectFault("I14", 0, devsim::Silence());

  EXPECT_FALSE(program.Upload(screen));

  EXPECT_EQ(program.headless.messages.Log().back(), BoxOf([](MessageBoxHost& h) { MsgItemsNotUploaded(h, {"14"}); }));
  const auto& box = screen.Get<TextBox>("Text", FindItemTextIndex(screen.Definition.Data, "01", "14"));
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(box.BackColor(), ItemColors::kInvalidBack);
  EXPECT_EQ(screen.Image.Value(1, 15), "1000");
}

// The micro device's user table is read in programming mode. When the monitor-mode write after it
// goes unanswered, the UPLOAD fails with its error and then tries the monitor mode once more, so
// that the device is not left in programming mode without the user being told last.
TEST(UploadFailuresTest, AUserTableReadThatLeftProgrammingModeIsFollowedByOneMoreMonitorModeWrite) {
  test_support::ServedProgram program;
  ConfigScreen& screen = program.Start("G8YT2.def");
  // The four attempts of the second write of "0" into the mode item (the first is UPLOAD's own).
  program.line.SetAnswerFilter([previous = std::string(), mode_writes = 0](
                                   const std::string& command, std::vector<devsim::TimedChunk> chunks) mutable {
    const bool mode_write = command == "D0" && previous == "I01";
    previous = command;
    if (mode_write && ++mode_writes >= 2 && mode_writes <= 5) return std::vector<devsim::TimedChunk>{};
    return chunks;
  });
  program.headless.messages.Answer(MsgAnswer::kYes);
  for (int box = 0; box < 3; ++box) program.headless.messages.Answer(MsgAnswer::kOk);
  test_support::OpenFixture::Click(screen, "cmdUpload");

  EXPECT_EQ(program.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(kAsk), BoxOf(kStart), BoxOf(kMonitorFailed), BoxOf(kUploadError)}));
  EXPECT_EQ(program.served->device().Mode(), "0");
  EXPECT_FALSE(program.app.globals().MonitorModeOwed);
}

}  // namespace upload_failures_test
}  // namespace virdal
