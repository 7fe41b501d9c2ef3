// An option value that the list of its row no longer offers (a range kept from another input type,
// a text from a file) is refused by CHECK, and DOWNLOAD never leaves such an item out silently.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "files/transfer_state.h"
#include "support/box_colors.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/open_fixture.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "transfer/download.h"

namespace virdal {
namespace stale_option_value_test {

using test_support::BoxOf;
using test_support::BoxColors;
using test_support::InstalledProgramWithDevice;
using test_support::Join;
using test_support::OpenFixture;
using test_support::Transcript;
using test_support::UserChooseEntry;

constexpr int kTypeList = 0;
constexpr int kRangeList = 1;

BoxColors ListColors(const ConfigScreen& screen, int combo) {
  const auto& list = screen.Get<ComboBox>("Combo", combo);
  return {list.BackColor(), list.ForeColor()};
}

// The shipped model with its device, every item as UPLOAD read it; the logs start empty.
ConfigScreen& UploadedModel(InstalledProgramWithDevice& program, const std::string& model) {
  ConfigScreen& screen = program.ChooseWithDevice(model);
  program.headless.messages.Answer(MsgAnswer::kYes);
  program.headless.messages.Answer(MsgAnswer::kOk);
  OpenFixture::Click(screen, "cmdUpload");
  EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  program.headless.messages.ClearLog();
  program.line.ClearTranscript();
  return screen;
}

std::vector<std::string> Prompts(const InstalledProgramWithDevice& program) {
  std::vector<std::string> prompts;
  for (const ShownBox& box : program.headless.messages.Log()) prompts.push_back(box.prompt);
  return prompts;
}

// The user's steps on a range-list model: a range of one input type, then another type.
struct RangeCase {
  const char* model;
  std::string first_type;
  std::string first_range;
  std::string second_type;
  // The range chosen afterwards; "" for none.
  std::string mended_range;
  bool passes;
};

TEST(StaleOptionValueTest, CheckInvertsARangeTheInputTypeDoesNotOffer) {
  const RangeCase kCases[] = {
      {"QN.def", "DC-1: mV", "0-10mV", "DC-2: mA", "", false},
      {"QHW.def", "DC-1: mV", "0-10mV", "DC-2: mA", "", false},
      {"QHY.def", "DC-1: mV", "0-10mV", "DC-2: mA", "", false},
      {"QN.def", "DC-2: mA", "4-20mA", "R-1: OHM", "", false},
      {"QN.def", "DC-1: mV", "0-10mV", "DC-2: mA", "4-20mA", true},
      {"QHW.def", "DC-2: mA", "4-20mA", "DC-1: mV", "0-1V", true},
  };
  for (const RangeCase& c : kCases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.first_range + " then " + c.second_type);
    InstalledProgramWithDevice program;
    ConfigScreen& screen = UploadedModel(program, c.model);
    UserChooseEntry(screen, kTypeList, c.first_type);
    UserChooseEntry(screen, kRangeList, c.first_range);
    UserChooseEntry(screen, kTypeList, c.second_type);
    if (!c.mended_range.empty()) UserChooseEntry(screen, kRangeList, c.mended_range);

    OpenFixture::Click(screen, "cmdCheck");

    if (!c.passes) {
      EXPECT_EQ(Prompts(program), std::vector<std::string>{BoxOf(MsgInvalidData).prompt});
    }
    EXPECT_EQ(ListColors(screen, kRangeList), c.passes ? test_support::kNormal : test_support::kInverted);
    EXPECT_EQ(screen.Image.Value(1, 11), c.passes ? c.mended_range : c.first_range);
    EXPECT_TRUE(program.line.Transcript().empty());
  }
}

// DOWNLOAD of the stale range stops at CHECK: nothing is written, the device stays in monitor mode.
TEST(StaleOptionValueTest, DownloadOfAStaleRangeWritesNothing) {
  InstalledProgramWithDevice program;
  ConfigScreen& screen = UploadedModel(program, "QN.def");
  UserChooseEntry(screen, kTypeList, "DC-1: mV");
  UserChooseEntry(screen, kRangeList, "0-10mV");
  UserChooseEntry(screen, kTypeList, "DC-2: mA");
  const std::string range_before = program.device->store().Value("01", "11");
  program.headless.messages.Answer(MsgAnswer::kOk);

  OpenFixture::Click(screen, "cmdDownload");

  EXPECT_EQ(Prompts(program), (std::vector<std::string>{BoxOf(AskStartDownload).prompt, BoxOf(MsgInvalidData).prompt}));
  EXPECT_EQ(program.line.Transcript(),
            (Transcript{"G00", "I99", "G01", "I10", "G01", "I01", "D0"}))
      << "the communication test, the input type's check, then monitor mode: no item written";
  EXPECT_EQ(program.device->store().Value("01", "11"), range_before);
}

// An option text from a file that its list does not hold and CHECK does not judge: the item
// download names the item and writes no item; it returns the device to monitor mode.
TEST(StaleOptionValueTest, TheItemDownloadNamesAnOptionItWouldHaveLeftOut) {
  const struct {
    const char* model;
    int item;
    int combo;
    std::string value;
  } kCases[] = {
      {"QHW.def", 23, 2, "2:MEDIAN FILTER"},
      {"QHW3.def", 23, 2, "DIGITAL FILTER"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    InstalledProgramWithDevice program;
    ConfigScreen& screen = UploadedModel(program, c.model);
    const std::string held = program.device->store().Value("01", "23");
    // As OPEN leaves a file's value: in the value image and as the list's text.
    screen.Image.SetValue(1, c.item, c.value);
    screen.Get<ComboBox>("Combo", c.combo).SetText(c.value);

    BeginDownload(screen);
    EXPECT_FALSE(DownloadAllItems(screen, screen.Download));
    EndDownload(screen);

    EXPECT_EQ(Prompts(program), std::vector<std::string>{"Item" + std::to_string(c.item) + " の \"" + c.value +
                                                         "\" は変換器に送れません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。"});
    EXPECT_EQ(program.line.Transcript(),
              (Transcript{"G01", "I01", "D1", "G01", "I01", "D0", "G01", "I01", "D0"}))
        << "programming mode, then monitor mode by the item download and by the end of DOWNLOAD";
    EXPECT_EQ(program.device->store().Value("01", "23"), held);
  }
}

}  // namespace stale_option_value_test
}  // namespace virdal
