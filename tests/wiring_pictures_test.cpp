// The wiring pictures of the universal-input screen's DipSW tab, and the picture files installed
// beside the program.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "items/wiring_pictures.h"
#include "support/universal_input_fixture.h"

namespace virdal {
namespace wiring_pictures_test {

namespace fs = std::filesystem;
using test_support::UniversalInputFixture;

constexpr int kDipSwitchTab = 5;
// The fixture's copying and the check of the installed files both walk this list, so a picture
// that a case expects has to be named here.
constexpr std::array<const char*, 10> kPictures = {"In_tc.bmp",   "In_dcvh.bmp", "In_dcvl.bmp", "In_dccl.bmp",
                                                   "In_dcch.bmp", "In_rtd3.bmp", "In_pot.bmp",  "In_rtd2.bmp",
                                                   "Out_v.bmp",   "Out_c.bmp"};

// Binary mode keeps line-end translation from altering the bytes. A file that cannot be opened
// reads as an empty string, so two unreadable files would compare equal; the size check in the
// last test rules that out.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen on the installed definition with the installed pictures beside the program.
struct PictureFixture : UniversalInputFixture {
  // Initialized after the base fixture is built, so the program is started and its pictures are in
  // place before a test body runs.
  ConfigScreen& screen = StartWithPictures();

  // Starts the program first and copies afterwards. copy_file creates no folders, so system/Univ
  // must exist by then, and without overwrite_existing a picture already there would raise an
  // error.
  ConfigScreen& StartWithPictures() {
    ConfigScreen& shown = StartOnInstalledDefinition();
    for (const char* picture : kPictures)
      fs::copy_file(fs::path(VIRDAL_BUILD_DIR) / "system" / "Univ" / picture, PicturePath(picture),
                    fs::copy_options::overwrite_existing);
    return shown;
  }
  fs::path PicturePath(const std::string& file) const { return folder.path() / "system" / "Univ" / file; }
  std::string Shown(const char* control) const { return screen.Get<Image>(control).Picture(); }

