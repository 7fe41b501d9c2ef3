/*
 * Exercises a linearizer held by the device as two lists of 100 entries, input and output, both
 * reached through item 42 of group 01. A list is chosen with "DI" or "DO", then its entries are
 * read or written by a two-digit index, and grid row k + 1 shows entry k. Reading fills the grid
 * and the value image; writing takes its values from the grid. The tests compare the commands
 * heard with the lists shared with the simulated device. Writing needs programming mode, which the
 * download step enters itself and the plain write expects to find set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/point_lists.h"
#include "items/item_colors.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_point_lists.h"
#include "support/family_fixture.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace linearizer_point_lists_test {

using test_support::BoxOf;
using test_support::Transcript;

// The third compact generation with its pulse device, whose point lists the test sees.
struct PointLists : test_support::FamilyFixture {
  ConfigScreen& screen;
  std::shared_ptr<devsim::PointLists> lists;

  // The seeds differ by list and by index, entry 36 being "36.00" and "72.00", so a swapped column
  // or a shifted row shows up. They also let a test see an entry overwritten with an empty value.
  PointLists() : FamilyFixture(ScreenId::g2QyConfig_V3), screen(Show()), lists(devsim::AddPointLists(*personality)) {
    headless.messages.AcceptOkBoxes(true);
    for (int k = 0; k < 100; ++k) {
      lists->input[k] = std::to_string(k) + ".00";
      lists->output[k] = std::to_string(2 * k) + ".00";
    }
  }
  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  // Sets the mode item directly in the device's store, so the transcript holds no mode commands
  // and DataCommands() can split it into threes from the start.
  void SetMode(const std::string& mode) { personality->store().SetValue("01", "01", mode); }
  // The data commands the device heard, each after its "G01" and "I42".
  Transcript DataCommands() {
    Transcript data;
    const Transcript& heard = device.Transcript();
    // Works only on a transcript made purely of such triples; one "G01", "I01", "D1" before them
    // fails the check on its item select. An incomplete triple at the end is ignored.
    for (std::size_t n = 0; n + 2 < heard.size(); n += 3) {
      EXPECT_EQ((Transcript{heard[n], heard[n + 1]}), (Transcript{"G01", "I42"})) << "command " << n;
      data.push_back(heard[n + 2]);
    }
    return data;
  }
};

// For "I" and 100 entries this gives "DI", "D00" to "D99", 101 commands in all.
Transcript ListCommands(const std::string& choice, int entries, const std::string& suffix = "") {
  Transcript commands = {"D" + choice};
  for (int k = 0; k < entries; ++k) commands.push_back("D" + TwoDigits(k) + suffix);
  return commands;
}

// Input replies are separated by colons and output replies by blanks, so a reply in the other
// list's form gives an empty value. The "%" at the end is dropped. "In:05" lacks the second
// separator and "In:05:" has nothing after it; both give an empty value too.
TEST(PointListsTest, GetReplyAfterColonsTakesTheTextAfterTheListsSecondSeparator) {
  const struct {
    const char* reply;
    PointList list;
    const char* value;
  } cases[] = {
      {"In:05:15.00%", PointList::kInput, "15.00"}, {"Out 05 20.00%", PointList::kOutput, "20.00"},
      {"Out 05 20.00%", PointList::kInput, ""},     {"In:05:15.00%", PointList::kOutput, ""},
      {"In:05", PointList::kInput, ""},             {"In:05:", PointList::kInput, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetReplyAfterColons(c.reply, c.list), c.value) << c.reply;
}

TEST(PointListsTest, TheReadFillsBothColumnsAndTheImage) {
  PointLists f;
  f.grid().SetTextMatrix(0, 1, "old header");

  EXPECT_TRUE(ReadLinearizerPoints(f.screen));

  Transcript expected = ListCommands("I", 100);
  const Transcript output = ListCommands("O", 100);
  expected.insert(expected.end(), output.begin(), output.end());
  EXPECT_EQ(f.DataCommands(), expected);
  EXPECT_EQ(f.grid().TextMatrix(0, 1), "  Input(k)    %");
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "0.00");
  EXPECT_EQ(f.grid().TextMatrix(100, 1), "99.00");
  EXPECT_EQ(f.grid().TextMatrix(100, 2), "198.00");
  EXPECT_EQ(f.screen.Image.Value(2, 0), "0.00") << "the image keeps the table, X of point 1";
  EXPECT_EQ(f.screen.Image.Value(3, 99), "198.00") << "Y of point 100";
  EXPECT_EQ(f.screen.Get<ProgressBar>("LnrProgressBar").Value(), 100);
}

TEST(PointListsTest, AnUnansweredInputEntryEndsOnlyTheInputList) {
  PointLists f;
  f.grid().SetTextMatrix(37, 1, "kept");
  // Entry 36 belongs to row 37, and both lists ask for it with the same "D36". Silencing arrivals
  // 1 to 4 uses up the input list's attempts, so the fifth arrival, from the output list, is
  // answered; arrival 0 would silence both lists.
  for (int attempt = 1; attempt <= 4; ++attempt) f.device.InjectFault("D36", attempt, devsim::Silence());

  EXPECT_FALSE(ReadLinearizerPoints(f.screen));

  EXPECT_EQ(f.grid().TextMatrix(36, 1), "35.00");
  EXPECT_EQ(f.grid().TextMatrix(37, 1), "kept");
  EXPECT_EQ(f.grid().TextMatrix(100, 2), "198.00") << "the output list is read in full";
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

TEST(PointListsTest, TheWriteSendsEveryEntryOfBothLists) {
  PointLists f;
  f.SetMode("1");
  // Row 100 is left empty on purpose: its entries are still sent, with nothing after the dash, and
  // clear what the device held there.
  for (int row = 1; row <= 99; ++row) {
    f.grid().SetTextMatrix(row, 1, std::to_string(row));
    f.grid().SetTextMatrix(row, 2, std::to_string(row) + ".5");
  }

  EXPECT_TRUE(WriteLinearizerPoints(f.screen));

  const Transcript data = f.DataCommands();
  // Each list takes 101 commands, its choice and 100 entries. The input list fills indexes 0 to
  // 100 and the output list 101 to 201.
  ASSERT_EQ(data.size(), 202u);
  EXPECT_EQ((Transcript{data[0], data[1], data[100]}), (Transcript{"DI", "D00-1", "D99-"})) << "row 100 is empty";
  EXPECT_EQ((Transcript{data[101], data[102]}), (Transcript{"DO", "D00-1.5"}));
  EXPECT_EQ(f.lists->input[98], "99");
  EXPECT_EQ(f.lists->input[99], "");
  EXPECT_EQ(f.lists->output[98], "99.5");
}

// An entry goes as the number its cell holds, without the blanks around it; a cell that holds no
// number is marked, and the DOWNLOAD's step sends nothing, not even programming mode.
TEST(PointListsTest, AnEntryGoesAsItsNumberAndACellWithoutOneStopsTheStep) {
  {
    PointLists f;
    f.SetMode("1");
    f.grid().SetTextMatrix(1, 1, " 5 ");
    f.grid().SetTextMatrix(1, 2, "+7.50");
    EXPECT_TRUE(WriteLinearizerPoints(f.screen));
    const Transcript data = f.DataCommands();
    ASSERT_EQ(data.size(), 202u);
    // The first dash separates index and value and is no sign. A plus sign in the cell is sent
    // along as typed.
    EXPECT_EQ((Transcript{data[1], data[102]}), (Transcript{"D00-5", "D00-+7.50"}));
  }
  PointLists f;
  // A blank inside the digits makes the cell invalid, unlike blanks around them. The empty cells
  // of the grid pass the check.
  f.grid().SetTextMatrix(4, 2, "2 0");
  EXPECT_FALSE(DownloadLinearizerPoints(f.screen));
  EXPECT_EQ(f.device.Transcript(), Transcript{});
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgInvalidData)});
  EXPECT_EQ(f.grid().CellBackColor(4, 2), ItemColors::kInvalidBack);
}

// A list choice answered as in monitor mode is no list to write: nothing is sent and the write
// fails, so the DOWNLOAD shows its processing error.
TEST(PointListsTest, AListChoiceAnsweredOtherwiseFailsTheWrite) {
  // The refused input choice does not stop the output list from being tried, but no entry follows
  // either choice.
  PointLists f;
  f.SetMode("0");
  EXPECT_FALSE(WriteLinearizerPoints(f.screen));
  EXPECT_EQ(f.DataCommands(), (Transcript{"DI", "DO"}));
}

TEST(PointListsTest, TheDownloadStepEntersProgrammingModeAndReportsAFailedWrite) {
  PointLists f;
  f.grid().SetTextMatrix(1, 1, "5");
  // Only the input list sends "D00-5", as the output cell of row 1 is empty and goes as "D00-".
  // The fault therefore ends the input list alone.
  f.device.InjectFault("D00-5", 0, devsim::Silence());
  EXPECT_FALSE(DownloadLinearizerPoints(f.screen));
  const Transcript& heard = f.device.Transcript();
  EXPECT_EQ((Transcript{heard[0], heard[1], heard[2]}), (Transcript{"G01", "I01", "D1"}));
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgLinearizerProcessingError)});
  // Output entry 1 was seeded with "2.00", so an empty value proves that the write reached it.
  EXPECT_EQ(f.lists->output[1], "") << "the output list was written after the failed input list";
}

// Item 42 is also the linearization option that UPLOAD and DOWNLOAD read and write as an item.
TEST(PointListsTest, TheItemKeepsItsOwnValueBesideTheLists) {
  // Talks to the simulated device directly, without the serial line. "D1" is kept as the item's
  // value and "D" reads it back, while "DC" empties the list, whose input entry 0 was seeded with
  // "0.00".
  PointLists f;
  devsim::Personality& device = *f.personality;
  EXPECT_EQ(device.Answer("G01"), "D      enter item");
  EXPECT_EQ(device.Answer("I42"), "DLinearization Table");
  EXPECT_EQ(device.Answer("D1"), "D1");
  EXPECT_EQ(device.Answer("D"), "D1");
  EXPECT_EQ(device.Answer("DC"), "Drest_linear");
  EXPECT_EQ(f.lists->input[0], "");
}

}  // namespace linearizer_point_lists_test
}  // namespace virdal
