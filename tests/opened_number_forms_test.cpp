// A number read from a configuration file that a user edited by hand, or another tool wrote: its box
// shows what the file says, as the row reads it (the row's unit beside the box, not in it), CHECK
// judges it as it judges a typed number, and DOWNLOAD sends the number the box shows. It goes so
// whether the file is opened over the values an UPLOAD showed, where a box may already show the
// file's text and hear no change, or on a freshly started program. A text the box would refuse typed
// (a unit the row does not take, an exponent, digits apart) is shown whole, marked by CHECK and never
// sent, also in a box the screen locks. A file the program saved downloads exactly what the UPLOAD gave, opened either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/reply_filters.h"
#include "common/text/cp932.h"
#include "common/texts/messages.h"
#include "support/factory_run.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace opened_number_forms_test {

using test_support::BoxOf;
using test_support::FactoryRun;
using test_support::Inverted;
using test_support::kCheckCompleteBox;
using test_support::kEepromThenMonitor;
using test_support::kIdentityThenMonitor;
using test_support::kInvalidDataBox;
using test_support::kMonitorOnly;
using test_support::Last;

// The program's file of the model as its device leaves the factory, saved after UPLOAD.
std::string SavedAfterUpload(const std::string& model, const std::filesystem::path& file) {
  FactoryRun run(model);
  run.headless.files.Choose(file.string());
  EXPECT_EQ(Last(run.Press("cmdSave")), BoxOf(MsgSaveComplete)) << model;
  return test_support::FileBytes(file);
}

// The file with the value of group 1's item (its record names "02" as "2") replaced by `value`, as a
// text editor saves it.
std::string WithValue(const std::string& saved, const std::string& item, const std::string& value) {
  const std::string head = "\r\n\"1\",\"" + std::to_string(std::stoi(item)) + "\",\"";
  std::string edited = Cp932ToUtf8(saved);
  const std::size_t line = edited.find(head);
  EXPECT_NE(line, std::string::npos) << item;
  const std::size_t at = line + head.size();
  edited.replace(at, edited.find('"', at) - at, value);
  return Utf8ToCp932(edited);
}

// The two programs a file is opened on: after an UPLOAD, and freshly started with the model chosen.
enum class OpenedOn { kUploadedScreen, kFreshStart };

std::unique_ptr<FactoryRun> ProgramFor(const std::string& model, OpenedOn on) {
  return on == OpenedOn::kUploadedScreen ? std::make_unique<FactoryRun>(model)
                                         : std::make_unique<FactoryRun>(model, FactoryRun::BeforeUpload{});
}

const char* NameOf(OpenedOn on) { return on == OpenedOn::kUploadedScreen ? "over UPLOAD" : "on a fresh start"; }

void Open(FactoryRun& run, const std::filesystem::path& file) {
  run.headless.files.Choose(file.string());
  run.Press("cmdOpen");
}

// The model's file saved after UPLOAD, in the folder, with the item's value edited.
std::filesystem::path EditedFile(const test_support::ScratchFolder& folder, const std::string& model,
                                 const std::string& item, const std::string& value) {
  const std::filesystem::path file = folder / "edited.cfg";
  test_support::WriteFileBytes(file, WithValue(SavedAfterUpload(model, folder / "saved.cfg"), item, value));
  return file;
}

// The file opened on both programs, each then handed to `then` with what its device held before.
template <class Then>
void OpenEitherWay(const std::string& model, const std::string& trace, const std::filesystem::path& file, Then then) {
  for (OpenedOn on : {OpenedOn::kUploadedScreen, OpenedOn::kFreshStart}) {
    SCOPED_TRACE(trace + " " + NameOf(on));
    const std::unique_ptr<FactoryRun> run = ProgramFor(model, on);
    const auto held = run->Held();
    Open(*run, file);
    then(*run, held);
  }
}

// A value a file gives an item, what its box then shows, and what DOWNLOAD writes; no write where
// CHECK refuses the box, and then what the device hears of that DOWNLOAD.
struct OpenedCase {
  const char* model;
  const char* item;
  const char* in_file;
  const char* shown;
  std::vector<std::string> written;
  std::vector<std::string> refused = {};
};