  // Tab 0 is set first so that choosing the DipSW tab is a real change even if it was already
  // open, as on the second call within one test. The values must be stored before that, since the
  // pictures are chosen when the tab opens. A failed ASSERT leaves only this function, not the
  // calling test.
  void OpenDipSwitchTab(const std::vector<std::pair<int, std::string>>& values) {
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    screen.Tabs().SetTab(0);
    ASSERT_TRUE(screen.Tabs().UserChooseTab(kDipSwitchTab));
  }
};

// Item 10 is the input type, item 11 the output type, and 14 and 15 are the two ends of the scale.
// The type text alone does not decide: "mV-Z:" shows In_dcvl.bmp for 0..1000 but In_dcvh.bmp for
// -1500..500, and "mV-0:" shows an input picture in item 10 but Out_v.bmp in item 11.
TEST(WiringPicturesTest, TheTypesCodeAndScaleChooseThePicture) {
  const struct {
    const char* type;
    int item;
    const char* low;
    const char* high;
    const char* control;
    const char* picture;
  } kCases[] = {
      {"mV-Z:", 10, "0", "1000", "ImgInput", "In_dcvl.bmp"},
      {"mV-Z:", 10, "-1500", "500", "ImgInput", "In_dcvh.bmp"},
      {"mV-1: 0-5V", 10, "0", "5", "ImgInput", "In_dcvh.bmp"},
      {"mV-0:", 10, "4", "20", "ImgInput", "In_dcch.bmp"},
      {"mV-0:", 10, "0", "10", "ImgInput", "In_dccl.bmp"},
      {"Tc-U: User's TC", 10, "0", "100", "ImgInput", "In_tc.bmp"},
      {"Tc-2: K(CA)", 10, "0", "100", "ImgInput", "In_tc.bmp"},
      {"RB-2: JPt100", 10, "0", "100", "ImgInput", "In_rtd3.bmp"},
      {"RB-U2: User's RTD 2W", 10, "0", "100", "ImgInput", "In_rtd2.bmp"},
      {"POT: Potentiometer", 10, "0", "100", "ImgInput", "In_pot.bmp"},
      {"mV-0:", 11, "0", "100", "ImgOutput", "Out_v.bmp"},
      {"mA-4: 2-10mA", 11, "0", "100", "ImgOutput", "Out_c.bmp"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.low + ".." + c.high);
    // A fresh program per case, so that a picture left by the case before cannot pass for this
    // one's.
    PictureFixture f;
    f.OpenDipSwitchTab({{c.item, c.type}, {14, c.low}, {15, c.high}});
    EXPECT_EQ(f.Shown(c.control), f.PicturePath(c.picture).string());
  }
}

// A code with no picture, a type its section does not name and a missing file show none; an empty
// type keeps the picture; another tab changes nothing.
TEST(WiringPicturesTest, WithoutAFittingFileTheBoxIsEmptiedOrKept) {
  PictureFixture f;
  f.OpenDipSwitchTab({{10, "Tc-2: K(CA)"}, {11, "mV-0:"}});
  ASSERT_EQ(f.Shown("ImgInput"), f.PicturePath("In_tc.bmp").string());

  f.OpenDipSwitchTab({{10, "Tc-X: none"}, {11, ""}});
  EXPECT_EQ(f.Shown("ImgInput"), "");
  EXPECT_EQ(f.Shown("ImgOutput"), f.PicturePath("Out_v.bmp").string());

  // This type has a picture, yet the input box stays empty because tab 1 is opened instead of the
  // DipSW tab.
  f.screen.Image.SetValue(1, 10, "POT: Potentiometer");
  ASSERT_TRUE(f.screen.Tabs().UserChooseTab(1));
  EXPECT_EQ(f.Shown("ImgInput"), "");

  fs::remove(f.PicturePath("In_pot.bmp"));
  // No values are passed because item 10 still holds the potentiometer type set above, whose file
  // is now gone. The missing file must not raise a message box either.
  f.OpenDipSwitchTab({});
  EXPECT_EQ(f.Shown("ImgInput"), "");
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

// Codes outside the picture tables (input 10, output 10) show none.
TEST(WiringPicturesTest, ACodeWithoutPictureShowsNone) {
  UniversalInputFixture f;
  // A small definition of its own, in which both the input and the output type carry the code 10.
  ConfigScreen& screen = f.StartOnDefinition(test_support::DefinitionFile(
      {{.item = "10", .combo = "0", .key = "$I10"}, {.item = "11", .combo = "1", .key = "$I11"}},
      {"$I10", "10,Odd: ten,0,1,1,,,Y,N", "$I11", "10,Out-10,0,1,1,V"}));
  // Both boxes start with some text, so finding them empty afterwards proves that they were
  // cleared and not just never filled.
  for (const char* picture : {"ImgInput", "ImgOutput"}) screen.Get<Image>(picture).SetPicture("shown before");
  screen.Image.SetValue(1, 10, "Odd: ten");
  screen.Image.SetValue(1, 11, "Out-10");
  ShowDipSwitchPictures(screen);
  EXPECT_EQ(screen.Get<Image>("ImgInput").Picture(), "");
  EXPECT_EQ(screen.Get<Image>("ImgOutput").Picture(), "");
}

// Each picture is installed beside the program byte for byte as committed, a bitmap whose header
// tells its own size.
TEST(WiringPicturesTest, ThePicturesAreInstalledUnchanged) {
  for (const char* picture : kPictures) {
    SCOPED_TRACE(picture);
    const std::string installed = ReadBytes(fs::path(VIRDAL_BUILD_DIR) / "system" / "Univ" / picture);
    EXPECT_EQ(installed, ReadBytes(fs::path(VIRDAL_SOURCE_DIR) / "data" / "system" / "Univ" / picture));
    // Stops the test before the header bytes are indexed in a string that is too short. A bitmap's
    // 14-byte file header and 40-byte info header make 54.
    ASSERT_GE(installed.size(), 54u);
    EXPECT_EQ(installed.substr(0, 2), "BM");
    // Going through unsigned char keeps bytes from 0x80 up from turning negative and filling the
    // high bits of the sum.
    const auto byte = [&](int at) { return static_cast<std::size_t>(static_cast<unsigned char>(installed[at])); };
    // The file size stands at offset 2, lowest byte first: the bytes 36 10 00 00 in hex give
    // 0x1036, which is 4150.
    EXPECT_EQ(byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24, installed.size());
  }
}

}  // namespace wiring_pictures_test
}  // namespace virdal
