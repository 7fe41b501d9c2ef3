// Before DOWNLOAD lists its items, model QLB's input types take the spelling of the connected
// device's ROM version.

#include "transfer/qlb_input_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_sections.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace qlb_input_type_names_test {

using test_support::InstalledProgramWithDevice;
using test_support::ListEntries;
using test_support::Repeated;
using test_support::Transcript;

// The whole list expected for the ROM text "SYSVER   1.00". It is compared entry by entry, so each
// name must stay at the index of its table row. The first name keeps one blank after its colon,
// where the other spelling has two.
const std::vector<std::string> kSecondSpelling = {
    "Tc-1: (PR)", "Tc-2:K(CA)",  "Tc-3:E(CRC)", "Tc-4:J(IC)",   "Tc-5:T(CC)",   "Tc-6:B(RH)",
    "Tc-7:R",     "Tc-8:S",      "Tc-9:WRe5-26", "DS:straight", "Fx:linearizer", "RB-1:Pt100",
    "RB-2:JPt100", "RB-3:Pt 50", "RB-4:Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};

// Collects column 1 of the input-type table in row order, so an index into the result is also a
// table row.
std::vector<std::string> InputTypeNames(const ConfigScreen& screen) {
  std::vector<std::string> names;
  for (int row = 0; row < InputTypes(screen).rows(); ++row) names.push_back(InputTypes(screen).Cell(row, 1));
  return names;
}

struct RomCase {
  const char* what;
  // The device's ROM version; nullptr: the device does not answer.
  const char* rom;
  std::string stored;
  std::string renamed;
  Transcript transcript;
};

TEST(ApplyRomInputTypeNamesTest, TheDevicesRomVersionChoosesTheSpelling) {
  const RomCase kCases[] = {
      {"second spelling", "SYSVER   1.00", "Tc-2: K(CA)", "Tc-2:K(CA)", {"G00", "I99"}},
      {"already in the second spelling", "SYSVER   1.00", " Tc-2:K(CA) ", "Tc-2:K(CA)", {"G00", "I99"}},
      {"another version", "SYSVER   2.00", "Tc-2:K(CA)", "Tc-2: K(CA)", {"G00", "I99"}},
      {"no answer", nullptr, "Tc-2:K(CA)", "Tc-2: K(CA)", Repeated(4, {"G00"})},
      {"a type of no spelling stays", "SYSVER   1.00", "mV-X", "mV-X", {"G00", "I99"}},
  };
  for (const RomCase& c : kCases) {
    SCOPED_TRACE(c.what);
    InstalledProgramWithDevice program;
    ConfigScreen& screen = program.ChooseWithDevice("QLB.def");
    // Without a responder the line stays silent: G00 is then expected four times, I99 is never
    // sent, and the names must end up in the first spelling.
    if (c.rom)
      program.device->store().SetValue("00", "99", c.rom);
    else
      program.line.SetResponder(nullptr);
    // The second case stores " Tc-2:K(CA) " with blanks around it and expects "Tc-2:K(CA)", so a
    // stored name must be recognised despite outer blanks.
    screen.Image.SetValue(1, 10, c.stored);

    ApplyRomInputTypeNames(screen);

    EXPECT_EQ(program.line.Transcript(), c.transcript);
    EXPECT_EQ(screen.Image.Value(1, 10), c.renamed);
    const std::vector<std::string> names = InputTypeNames(screen);
    // Only this exact text, with its three blanks, expects the second spelling; version 2.00 and a
    // silent device both expect the first.
    const bool second = c.rom && std::string(c.rom) == "SYSVER   1.00";
    if (second) {
      EXPECT_EQ(names, kSecondSpelling);
    }
    // These three rows are the only check of the names in the first spelling, as the full list is
    // compared for the second alone.
    EXPECT_EQ(names[9], second ? "DS:straight" : "PS: Straight");
    EXPECT_EQ(names[0], second ? "Tc-1: (PR)" : "Tc-1:  (PR)");
    EXPECT_EQ(names[1], second ? "Tc-2:K(CA)" : "Tc-2: K(CA)");
    const ComboBox& list = screen.Get<ComboBox>("Combo", 0);
    EXPECT_EQ(ListEntries(list), names) << "the input-type list shows the new names";
    EXPECT_EQ(list.Text(), c.renamed);
  }
}

TEST(ApplyRomInputTypeNamesTest, OtherModelsAskTheDeviceNothing) {
  InstalledProgramWithDevice program;
  ConfigScreen& screen = program.ChooseWithDevice("QK.def");
  screen.Image.SetValue(1, 10, "Tc-2: K(CA)");
  const std::vector<std::string> before = InputTypeNames(screen);

  ApplyRomInputTypeNames(screen);

  // A device is connected here too, so an empty transcript means that nothing was asked, not that
  // the line was absent.
  EXPECT_EQ(program.line.Transcript(), Transcript{});
  EXPECT_EQ(screen.Image.Value(1, 10), "Tc-2: K(CA)");
  EXPECT_EQ(InputTypeNames(screen), before);
}

}  // namespace qlb_input_type_names_test
}  // namespace virdal
