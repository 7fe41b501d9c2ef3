// Which items the universal screen's send loop writes, by item key and the stored input and output
// types.

#include "transfer/item_transmit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/open_fixture.h"

namespace virdal {
namespace item_transmit_test {

using Action = ItemTransmit::Action;
using test_support::OpenFixture;
using test_support::WriteCp932File;

// One item key with the stored types it is judged by, and the answer expected for them.
struct TransmitCase {
  std::string key;
  std::string input_type;
  std::string output_type;
  Action action;
  // A value to be sent ahead of the item itself, or nothing when the item goes alone.
  std::optional<std::string> upper_scale_first = std::nullopt;
  // What the input-type list box shows.
  std::string listed_type = "mV-Z: 0-10mV";
};

// Keys 12 and 13 follow the output type, compared exactly: "mV-0: " with a trailing blank is
// skipped. Keys 14, 15, 21, 23 and 24 follow the input type, with 23 written where 21 and 24 are
// skipped. For key 14 with "mV-Z:" or "mV-0:", the list box text is looked up in the "$I10" rows:
// "mV-Z: 0-10mV" gives the fourth field, " 10 ", trimmed to "10", while "mV-9: none" has no row
// and fails.
TEST(PrepareItemTransmitTest, TheKeyAndTheStoredTypesDecideWhetherAnItemIsWritten) {
  const Action W = Action::kWrite, S = Action::kSkip, F = Action::kFail;
  const TransmitCase kCases[] = {
      {"12", "Tc-1: K", "mV-Z:", W},          {"13", "Tc-1: K", "mV-0:", W},
      {"12", "mV-Z:", "mV-1", S},             {"13", "mV-0:", "mV-0: ", S},
      {"14", "Tc-1: K", "", W},               {"15", "RB-1: Pt100", "", W},
      {"14", "mV-Z:", "", W, "10"},           {"14", "mV-0:", "", W, "10"},
      {"14", "mV-Z:", "", F, std::nullopt, "mV-9: none"},
      {"15", "mV-0:", "", W},                 {"14", "mV-1", "", S},
      {"15", "mV-Z: ", "", S},                {"15", "POT-1", "", W},
      {"21", "Tc-1: K", "", W},               {"24", "RB-1: Pt100", "", W},
      {"21", "mV-1", "", S},                  {"24", "POT-1", "", S},
      {"23", "mV-1", "", W},                  {"23", "POT-1", "", W},
      {"23", "Tc-1: K", "", S},               {"23", "RB-1: Pt100", "", S},
      {"30", "mV-1", "", W},                  {"10", "", "", W},
  };
  OpenFixture f;
  WriteCp932File(f.folder.path() / "system/Univ/Univ.def",
                 {"$Data", "$I10", "1,mV-Z: 0-10mV,0, 10 ,1,mV", "2,mV-1,-10,10,1,mV", "$End"});
  ConfigScreen& screen = f.StartOn("QAE.def");
  ASSERT_EQ(screen.id(), ScreenId::UnivConfig);
  for (const TransmitCase& c : kCases) {
    SCOPED_TRACE("key " + c.key + ", input [" + c.input_type + "], output [" + c.output_type + "]");
    // One screen serves all cases, so each case sets both stored types and the list text anew.
    screen.Image.SetValue(1, 10, c.input_type);
    screen.Image.SetValue(1, 11, c.output_type);
    screen.Get<ComboBox>("Combo", 0).SetText(c.listed_type);
    const ItemTransmit transmit = PrepareItemTransmit(screen, c.key);
    EXPECT_EQ(transmit.action, c.action);
    EXPECT_EQ(transmit.upper_scale_first, c.upper_scale_first);
  }
}

TEST(PrepareItemTransmitTest, ASkippedItemIsAnsweredByItsKey) {
  // The key goes into the text as it stands, with no blank before it.
  EXPECT_EQ(SkippedItemEcho("23"), "It is not necessary to transmit Item23");
}

}  // namespace item_transmit_test
}  // namespace virdal
