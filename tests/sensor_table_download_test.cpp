/*
 * Downloads sensor tables into a simulated EEPROM and checks the commands sent, the memory left
 * behind and the progress reported. A download opens the access, marks the table number at 0x201
 * with 99, writes the points up to the end of the memory, then the header, and puts the real
 * number in last. That order is what the tests protect: a download that breaks off midway leaves
 * the 99 in place of a valid number. Expected transcripts and memory images are built by small
 * helpers from the same table files that the download reads.
 */
#include "tables/sensor_table_download.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/eeprom_fixture.h"
#include "support/sensor_table_folder.h"

namespace virdal {
namespace sensor_table_download_test {

using devsim::EepromFault;
using test_support::LittleEndian;
using test_support::Transcript;

constexpr SensorKind kTc = SensorKind::kThermocouple;
constexpr SensorKind kRtd = SensorKind::kRtd;
constexpr int kEepromSize = test_support::SensorTableFolder::kEepromSize;
constexpr int kHeaderAt = test_support::SensorTableFolder::kHeaderAt;
constexpr int kHeaderBytes = test_support::SensorTableFolder::kHeaderBytes;

// A compact device with its EEPROM behind the program's link, and the built table files in the
// program's folder.
struct DownloadFixture : test_support::SensorTableFolder, test_support::EepromProgramFixture {
  std::vector<double> progress;

  // The folder base is listed first and so is built first; the program fixture needs its path
  // already in the constructor.
  DownloadFixture() : test_support::EepromProgramFixture(folder.path()) {}

