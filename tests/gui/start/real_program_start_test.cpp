#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/program_copy.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace real_program_start_test {

namespace fs = std::filesystem;

// "データ" in CP932, as unzip leaves a folder of a Japanese archive: not UTF-8.
const std::string kCp932Folder = "\x83\x66\x81\x5b\x83\x5e";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Starts the program from another current folder on the offscreen platform, with the probe that
// reports what its window shows once started; the report, after anything the program printed.
std::string StartAndReport(const fs::path& program, const fs::path& current, const std::string& locale) {
  const std::string command = "cd " + Quoted(current.string()) + " && exec env " + locale +
                              " QT_QPA_PLATFORM=offscreen QT_QPA_GENERIC_PLUGINS=virdalstartprobe QT_PLUGIN_PATH=" +
                              Quoted(VIRDAL_PROBE_PLUGINS) + " VIRDAL_COM1=" + Quoted((current / "no-port").string()) +
                              " timeout 60 " + Quoted(program.string()) + " 2>&1";
  FILE* run = ::popen(command.c_str(), "r");
  if (!run) return "not started";
  std::string report;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, run)) > 0;) report.append(chunk, got);
  ::pclose(run);
  return report;
}

// The program in a folder named in CP932 bytes, started from another folder (also under the C
// locale, where no name but ASCII is text): it finds its model list and shows its data folder.
TEST(RealProgramStartTest, AProgramInAFolderNamedInCp932FindsItsModelListAndDataFolder) {
  for (const std::string locale : {"LANG=ja_JP.UTF-8", "LC_ALL=C"}) {
    test_support::ScratchFolder scratch;
    const fs::path folder = scratch.path() / kCp932Folder;
    test_support::PlaceProgramCopy(folder);
    fs::create_directories(scratch / "elsewhere");
    const std::string report = StartAndReport(folder / "virdal", scratch / "elsewhere", locale);
    // Qt's own notes on the start may stand before the report.
    EXPECT_NE(report.find("models: "), std::string::npos) << locale << "\n" << report;
    EXPECT_EQ(report.find("box: ファイルが見つかりません。"), std::string::npos) << locale << "\n" << report;
    EXPECT_NE(report.find("\nbox: " + scratch.path().string() + "/データ/data\n"), std::string::npos)
        << locale << "\n" << report;
  }
}

}  // namespace real_program_start_test
}  // namespace virdal
