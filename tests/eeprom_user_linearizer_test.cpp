/*
 * Moves user linearizer tables between a configuration screen and a simulated EEPROM and checks
 * the commands and the stored bytes. A download marks the table with status 99, writes the
 * entries, then the header, and sets status 101 last, so an interrupted one does not read as a
 * table. An entry is an X and a Y of 3 bytes each, and the entries end just below 8192, so n
 * points start at 8192 - 6n. The screen-level calls carry the same table to and from the items of
 * Image, and an upload fills them only from a complete table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"
#include "linearizer/eeprom_user_linearizer.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "support/eeprom_fixture.h"
#include "support/family_fixture.h"

namespace virdal {
namespace eeprom_user_linearizer_test {

using test_support::LittleEndian;
using test_support::Transcript;

// The compact first generation's screen with its device's EEPROM (erased: every byte 0xFF), and
// the values the linearizer bar took.
struct UserLinearizer : test_support::FamilyFixture {
  devsim::Eeprom eeprom;
  // The dialogue is built on eeprom, so eeprom must stay declared before it: members are
  // constructed in order of declaration.
  devsim::EepromDialogue dialogue{eeprom};
  ConfigScreen& screen;
  std::vector<double> bar;

  UserLinearizer() : FamilyFixture(ScreenId::g2QyConfig), screen(Show()) {
    dialogue.AttachTo(*personality);
    // The handler hears changes of other forms and controls too. The test on screen and name is
    // also what makes the cast to ProgressBar valid. It captures this, so the fixture must not be
    // moved or copied.
    app.forms().OnChanged = [this](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "LnrProgressBar")
        bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
  }

  // Progress goes through the screen's own bar, whose change handler then records it in bar. The
  // callback holds this, so a context must not outlive its fixture.
  TableDownloadContext Context() {
    return {app, [this](double percent) { screen.Get<ProgressBar>("LnrProgressBar").SetValue(percent); }};
  }
  // The address commands of the device's transcript, in order.
  Transcript AddressCommands() const {
    Transcript commands;
    for (const std::string& command : device.Transcript())
      if (command.rfind("DS", 0) == 0) commands.push_back(command);
    return commands;
  }
  std::string Bytes(int address, int count) const { return eeprom.Peek(address, count); }
};

// The address is four upper-case hex digits: (8180, 4) gives "DS1FF4-4".
std::string AddressCommand(int address, int count) {
  char command[16];
  std::snprintf(command, sizeof command, "DS%04X-%d", address, count);
  return command;
}

// Points with X rising from -15 in steps of 1 and Y = X / 2.
UserLinearizerPoints Rising(int n) {
  UserLinearizerPoints points;
  for (int k = 0; k < n; ++k) {
    points.x[k] = -15 + k;
    points.y[k] = points.x[k] / 2;
  }
  return points;
}

// The header fills 0x0200 to 0x0216. Its status byte 0x0201 is left out of the ascending run and
// comes last, when everything it vouches for is stored.
const Transcript kHeaderCommands = {"DS0200-1", "DS0202-2", "DS0204-2", "DS0206-2", "DS0208-2", "DS020A-2",
                                    "DS020C-2", "DS020E-2", "DS0210-3", "DS0213-2", "DS0215-2", "DS0201-1"};

TEST(EepromUserLinearizerTest, TheEntriesGoDownAsAHeadAndEightByteBlocksBetweenTheStatusWrites) {
  const struct {
    int points;
    const char* model;
    int start;
    // The head only reaches up to the next multiple of 8: 4 bytes from 8180 to 8184, 2 bytes from
    // 8174 to 8176. 100 points start at 7592, already a multiple of 8, so their 600 bytes are 75
    // whole blocks. The empty list stands for these.
    Transcript entries;
  } cases[] = {
      {2, "G2YF", 8180, {AddressCommand(8180, 4), AddressCommand(8184, 8)}},
      {3, "G8YM", 8174, {AddressCommand(8174, 2), AddressCommand(8176, 8), AddressCommand(8184, 8)}},
      {100, "G2YM", 7592, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    UserLinearizer f;
    const UserLinearizerPoints points = Rising(c.points);

    EXPECT_EQ(DownloadUserLinearizer(f.Context(), c.model, c.points, points), 0);

    Transcript entries = c.entries;
    if (entries.empty())
      for (int block = 0; block < 75; ++block) entries.push_back(AddressCommand(c.start + 8 * block, 8));
    Transcript expected = {"DS0201-1"};
    expected.insert(expected.end(), entries.begin(), entries.end());
    expected.insert(expected.end(), kHeaderCommands.begin(), kHeaderCommands.end());
    EXPECT_EQ(f.AddressCommands(), expected);
    // Two commands for access come first, so the opening status write is at 2 and 3. 0x63 is 99.
    EXPECT_EQ((Transcript{f.device.Transcript()[2], f.device.Transcript()[3]}), (Transcript{"DS0201-1", "D63"}))
        << "status 99 first";
    // One more command follows the last data command, hence the second place from the end. 0x65 is
    // 101.
    EXPECT_EQ(f.device.Transcript()[f.device.Transcript().size() - 2], "D65") << "status 101 last";

    const double scale = UserLinearizerScale(c.model);
    std::string stored;
    // The points are multiples of 0.5, so scaling by 32768 or 65536 gives whole numbers and
    // rounding changes nothing here.
    for (int k = 0; k < c.points; ++k)
      stored += LittleEndian(std::lround(points.x[k] * scale), 3) + LittleEndian(std::lround(points.y[k] * scale), 3);
    EXPECT_EQ(f.Bytes(c.start, 6 * c.points), stored);
    EXPECT_EQ(f.Bytes(0x208, 2), LittleEndian(c.start, 2));
    EXPECT_EQ(f.Bytes(0x200, 2), std::string("\x00\x65", 2));
    EXPECT_EQ(f.bar.back(), 100) << "after the last block";
  }
}

TEST(EepromUserLinearizerTest, TheEndsOfThePercentRangeTakeTheirBytes) {
  UserLinearizer f;
  UserLinearizerPoints points;
  points.x[0] = -15;
  points.x[1] = 115;
  ASSERT_EQ(DownloadUserLinearizer(f.Context(), "G8YM", 2, points), 0);
  // -15 * 65536 = -983040 is 0xF10000 in 3 bytes, stored low byte first. The length is passed
  // because a literal that starts with a zero byte would otherwise make an empty string.
  EXPECT_EQ(f.Bytes(8180, 3), std::string("\x00\x00\xF1", 3));
  EXPECT_EQ(f.Bytes(8186, 3), std::string("\x00\x00\x73", 3));
  // The header repeats the first and last X in 2 bytes at 256 per unit: -15 * 256 = -3840 is
  // 0xF100, and 115 * 256 = 29440 is 0x7300.
  EXPECT_EQ(f.Bytes(0x202, 2), std::string("\x00\xF1", 2));
  EXPECT_EQ(f.Bytes(0x204, 2), std::string("\x00\x73", 2));
  // The span is 115 - (-15) = 130. In 2 bytes it is 130 * 256 = 33280, or 0x8200, which is above
  // the signed limit of 32767; in 3 bytes it is 0x820000.
  EXPECT_EQ(f.Bytes(0x20E, 2), std::string("\x00\x82", 2));
  EXPECT_EQ(f.Bytes(0x210, 3), std::string("\x00\x00\x82", 3));

  UserLinearizer half_scale;
  ASSERT_EQ(DownloadUserLinearizer(half_scale.Context(), "G2YF", 2, points), 0);
  // 8186 is the second X, 6 bytes past the start. At half the scale it is 115 * 32768 = 3768320,
  // or 0x398000.
  EXPECT_EQ(half_scale.Bytes(8186, 3), std::string("\x00\x80\x39", 3));
}

// Nothing is sent, not even the access dialogue, for a table the device cannot take.
TEST(EepromUserLinearizerTest, ATableThatCannotGoDownSendsNothing) {
  const struct {
    const char* name;
    int points;
    double x2;
    double y1;
    // Fewer than two points give 0, a table that cannot be stored gives -1. At 65536 per unit, 1
    // and 1.000001 both round to 65536, so X no longer rises. A Y of 200 becomes 13107200, above
    // the signed 3-byte limit of 8388607.
    int result;
  } cases[] = {
      {"X equal after scaling and rounding", 2, 1.000001, 0, -1},
      {"X falling", 2, 0.5, 0, -1},
      {"an entry beyond 3 bytes", 2, 2, 200, -1},
      {"one point: no table, no failure", 1, 2, 0, 0},
      {"no point", 0, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserLinearizer f;
    UserLinearizerPoints points;
    points.x[0] = 1;
    points.x[1] = c.x2;
    points.y[0] = c.y1;
    EXPECT_EQ(DownloadUserLinearizer(f.Context(), "G8YM", c.points, points), c.result);
    EXPECT_TRUE(f.device.Transcript().empty());
  }
}

TEST(EepromUserLinearizerTest, AWriteNotTakenLeavesTheTableMarkedAsBeingWritten) {
  UserLinearizer f;
  // 8184 is the last of three entry writes, so status 99 and the first 10 bytes are already stored
  // when the refusal comes.
  f.dialogue.InjectFault(8184, 0, devsim::EepromFault::kRefuseAddress);
  EXPECT_EQ(DownloadUserLinearizer(f.Context(), "G8YM", 3, Rising(3)), 6);
  EXPECT_EQ(f.Bytes(0x201, 1), "c") << "99";
  UserLinearizerPoints read;
  // The upload goes by the status and reports no points, so the partly written entries are not
  // used.
  EXPECT_EQ(UploadUserLinearizer(f.Context(), "G8YM", read).points, 0);
}

TEST(EepromUserLinearizerTest, ModelTextAndScaleFollowTheDefinitionName) {
  // A 2 at the end of the name makes no difference, G2YR shares the text of G2YM, and K1H, which
  // resembles none of the others, gets "G8YM". Of these texts only G2YF has the half scale.
  const struct {
    const char* def_file;
    const char* model;
    double scale;
  } cases[] = {{"G2YF.def", "G2YF", 32768}, {"G2YF2.def", "G2YF", 32768}, {"G8YF.def", "G8YF", 65536},
               {"G2YM2.def", "G2YM", 65536}, {"G2YR.def", "G2YM", 65536}, {"G8YM.def", "G8YM", 65536},
               {"K1H.def", "G8YM", 65536}};
  for (const auto& c : cases) {
    EXPECT_EQ(UserLinearizerModelText(c.def_file), c.model) << c.def_file;
    EXPECT_EQ(UserLinearizerScale(UserLinearizerModelText(c.def_file)), c.scale) << c.def_file;
  }
}

// What the screen's read finds: a table fills points 1 to n and empties the rest; no table, or a
// device that did not answer, empties the whole table. Only the second is a failure.
TEST(EepromUserLinearizerTest, TheScreensReadTakesOnlyACompleteTable) {
  const struct {
    const char* name;
    std::function<void(UserLinearizer&)> arrange;
    // The flag and the count are separate because an empty table can be a good answer. 8192 - 7586
    // = 606 bytes would be 101 entries, one too many, and 8190 leaves room for none. 8177 is the Y
    // of point 1, 3 bytes past the start at 8174.
    bool answered;
    int points;
  } cases[] = {
      {"a complete table", [](UserLinearizer&) {}, true, 3},
      {"status 99", [](UserLinearizer& f) { f.eeprom.Seed(0x201, "c"); }, true, 0},
      {"status of a sensor table", [](UserLinearizer& f) { f.eeprom.Seed(0x201, "\x05"); }, true, 0},
      {"start of 101 points", [](UserLinearizer& f) { f.eeprom.Seed(0x208, LittleEndian(7586, 2)); }, true, 0},
      {"start of no point", [](UserLinearizer& f) { f.eeprom.Seed(0x208, LittleEndian(8190, 2)); }, true, 0},
      {"access refused", [](UserLinearizer& f) { f.personality->AnswerInstead("I10", 0, "CNG"); }, false, 0},
      {"an entry read failed",
       [](UserLinearizer& f) { f.dialogue.InjectFault(8177, 0, devsim::EepromFault::kSilence); }, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserLinearizer f;
    ASSERT_EQ(DownloadUserLinearizer(f.Context(), "G8YM", 3, Rising(3)), 0);
    for (int item = 0; item < 100; ++item) {
      // Every item starts as "9", so one that the read fails to empty shows up.
      f.screen.Image.SetValue(2, item, "9");
      f.screen.Image.SetValue(3, item, "9");
    }
    c.arrange(f);

    EXPECT_EQ(UploadLinearizerEeprom(f.screen), c.answered);

    for (int n = 0; n < 200; ++n) {
      const int k = n / 2;
      // X and Y alternate: n = 3 is the Y of point 2, 0.5 * (-15 + 1) = -7, shown as "-7.00". The
      // first 100 items are in list 2, the rest in list 3.
      const std::string expected = k < c.points ? FormatTwoDecimals((n % 2 == 0 ? 1 : 0.5) * (-15.0 + k)) : "";
      ASSERT_EQ(f.screen.Image.Value(2 + n / 100, n % 100), expected) << "running index " << n;
    }
  }
}

TEST(EepromUserLinearizerTest, TheScreensTableGoesDownToItsFirstEmptyItemAndReadsBackTheSame) {
  UserLinearizer f;
  // The items pair up as (-15, 0), (10.5, 20) and (115, 100), then a lone X of 120. Item 7 is
  // empty and ends the table, so the "7" set at item 8 does not count. Three points start at 8192
  // - 18 = 8174.
  const std::vector<std::string> items = {"-15", "0", "10.5%", "20", "115.00", "100", "120"};
  for (int item = 0; item < static_cast<int>(items.size()); ++item) f.screen.Image.SetValue(2, item, items[item]);
  f.screen.Image.SetValue(2, 8, "7");

  EXPECT_TRUE(DownloadLinearizerEeprom(f.screen));
  EXPECT_EQ(f.Bytes(0x208, 2), LittleEndian(8174, 2)) << "X(4) without its Y is not counted";

  EXPECT_TRUE(UploadLinearizerEeprom(f.screen));
  // The read replaces the whole table: values return with two decimals and without the percent
  // sign, and the lone 120 and the stray 7 are emptied.
  const std::vector<std::string> read = {"-15.00", "0.00", "10.50", "20.00", "115.00", "100.00", "", "", ""};
  for (int item = 0; item < static_cast<int>(read.size()); ++item)
    EXPECT_EQ(f.screen.Image.Value(2, item), read[item]) << "item " << item;

  RefreshLinearizerGrid(f.screen);
  EXPECT_EQ(f.screen.Get<Grid>("LnrFlexGrid").TextMatrix(2, 1), "10.50");
}

}  // namespace eeprom_user_linearizer_test
}  // namespace virdal
