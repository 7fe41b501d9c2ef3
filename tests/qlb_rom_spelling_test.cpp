// A QLB device names its input types in the spelling of its ROM version; UPLOAD takes that spelling
// and DOWNLOAD sends the type's code, whichever spelling the device uses.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/model_items.h"
#include "devsim/served_model.h"
#include "support/check_screen_fixture.h"
#include "support/download_fixture.h"
#include "support/installed_program.h"

namespace virdal {
namespace qlb_rom_spelling_test {

using test_support::BoxOf;
using test_support::kInstalledFolder;

const devsim::ServedModel kQlb{"First", "QLB.def"};

std::vector<std::optional<std::string>> Answers(devsim::Personality& device, const std::vector<std::string>& commands) {
  std::vector<std::optional<std::string>> answers;
  for (const std::string& command : commands) answers.push_back(device.Answer(command));
  return answers;
}

TEST(QlbRomSpellingTest, TheShippedDeviceAnswersItsInputTypesInItsRomsSpelling) {
  devsim::ServedDevice served(kQlb, kInstalledFolder);
  devsim::Personality& device = served.device();
  // Lets the D commands below be accepted without first switching the device to programming mode.
  device.RequireProgrammingModeForWrites(false);
  using A = std::vector<std::optional<std::string>>;
  EXPECT_EQ(Answers(device, {"G00", "I99"}), (A{"COK", "DSYSVER   1.00"}));
  // I10 answers the type in force, and each D command answers the name of the code it sets: D02
  // gives "Tc-2:K(CA)" and D11 gives "DS:straight".
  EXPECT_EQ(Answers(device, {"G01", "I10", "D02", "D11"}), (A{"COK", "DTc-1: (PR)", "DTc-2:K(CA)", "DDS:straight"}));

  device.store().SetValue("00", "99", "SYSVER   2.00");
  devsim::NameQlbInputTypes(device, "SYSVER   2.00");
  // The device still holds code 11 from the first sequence, so I10 now answers that same type
  // under its other name, "PS: Straight".
  EXPECT_EQ(Answers(device, {"G01", "I10", "D01", "D21"}),
            (A{"COK", "DPS: Straight", "DTc-1:  (PR)", "DFX: Linearizer"}));
}

// The program's view of the device as it leaves the factory, with the ROM version given.
struct QlbRun : test_support::InstalledProgram {
  // The base class is constructed first, so headless.port exists by the time the line is opened on
  // it.
  devsim::SimDevice line{headless.port, 1200};
  devsim::ServedDevice served{kQlb, kInstalledFolder};

  // The ROM text and the type names are set by separate calls and must get the same version. The
  // baud set last replaces the 1200 the line was opened with.
  explicit QlbRun(const std::string& rom) {
    served.device().store().SetValue("00", "99", rom);
    devsim::NameQlbInputTypes(served.device(), rom);
    served.device().AttachTo(line);
    line.SetBaud(*devsim::FamilyBaud(kQlb.family_tag));
  }
  // Returns only the boxes shown by this click. The answers are queued beforehand, in the order
  // the boxes will ask for them.
  std::vector<ShownBox> Press(ConfigScreen& screen, const char* button, std::vector<int> answers) {
    headless.messages.ClearLog();
    for (int answer : answers) headless.messages.Answer(answer);
    test_support::OpenFixture::Click(screen, button);
    return headless.messages.Log();
  }
  // The data commands that followed the select of group 01 item 10.
  std::vector<std::string> InputTypeData() const {
    std::vector<std::string> data;
    const std::vector<std::string>& sent = line.Transcript();
    // Looks at neighbouring pairs, so I10 followed by D01 yields "D01". The bound at + 1 also
    // covers an empty transcript.
    for (std::size_t at = 0; at + 1 < sent.size(); ++at)
      if (sent[at] == "I10" && sent[at + 1].starts_with("D")) data.push_back(sent[at + 1]);
    return data;
  }
};

TEST(QlbRomSpellingTest, EitherRomVersionsInputTypeIsUploadedAndDownloadedByItsCode) {
  const struct {
    const char* rom;
    const char* type;
  } kCases[] = {
      {"SYSVER   1.00", "Tc-1: (PR)"},
      {"SYSVER   2.00", "Tc-1:  (PR)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rom);
    QlbRun run(c.rom);
    ConfigScreen& screen = run.Choose(kQlb.def_file);
    const auto upload = run.Press(screen, "cmdUpload", {MsgAnswer::kYes, MsgAnswer::kOk});
    ASSERT_FALSE(upload.empty());
    EXPECT_EQ(upload.back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(screen.Image.Value(1, 10), c.type);

    // Drops the commands of the upload, so that InputTypeData sees only what the download sends.
    run.line.ClearTranscript();
    const auto download = run.Press(screen, "cmdDownload", {MsgAnswer::kOk});
    ASSERT_FALSE(download.empty());
    EXPECT_EQ(download.back(), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(screen.Image.Value(1, 10), c.type);
    // Both spellings must lead to the same single code, although the screen keeps the name as the
    // device spelled it.
    EXPECT_EQ(run.InputTypeData(), std::vector<std::string>{"D01"});
  }
}

}  // namespace qlb_rom_spelling_test
}  // namespace virdal