  // Each reported percentage is appended to progress, so a test can check the values and their
  // order after the call.
  std::int16_t Download(SensorKind kind, int number) {
    const TableDownloadContext context{app, [this](double percent) { progress.push_back(percent); }};
    return DownloadSensorTable(context, kind, number);
  }
  const Transcript& Commands() const { return device.Transcript(); }
};

std::string Hex(const std::string& bytes) {
  std::string digits;
  char pair[3];
  for (char byte : bytes) {
    // Without the cast a byte from 0x80 up could be sign-extended, and FE would no longer print as
    // two digits.
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    digits += pair;
  }
  return digits;
}

// The address is four hex digits and the count is decimal: 2960 and 8 give DS0B90-8.
std::string AddressCommand(int address, int count) {
  char command[16];
  std::snprintf(command, sizeof command, "DS%04X-%d", address, count);
  return command;
}

// One verified write: the address command, the data, the read-back request.
Transcript Write(int address, const std::string& bytes) {
  return {AddressCommand(address, static_cast<int>(bytes.size())), "D" + Hex(bytes), "D"};
}

void Append(Transcript& to, const Transcript& more) { to.insert(to.end(), more.begin(), more.end()); }

// The whole EEPROM after a table went into an erased one.
std::string ImageAfter(const DownloadFixture& f, SensorKind kind, int number) {
  // Erased bytes read FF, so a stray write outside the header and the points shows up in the
  // comparison.
  std::string image(kEepromSize, '\xFF');
  image.replace(kHeaderAt, kHeaderBytes, f.EepromHeader(kind, number));
  const std::string points = f.EepromPoints(kind, number);
  // The points end at the last byte of the EEPROM, so their start depends on the table's size:
  // 5232 bytes begin at 8192 - 5232 = 2960.
  image.replace(static_cast<std::size_t>(kEepromSize) - points.size(), points.size(), points);
  return image;
}

TEST(SensorTableDownloadTest, ThermocoupleTableOneGoesDownPointsFirstAndItsNumberLast) {
  DownloadFixture f;
  ASSERT_EQ(f.Download(kTc, 1), 0);

  const std::string points = f.EepromPoints(kTc, 1);
  // Entries 0 and 1743 are the first and last of the 1744 points; their difference goes into the
  // header as three bytes, low byte first.
  const std::int32_t span = f.Entry(kTc, 1, 1743) - f.Entry(kTc, 1, 0);
  // The access takes two commands and the first verified write three, with hex 63 being the 99.
  // The blocks therefore start at index 5.
  Transcript expected = {"G99", "I10", "DS0201-1", "D63", "D"};
  for (int block = 0; block < 654; ++block) Append(expected, Write(2960 + 8 * block, points.substr(8 * block, 8)));
  // Two-byte values also go low byte first: 900B is 0x0B90, the address of the first point, and
  // CF06 is 1743, the index of the last one.
  const std::pair<std::string, std::string> header[] = {
      {"DS0202-2", "DEFFE"}, {"DS0204-2", "DBE05"},
      {"DS0206-2", "D0100"}, {"DS0208-2", "D900B"},
      {"DS020A-2", "DEFFE"}, {"DS020C-2", "DBE05"},
      {"DS020E-2", "DCF06"}, {"DS0210-3", "D" + Hex(LittleEndian(span, 3))},
      {"DS0213-2", "DEFFE"}, {"DS0215-2", "DBE05"},
      {"DS0200-1", "D00"},   {"DS0201-1", "D01"},
  };
  for (const auto& [address_command, data] : header) Append(expected, {address_command, data, "D"});
  EXPECT_EQ(f.Commands(), expected);
  // Stops the test before the indexing below could run past the end of a transcript that is too
  // short.
  ASSERT_GT(f.Commands().size(), 5u + 653 * 3);
  EXPECT_EQ(f.Commands()[5], "DS0B90-8");
  EXPECT_EQ(f.Commands()[5 + 653 * 3], "DS1FF8-8");

  EXPECT_EQ(f.eeprom.Peek(0, kEepromSize), ImageAfter(f, kTc, 1));

  // One report comes before the blocks, one after each of the 654, and one at the end. Entry k of
  // the blocks is (k - 1) * 100 / 653, so the first block still reports 0 and the last exactly
  // 100.
  ASSERT_EQ(f.progress.size(), 1u + 654 + 1);
  EXPECT_EQ(f.progress[0], 0) << "before the first block";
  EXPECT_EQ(f.progress[1], 0) << "after the first block";
  EXPECT_DOUBLE_EQ(f.progress[2], 100.0 / 653) << "a real value, not rounded";
  EXPECT_EQ(f.progress[654], 100) << "after the last block";
  EXPECT_EQ(f.progress.back(), 0) << "a thermocouple download returns the bar to 0";
}

// The address commands of a transcript, in order.
Transcript AddressCommands(const Transcript& transcript) {
  // Data commands also begin with D, but S is no hex digit, so the prefix DS picks out the address
  // commands alone.
  Transcript commands;
  for (const std::string& command : transcript)
    if (command.rfind("DS", 0) == 0) commands.push_back(command);
  return commands;
}

const Transcript kThermocoupleHeader = {"DS0202-2", "DS0204-2", "DS0206-2", "DS0208-2", "DS020A-2", "DS020C-2",
                                        "DS020E-2", "DS0210-3", "DS0213-2", "DS0215-2", "DS0200-1", "DS0201-1"};
// The byte at 0x200 is written first here, but next to last for a thermocouple. Both orders end
// with the number at 0x201.
const Transcript kRtdHeader = {"DS0200-1", "DS0202-2", "DS0204-2", "DS0206-2", "DS0208-2", "DS020A-2",
                               "DS020C-2", "DS020E-2", "DS0210-3", "DS0213-2", "DS0215-2", "DS0201-1"};

// Points take three bytes each, so a table need not fill whole blocks of 8. RTD 6 has 351 points,
// or 1053 bytes: a head of 5 at 0x1BE3, then 131 blocks from 0x1BE8 to the end.
TEST(SensorTableDownloadTest, HeadBlocksAndHeaderOfEachKind) {
  const struct {
    const char* name;
    SensorKind kind;
    int number;
    Transcript head;  // the write that brings the points to a multiple of 8, if any
    int first_block;
    int blocks;
    const Transcript& header;
    double bar_at_the_end;
  } cases[] = {
      {"thermocouple 1: 5232 bytes, no head", kTc, 1, {}, 0x0B90, 654, kThermocoupleHeader, 0},
      {"thermocouple 5: a 6-byte head", kTc, 5, {"DS09C2-6"}, 0x09C8, 711, kThermocoupleHeader, 0},
      {"RTD 6: a 5-byte head, the flag before the header", kRtd, 6, {"DS1BE3-5"}, 0x1BE8, 131, kRtdHeader, 100},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DownloadFixture f;
    ASSERT_EQ(f.Download(test.kind, test.number), 0);
    // This is the 99 going to 0x201, ahead of any point.
    Transcript expected = {"DS0201-1"};
    Append(expected, test.head);
    for (int block = 0; block < test.blocks; ++block)
      expected.push_back(AddressCommand(test.first_block + 8 * block, 8));
    Append(expected, test.header);
    EXPECT_EQ(AddressCommands(f.Commands()), expected);
    EXPECT_EQ(f.Commands().back(), "D");
    // The last command is the read-back request, so the number itself is the one before it.
    EXPECT_EQ(f.Commands()[f.Commands().size() - 2], "D" + Hex(std::string(1, static_cast<char>(test.number))));
    EXPECT_EQ(f.eeprom.Peek(0, kEepromSize), ImageAfter(f, test.kind, test.number));
    ASSERT_FALSE(f.progress.empty());
    EXPECT_EQ(f.progress.back(), test.bar_at_the_end);
  }
}

// A device that holds table 4 of an earlier download.
const std::string kOldHeader = std::string("\x00\x04", 2) + std::string(21, '\x11');

// What the header holds after a download stopped.
enum class HeaderAfter { kOld, kOldBeingWritten, kNewBeingWritten };

// Byte 1 of the header is the number at 0x201. It holds 99 from the status write until the final
// write, whether the bytes around it are still the old ones or already the new.
std::string ExpectedHeader(HeaderAfter after, const DownloadFixture& f) {
  std::string header =
      after == HeaderAfter::kNewBeingWritten ? ImageAfter(f, kTc, 1).substr(kHeaderAt, kHeaderBytes) : kOldHeader;
  if (after != HeaderAfter::kOld) header[1] = 99;
  return header;
}

// One more than the largest signed 24-bit value, 8388607. The smallest is -8388608, so the case
// below the range needs a further -1.
constexpr int kPointOverflow = 1 << 23;

TEST(SensorTableDownloadTest, WhereADownloadStops) {
  using enum HeaderAfter;
  const auto as_built = [](DownloadFixture&) {};
  const struct {
    const char* name;
    SensorKind kind;
    int number;
    std::function<void(DownloadFixture&)> arrange;
    // A finished download gives 0. The result is -1 when it stops before the first write, and the
    // table's size, 1744 here, when a write fails.
    std::int16_t result;
    // A table that cannot be used must stop before anything is sent. Block 300 fails after 5 + 300
    // * 3 = 905 commands; its read-back is the 301st because the status write has one too.
    std::size_t commands_sent;
    std::string last_command;
    HeaderAfter header;
  } cases[] = {
      {"thermocouple 13", kTc, 13, as_built, -1, 0, "", kOld},
      {"RTD 8", kRtd, 8, as_built, -1, 0, "", kOld},
      {"type U, not shipped", kTc, 10, as_built, -1, 0, "", kOld},
      {"type L, not shipped", kTc, 11, as_built, -1, 0, "", kOld},
      {"Pt50, not shipped", kRtd, 3, as_built, -1, 0, "", kOld},
      {"Ni508, not shipped", kRtd, 4, as_built, -1, 0, "", kOld},
      {"Cu10, not shipped", kRtd, 7, as_built, -1, 0, "", kOld},
      {"a short file", kTc, 1,
       [](DownloadFixture& f) {
         test_support::WriteFileBytes(f.FileOf(kTc, 1), f.TableBytes(kTc, 1).substr(0, 10179));
       },
       -1, 0, "", kOld},
      {"a point over 24 bits", kTc, 1, [](DownloadFixture& f) { f.SetEntry(kTc, 1, 1000, kPointOverflow); }, -1, 0, "",
       kOld},
      {"a point under 24 bits", kRtd, 6, [](DownloadFixture& f) { f.SetEntry(kRtd, 6, 350, -kPointOverflow - 1); }, -1,
       0, "", kOld},
      {"a value span over 24 bits", kTc, 1,
       [](DownloadFixture& f) {
         // Both ends fit into 24 bits by themselves, but their difference of 10,000,000 does not.
         f.SetEntry(kTc, 1, 0, -5'000'000);
         f.SetEntry(kTc, 1, 1743, 5'000'000);
       },
       -1, 0, "", kOld},
      {"a group prompt with one blank more", kTc, 1,
       [](DownloadFixture& f) { f.device.InjectFault("G99", 1, devsim::SendInstead("D       enter item\r")); }, -1, 1,
       "G99", kOld},
      {"no access answer", kTc, 1, [](DownloadFixture& f) { f.device.InjectFault("I10", 1, devsim::Silence()); }, -1, 2,
       "I10", kOld},
      {"the status write refused", kTc, 1,
       [](DownloadFixture& f) { f.dialogue.InjectFault(0x201, 1, EepromFault::kRefuseAddress); }, 1744, 3, "DS0201-1",
       kOld},
      {"block 300 read back wrong", kTc, 1,
       [](DownloadFixture& f) { f.personality.AnswerInstead("D", 301, "D" + std::string(16, '0')); }, 1744, 5 + 300 * 3,
       "D", kOldBeingWritten},
      {"the table number refused", kTc, 1,
       [](DownloadFixture& f) { f.dialogue.InjectFault(0x201, 2, EepromFault::kRefuseAddress); }, 1744,
       5 + 654 * 3 + 11 * 3 + 1, "DS0201-1", kNewBeingWritten},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DownloadFixture f;
    // Seeding a recognisable earlier table lets the final check tell an untouched header from one
    // partly written.
    f.eeprom.Seed(kHeaderAt, kOldHeader);
    test.arrange(f);
    EXPECT_EQ(f.Download(test.kind, test.number), test.result);
    EXPECT_EQ(f.Commands().size(), test.commands_sent);
    EXPECT_EQ(f.Commands().empty() ? "" : f.Commands().back(), test.last_command);
    EXPECT_EQ(f.eeprom.Peek(kHeaderAt, kHeaderBytes), ExpectedHeader(test.header, f));
  }
}

}  // namespace sensor_table_download_test
}  // namespace virdal