const OpenedCase kOpenedCases[] = {
    // Without the row's unit, or with blanks or tabs around it, which the file's format drops: the
    // number shown.
    {"QEKD.def", "24", "50", "50", {"D50"}},
    {"QEKD.def", "24", " 50 ", "50", {"D50"}},
    {"QEKD.def", "24", "\t50\t", "50", {"D50"}},
    {"QEKD.def", "13", "100", "100", {"D100"}},
    {"QEKD.def", "18", "100", "100", {"D100"}},
    {"QEKD.def", "19", "100", "100", {"D100"}},
    {"QEKD.def", "20", "100", "100", {"D100"}},
    {"QEKD.def", "25", "10", "10", {"D10"}},
    {"QDZG.def", "20", "100", "100", {"D100"}},
    {"QEKF.def", "25", "10", "10", {"D10"}},
    {"G2YPA.def", "19", "100", "100", {"D100"}},
    {"G2YPB.def", "19", "100", "100", {"D100"}},
    // With the row's own unit: the number.
    {"QEKD.def", "24", "50%", "50", {"D50"}},
    {"G2YT.def", "15", "1000.00 deg C", "1000.00", {"D1000.00"}},
    {"G2YPA.def", "44", "16mA", "16", {"D16"}},
    // An output scale's device answers it in a unit of its own, which may be another output type's.
    {"G2YPA.def", "44", "16 V", "16", {"D16"}},
    // A tag is a text, shown and sent as the file has it.
    {"QEKD.def", "02", "1000kHz", "1000kHz", {"D1000kHz"}},
    // Another unit than the row's, or one where the row takes none.
    {"G2YT.def", "15", "1760.00 mA", "1760.00 mA", {}, kEepromThenMonitor},
    {"G2YPA5.def", "15", "100kHz", "100kHz", {}, kMonitorOnly},
    {"G2YPA.def", "44", "16 kHz", "16 kHz", {}, kIdentityThenMonitor},
    {"QEKD.def", "14", "1000kHz", "1000kHz", {}, kIdentityThenMonitor},
    {"QEKD.def", "15", "1000kHz", "1000kHz", {}, kIdentityThenMonitor},
    // Digits apart and exponents, which the compact screens joined into another number; "2e1" as a
    // file saved before exponents were refused holds it.
    {"G2YT.def", "13", "1e1", "1e1", {}, kEepromThenMonitor},
    {"G2YT.def", "13", "1 0", "1 0", {}, kEepromThenMonitor},
    {"G2YT.def", "13", "2 0", "2 0", {}, kEepromThenMonitor},
    {"G2YPA5.def", "15", "2e1", "2e1", {}, kMonitorOnly},
    // The same in a box the screen locks, a fixed output's scale, whose number is sent all the same.
    {"G8YT.def", "12", "1 0", "1 0", {}, kEepromThenMonitor},
    {"G8YT.def", "12", "4.00 mA", "4.00", {"D4.00"}},
};

