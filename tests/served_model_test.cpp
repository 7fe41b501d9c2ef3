// The model virdal-devsim serves and the EEPROM its compact first-generation device leaves the
// factory with.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devsim/model_items.h"
#include "devsim/served_model.h"
#include "support/definition_lines.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"

namespace virdal {
namespace served_model_test {

using test_support::kInstalledFolder;

TEST(ServedModelTest, TheNamedModelOrTheFamilysFirstIsServed) {
  const struct {
    const char* family;
    const char* model;
    std::optional<devsim::ServedModel> served;
  } cases[] = {
      {"", "", devsim::ServedModel{"First", "QHY.def"}},
      {"Kiro", "", devsim::ServedModel{"Kiro", "G2YT.def"}},
      {"", "G2YPA4.def", devsim::ServedModel{"KiroForth", "G2YPA4.def"}},
      {"Zett", "G8YT2.def", devsim::ServedModel{"Zett", "G8YT2.def"}},
      {"Zett", "QHY.def", std::nullopt},
      {"", "QHY", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto served = devsim::ChooseServedModel(kInstalledFolder, c.family, c.model);
    ASSERT_EQ(served.has_value(), c.served.has_value()) << c.family << " " << c.model;
    if (!served) continue;
    EXPECT_EQ(served->family_tag, c.served->family_tag) << c.model;
    EXPECT_EQ(served->def_file, c.served->def_file) << c.family;
  }
}

// A device reads its model's definition once per process, but a definition written again under the
// same name is read again.
TEST(ServedModelTest, ADefinitionWrittenAgainIsReadAgain) {
  test_support::FilesFixture files;
  const auto read = [&files](const std::string& item) {
    files.WriteDefinition(ScreenId::QyConfig, "QHY.def", test_support::DefinitionFile({{.item = item}}));
    const DefinitionData definition = devsim::ReadModelDefinition(ScreenId::QyConfig, files.folder.path(), "QHY.def");
    return definition.Data.Cell(0, ColumnIndex(DefinitionLayout::A, DefinitionColumn::kItem));
  };
  EXPECT_EQ(read("20"), "20");
  EXPECT_EQ(read("20"), "20");
  EXPECT_EQ(read("021"), "021");
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// The model data agrees with the types the items hold; the active calibration is the set in use
// with the differences of its pairs; the sensor table held is the input type's.
TEST(ServedModelTest, TheCompactFirstGenerationLeavesTheFactoryWithItsModelDataInTheEeprom) {
  const struct {
    const char* model;
    int output_code_at;
    int active_output_at;
  } cases[] = {{"G2YT.def", 79, 349}, {"G8YT.def", 158, 349}, {"G2YR.def", 79, 416}};
  for (const auto& c : cases) {
    devsim::ServedDevice served({"Kiro", c.model}, kInstalledFolder);
    const devsim::Eeprom& eeprom = served.eeprom();
    const std::string model = std::string(c.model).substr(0, 4);
    const devsim::ItemStore& items = served.device().store();
    const std::string type = items.Value("01", "10");
    EXPECT_EQ(eeprom.Peek(80, 16), std::string(16 - type.size(), ' ') + type) << c.model;
    EXPECT_EQ(eeprom.Peek(96, 16), "       DC 4-20mA") << c.model;
    EXPECT_EQ(eeprom.Peek(77, 2), Bytes({0, 0})) << c.model;
    EXPECT_EQ(eeprom.Peek(c.output_code_at, 1), Bytes({0})) << c.model;
    EXPECT_EQ(eeprom.Peek(513, 1), Bytes({0})) << c.model;
    // Input set 0: V3 500000 and V4 100000 give 400000 at 203; output V1 3000, V2 1000 give 2000.
    EXPECT_EQ(eeprom.Peek(203, 3), Bytes({0x80, 0x1A, 0x06})) << c.model;
    EXPECT_EQ(eeprom.Peek(c.active_output_at + 4, 2), Bytes({0xD0, 0x07})) << c.model;
    // The device names its model by the model text, as group 01 item 00 tells it.
    served.device().Answer("G01");
    EXPECT_EQ(served.device().Answer("I00"), "D" + model + "-" + (type == "PR" ? "PR" : "J") + "A-R") << c.model;
  }
}

// The universal compact device takes its input type among the types of the input kind it holds and
// keeps the type's name, as it answers it from the factory: written after the kind, the type's code
// names a type of that kind.
TEST(ServedModelTest, TheUniversalInputKeepsTheNameOfTheTypeOfItsKind) {
  devsim::ServedDevice served({"KiroUniv", "G2YU.def"}, kInstalledFolder);
  devsim::Personality& device = served.device();
  const auto write = [&device](const char* item, const std::string& code) {
    device.Answer("G01");
    device.Answer(std::string("I") + item);
    device.Answer("D" + code);
  };
  EXPECT_EQ(device.store().Value("01", "10"), "DC 4-20mA");
  write("10", "2");
  EXPECT_EQ(device.store().Value("01", "10"), "DC 4-20mA");
  write("10", "0");
  EXPECT_EQ(device.store().Value("01", "10"), "DC 0-10V");
  write("00", "1");
  write("10", "1");
  EXPECT_EQ(device.store().Value("01", "00"), "Thermocouple");
  EXPECT_EQ(device.store().Value("01", "10"), "J");
  // A code the kind has no type for is refused, and the type stays.
  write("10", "99");
  EXPECT_EQ(device.store().Value("01", "10"), "J");
}

}  // namespace served_model_test
}  // namespace virdal
