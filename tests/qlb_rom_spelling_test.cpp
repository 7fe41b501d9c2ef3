// A QLB device names its input types in the spelling of its ROM version.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devsim/model_items.h"
#include "devsim/served_model.h"
#include "support/installed_program.h"

namespace virdal {
namespace qlb_rom_spelling_test {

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
  device.RequireProgrammingModeForWrites(false);
  using A = std::vector<std::optional<std::string>>;
  EXPECT_EQ(Answers(device, {"G00", "I99"}), (A{"COK", "DSYSVER   1.00"}));
  EXPECT_EQ(Answers(device, {"G01", "I10", "D02", "D11"}), (A{"COK", "DTc-1: (PR)", "DTc-2:K(CA)", "DDS:straight"}));

  device.store().SetValue("00", "99", "SYSVER   2.00");
  devsim::NameQlbInputTypes(device, "SYSVER   2.00");
  EXPECT_EQ(Answers(device, {"G01", "I10", "D01", "D21"}),
            (A{"COK", "DPS: Straight", "DTc-1:  (PR)", "DFX: Linearizer"}));
}

}  // namespace qlb_rom_spelling_test
}  // namespace virdal