TEST(OpenedNumberFormsTest, AnOpenedValueGoesAsTheNumberItsBoxShowsOrIsMarked) {
  for (const OpenedCase& c : kOpenedCases) {
    test_support::ScratchFolder folder;
    const std::filesystem::path file = EditedFile(folder, c.model, c.item, c.in_file);
    for (OpenedOn on : {OpenedOn::kUploadedScreen, OpenedOn::kFreshStart}) {
      SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.in_file + "] " + NameOf(on));
      const std::unique_ptr<FactoryRun> run = ProgramFor(c.model, on);
      const auto held = run->Held();
      Open(*run, file);
      TextBox& box = run->Box(c.item);
      EXPECT_EQ(box.Text(), c.shown);

      if (c.written.empty()) {
        EXPECT_EQ(run->Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
        EXPECT_TRUE(Inverted(box));
        EXPECT_EQ(Last(run->Press("cmdDownload")), kInvalidDataBox);
        EXPECT_EQ(run->line.Transcript(), c.refused);
        EXPECT_EQ(run->Held(), held);
        EXPECT_EQ(box.Text(), c.shown);
      } else {
        EXPECT_EQ(run->Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
        EXPECT_EQ(Last(run->Press("cmdDownload")), BoxOf(MsgDownloadComplete));
        EXPECT_EQ(run->WritesTo(c.item), c.written);
      }
    }
  }
}

// The fine adjustments of G8's output (items 19 and 20) have no box on the item page: a file gives
// them a value that DOWNLOAD sends as it stands. A number goes as the number; any other text ("5kHz",
// digits apart, a word) is named with its item, and the device hears its programming mode written
// and monitor mode written back (once more as the DOWNLOAD ends), nothing else.
TEST(OpenedNumberFormsTest, AFineAdjustmentFromAFileGoesAsItsNumberOrIsNamed) {
  const std::vector<std::string> refused = {"G00", "I01", "D",  "G01", "I00", "D",  "G01", "I01",
                                            "D1",  "G01", "I01", "D0", "G01", "I01", "D0"};
  const struct {
    const char* model;
    const char* item;
    const char* in_file;
    std::vector<std::string> written;
  } cases[] = {
      {"G8YT2.def", "19", "5kHz", {}},  {"G8YT2.def", "20", "1 0", {}},  {"G8YR2.def", "19", "abc", {}},
      {"G8YR2.def", "20", "2e1", {}},   {"G8YT2.def", "19", " 0.5 ", {"D0.5"}}, {"G8YR2.def", "20", "-1.25", {"D-1.25"}},
  };
  for (const auto& c : cases) {
    test_support::ScratchFolder folder;
    const std::string trace = std::string(c.model) + " item " + c.item + " [" + c.in_file + "]";
    const std::filesystem::path file = EditedFile(folder, c.model, c.item, c.in_file);
    OpenEitherWay(c.model, trace, file, [&c, &refused](FactoryRun& run, const auto& held) {
      EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
      const std::vector<ShownBox> download = run.Press("cmdDownload");
      if (c.written.empty()) {
        const std::string value = TrimBlanks(c.in_file);
        EXPECT_EQ(Last(download), (ShownBox{"Item" + std::string(c.item) + " の \"" + value +
                                                "\" は変換器に送れません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。",
                                            48, "ﾀﾞｳﾝﾛｰﾄﾞ"}));
        EXPECT_EQ(run.line.Transcript(), refused);
        EXPECT_EQ(run.Held(), held);
      } else {
        EXPECT_EQ(Last(download), BoxOf(MsgDownloadComplete));
        EXPECT_EQ(run.WritesTo(c.item), c.written);
      }
    });
  }
}

// A file's word for an item DOWNLOAD sends as it stands (G2YPA2's linearization, item 61): the
// device keeps its 0, and its read-back says so; DOWNLOAD names the item and never says complete.
TEST(OpenedNumberFormsTest, AWordTheDeviceDidNotTakeIsNoCompletedDownload) {
  test_support::ScratchFolder folder;
  FactoryRun run("G2YPA2.def");
  Open(run, EditedFile(folder, "G2YPA2.def", "61", "abc"));
  EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
  const std::vector<ShownBox> download = run.Press("cmdDownload");
  ASSERT_FALSE(download.empty());
  // After the question that starts it.
  EXPECT_EQ(std::vector<ShownBox>(download.begin() + 1, download.end()),
            (std::vector<ShownBox>{BoxOf(+[](MessageBoxHost& h) { MsgItemVerifyError(h, "61", "0"); }),
                                   BoxOf(MsgDownloadVerifyError)}));
  EXPECT_EQ(run.WritesTo("61"), std::vector<std::string>{"Dabc"});
  EXPECT_EQ(run.Held().at({"01", "61"}), "0");
}

// What DOWNLOAD writes after the UPLOAD, and after the file saved then is opened again, over the
// UPLOAD and on a fresh start: the same commands.
class SavedFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SavedFileTest, DownloadsWhatTheUploadGaveOpenedEitherWay) {
  const std::string& model = GetParam();
  test_support::ScratchFolder folder;
  const std::filesystem::path file = folder / "saved.cfg";
  FactoryRun uploaded(model);
  uploaded.headless.files.Choose(file.string());
  ASSERT_EQ(Last(uploaded.Press("cmdSave")), BoxOf(MsgSaveComplete));
  ASSERT_EQ(Last(uploaded.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
  const std::vector<std::string> as_uploaded = uploaded.line.Transcript();
  for (OpenedOn on : {OpenedOn::kUploadedScreen, OpenedOn::kFreshStart}) {
    SCOPED_TRACE(NameOf(on));
    const std::unique_ptr<FactoryRun> run = ProgramFor(model, on);
    Open(*run, file);
    EXPECT_EQ(run->Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run->Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run->line.Transcript(), as_uploaded);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, SavedFileTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace opened_number_forms_test
}  // namespace virdal
