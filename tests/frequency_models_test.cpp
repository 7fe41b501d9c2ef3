// The frequency models as installed beside the program: their item screens, a SAVE of values with
// units, and the slow polling of the models that need it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/texts/messages.h"
#include "devsim/family_device.h"
#include "devsim/sim_device.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "support/files_fixture.h"
#include "support/frequency_lines.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace frequency_models_test {

using test_support::InstalledProgram;
using test_support::OpenFixture;

// The installed program with the frequency family's simulated device behind its port.
struct ProgramWithDevice : InstalledProgram {
  std::unique_ptr<devsim::Personality> items = devsim::FamilyDevice("Second");
  devsim::SimDevice device{headless.port, *devsim::FamilyBaud("Second")};

  ProgramWithDevice() { items->AttachTo(device); }

  // How long one exchange on the link takes, whatever screen is shown.
  std::int64_t ExchangeTime() {
    const std::int64_t start = headless.runtime.Now();
    EXPECT_NE(app.link().TransactCommand("G00\r"), "");
    return headless.runtime.Now() - start;
  }
};

// Each model shows its frequency items with their unit lists; while the frequency screen's model
// is one of the two slow models, every exchange looks at the port only every 500 ms, also while
// another screen is shown.
TEST(FrequencyModelsTest, TheSlowModelsPollEvery500MsOnEveryScreen) {
  ProgramWithDevice program;
  const std::int64_t normal = program.ExchangeTime();
  const struct {
    const char* model;
    bool frequency_screen;
    bool slow;
  } kSteps[] = {
      {"QEKD.def", true, true},  {"QDZG.def", true, true}, {"QEKF.def", true, false},
      {"QHY.def", false, false}, {"QDZG.def", true, true}, {"QHY.def", false, true},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.model);
    ConfigScreen& screen = program.Choose(step.model);
    EXPECT_EQ(screen.id() == ScreenId::QyConfig_V2, step.frequency_screen);
    if (step.frequency_screen) {
      for (int list = 0; list <= 4; ++list) EXPECT_TRUE(screen.Get<ComboBox>("cbo_unit", list).Visible()) << list;
      EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Visible());
    }
    EXPECT_EQ(program.ExchangeTime(), step.slow ? normal + 500 : normal);
  }
  EXPECT_TRUE(program.headless.messages.Log().empty());
}

TEST(FrequencyModelsTest, SaveWritesEachValueWithItsUnit) {
  InstalledProgram program;
  test_support::ScratchFolder folder;
  ConfigScreen& screen = program.Choose("QEKD.def");
  test_support::UserTypeInto(screen, 3, "1.5");
  test_support::UserChooseUnit(screen, 0, "kHz");
  test_support::UserTypeInto(screen, 4, "50");
  test_support::UserChooseUnit(screen, 1, "Hz");
  program.headless.files.Choose((folder / "freq.cfg").string());
  OpenFixture::Click(screen, "cmdSave");

  std::string expected;
  for (const std::string& line : test_support::ConfigLines(
           "QEKD.def", {"\"1\",\"8\",\"1.5kHz\"", "\"1\",\"9\",\"50 Hz\"", "\"1\",\"26\",\"LOW\""}, "", {""}))
    expected += Utf8ToCp932(line) + "\r\n";
  EXPECT_EQ(test_support::FileBytes(folder / "freq.cfg"), expected);
  EXPECT_FALSE(screen.DataModified);
}

// The four-digit rule counts the digits of the number written out in decimal: a value so small that
// it would be written with an exponent has more than four.
TEST(FrequencyModelsTest, TheFourDigitRuleCountsTheDecimalDigitsOfSmallValues) {
  const struct {
    int box;
    int unit_list;
    const char* typed;
    const char* unit;
    bool passes;
  } kCases[] = {
      {4, 1, "0.00001", "kHz", false}, {5, 2, "0.00001", "Hz", false}, {5, 2, "0.00002", "Hz", false},
      {4, 1, "0.001", "kHz", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.unit + " in box " + std::to_string(c.box));
    test_support::InstalledProgramWithDevice program;
    ConfigScreen& screen = program.ChooseWithDevice("QEKF.def");
    program.headless.messages.Answer(MsgAnswer::kYes);
    program.headless.messages.Answer(MsgAnswer::kOk);
    OpenFixture::Click(screen, "cmdUpload");
    test_support::UserTypeInto(screen, c.box, c.typed);
    test_support::UserChooseUnit(screen, c.unit_list, c.unit);
    program.headless.messages.ClearLog();

    OpenFixture::Click(screen, "cmdCheck");

    const TextBox& box = screen.Get<TextBox>("Text", c.box);
    EXPECT_EQ(box.BackColor(), c.passes ? ItemColors::kNormalBack : ItemColors::kInvalidBack);
    if (!c.passes) {
      EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{test_support::BoxOf(MsgInvalidData)});
    }
  }
}

// DOWNLOAD writes the rows marked sendable in the order of their slots, each slot once, and asks the
// device for each by its item name.
constexpr long long kSendSlots = 21;

TEST(FrequencyModelsTest, EverySentRowHasItsOwnSlotAndADeviceName) {
  for (const char* model : {"QEKD.def", "QDZG.def", "QEKF.def"}) {
    SCOPED_TRACE(model);
    InstalledProgram program;
    const ConfigScreen& screen = program.Choose(model);
    std::set<std::string> slots;
    for (int row = 0; row < screen.Definition.Data.rows(); ++row) {
      if (!IsRowSendable(screen, row)) continue;
      const ItemRow line(screen, row);
      const std::string& slot = line.Field(DefinitionColumn::kSendSlot);
      EXPECT_TRUE(slots.insert(slot).second) << "row " << row;
      EXPECT_LE(LeadingInteger(slot).value_or(kSendSlots), kSendSlots - 1) << "row " << row;
      EXPECT_NE(line.Field(DefinitionColumn::kDeviceItemName), "") << "row " << row;
    }
    EXPECT_FALSE(slots.empty());
  }
}

}  // namespace frequency_models_test
}  // namespace virdal
