// What a value box shows is what reaches the device, on the shipped models against their factory
// devices: a tag with blanks, an emptied tag or value, a number typed in another form (full-width
// digits, digit groups, letters, a tab). CHECK names what it cannot send as shown; what it passes,
// DOWNLOAD writes and a fresh UPLOAD shows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "devsim/served_model.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/shipped_models.h"

namespace virdal {
namespace written_as_shown_test {

using test_support::BoxOf;
using test_support::kBlankTextBoxBox;
using test_support::kCheckCompleteBox;
using test_support::kInvalidDataBox;

// More questions than any of these runs asks.
constexpr int kAnswers = 500;

// The installed program on a shipped model, its factory device on the line, UPLOAD done.
struct FactoryRun : test_support::ServedProgram {
  ConfigScreen* screen = nullptr;

  explicit FactoryRun(const std::string& model) {
    for (int n = 0; n < kAnswers; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &Start(model);
    EXPECT_EQ(Press("cmdUpload").back(), BoxOf(MsgUploadComplete)) << model;
    FillColdJunctionBoxes();
  }

  // The boxes the button showed; the device's transcript starts with its press.
  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    line.ClearTranscript();
    test_support::OpenFixture::Click(*screen, button);
    return headless.messages.Log();
  }

  // The universal input's CHECK wants the cold-junction boxes, which UPLOAD does not read.
  void FillColdJunctionBoxes() {
    if (screen->id() != ScreenId::UnivConfig) return;
    test_support::OpenFixture::Click(*screen, "cmdChangeCJM");
    screen->Get<TextBox>("Text", 12).UserType("25");
    screen->Get<TextBox>("Text", 13).UserType("574");
  }

  // Every value the device holds.
  std::map<std::pair<std::string, std::string>, std::string> Held() const { return served->device().store().Values(); }

  TextBox& Box(const std::string& item) const {
    return screen->Get<TextBox>("Text", FindItemTextIndex(screen->Definition.Data, "01", item));
  }
  void Type(const std::string& item, const std::string& text) {
    TextBox& box = Box(item);
    test_support::ChooseTabOf(box);
    box.UserType(text);
  }
};

// The tag's definition key: the pulse models keep it behind their ROM part.
std::string TagKey(const ConfigScreen& screen) {
  return FindItemTextIndex(screen.Definition.Data, "01", "02") >= 0 ? "02" : "90_tag";
}

// CHECK and DOWNLOAD complete; the tag a fresh UPLOAD then shows, without blanks at its ends.
std::string CheckDownloadAndUploadTag(FactoryRun& run, const std::string& key) {
  EXPECT_EQ(run.Press("cmdCheck").back(), kCheckCompleteBox);
  EXPECT_EQ(run.Press("cmdDownload").back(), BoxOf(MsgDownloadComplete));
  run.Type(key, "OTHER");
  run.Press("cmdUpload");
  return TrimBlanks(run.Box(key).Text());
}

// A tag with blanks at its ends goes down without them, one with a blank inside as it is; either
// way the DOWNLOAD completes and a fresh UPLOAD shows it.
TEST(WrittenAsShownTest, ATagWithBlanksDownloadsAndReadsBack) {
  const char* models[] = {"QHY.def",  "QW.def",   "QEKD.def",  "QDK2.def",   "QAE.def",
                          "G2YT.def", "G8YT2.def", "G2YPA.def", "G2YPA2.def", "G2YPA4.def"};
  for (const char* model : models)
    for (const char* tag : {"  TT 01  ", "TT 01"}) {
      SCOPED_TRACE(std::string(model) + " [" + tag + "]");
      FactoryRun run(model);
      const std::string key = TagKey(*run.screen);
      run.Type(key, tag);

      EXPECT_EQ(CheckDownloadAndUploadTag(run, key), "TT 01");
    }
}

// A tag emptied after "AB" was downloaded goes down as blanks: the device no longer holds "AB".
TEST(WrittenAsShownTest, AnEmptiedTagIsClearedOnTheDevice) {
  const char* models[] = {"G2YR.def", "G2YV2.def", "G2YF.def",   "G2YM2.def",  "G8YR.def",
                          "G8YT2.def", "G2YPA.def", "G2YPB.def", "G2YPA2.def", "G2YPB2.def"};
  for (const char* model : models) {
    SCOPED_TRACE(model);
    FactoryRun run(model);
    const std::string key = TagKey(*run.screen);
    run.Type(key, "AB");
    ASSERT_EQ(run.Press("cmdDownload").back(), BoxOf(MsgDownloadComplete));
    run.Type(key, "");

    EXPECT_EQ(CheckDownloadAndUploadTag(run, key), "");
  }
}

// An emptied value box is named as blank by CHECK, and DOWNLOAD stops there with the device as it was.
TEST(WrittenAsShownTest, AnEmptiedValueIsNamedAsBlank) {
  const struct {
    const char* model;
    const char* item;
  } cases[] = {
      {"G2YR.def", "12"},  {"G8YM.def", "14"},  {"G8YT2.def", "12_0"}, {"G2YPA.def", "12"},
      {"G2YPA.def", "21"}, {"G2YPB.def", "38"}, {"G2YPA2.def", "30"},  {"G2YPB2.def", "30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item);
    FactoryRun run(c.model);
    const auto held = run.Held();
    run.Type(c.item, "");
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kBlankTextBoxBox});

    EXPECT_EQ(run.Press("cmdDownload").back(), kBlankTextBoxBox);
    EXPECT_EQ(run.Held(), held);
  }
}

// A number in another form than the plain one is painted inverted by CHECK, and DOWNLOAD refuses
// it before its first write.
TEST(WrittenAsShownTest, ANumberInAnotherFormIsRefused) {
  const struct {
    const char* model;
    const char* item;
    const char* typed;
  } cases[] = {
      {"QHY.def", "14", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93"},  // full-width 123
      {"QEKD.def", "09", "2abc"},
      {"QDK2.def", "06", "1\t0"},
      {"G2YT.def", "13", "20kHz"},
      {"G2YPA.def", "12", "5\t0"},
      // The second end of a range, which goes down with its item's first.
      {"G8YV2.def", "12_100", "2abc"},
      {"G8YM2.def", "12_100", "2kHz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.typed + "]");
    FactoryRun run(c.model);
    const auto held = run.Held();
    run.Type(c.item, c.typed);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_EQ(run.Box(c.item).BackColor(), ItemColors::kInvalidBack);

    EXPECT_EQ(run.Press("cmdDownload").back(), kInvalidDataBox);
    EXPECT_EQ(run.Held(), held);
  }
}

// COUNT SET writes at once: a count in another form is refused with the count range, unsent.
TEST(WrittenAsShownTest, CountSetRefusesACountInAnotherForm) {
  const ShownBox range{"ｶｳﾝﾄ設定は、0 から 4294967295 の範囲です。", 48, "設定値ﾁｪｯｸ"};
  for (const char* typed : {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", "5\t6", "2abc"}) {
    SCOPED_TRACE(typed);
    FactoryRun run("QDK2.def");
    run.Type("03_set", typed);
    EXPECT_EQ(run.Press("cmdSet"), std::vector<ShownBox>{range});
    EXPECT_TRUE(run.line.Transcript().empty());
    EXPECT_EQ(run.Box("03_set").Text(), typed);
  }
}

}  // namespace written_as_shown_test
}  // namespace virdal
