#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

extern char** environ;

namespace virdal {
namespace launcher_test {

namespace fs = std::filesystem;
using test_support::FileBytes;
using test_support::ScratchFolder;
using test_support::WriteFileBytes;

const fs::path kBuildFolder = VIRDAL_BUILD_DIR;

#ifdef VIRDAL_MANUALS_BUILT
constexpr bool kManualsBuilt = true;
#else
constexpr bool kManualsBuilt = false;
#endif

enum class Build { kEnglish, kJapanese };

std::string LauncherName(Build build) { return build == Build::kEnglish ? "ManualViewer-Eng" : "ManualViewer-Jpn"; }
std::string ManualName(Build build) { return build == Build::kEnglish ? "VIRDAL-Eng.pdf" : "VIRDAL-Jpn.pdf"; }

// Where a started program's output and errors go.
struct Outputs {
  fs::path out;
  fs::path err;
};

// Starts the program (found on PATH when the name has no folder) with the arguments in the folder,
// its output and errors written to files; -1 when it cannot be started.
pid_t Start(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder,
            const Outputs& outputs, char** environment = environ) {
  std::vector<std::string> texts{program.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputs.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = -1;
  const int error = posix_spawnp(&child, texts.front().c_str(), &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? child : -1;
}

// The exit status of the process once it has ended; nullopt when it ends by a signal.
std::optional<int> ExitStatusOf(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A stand-in PDF reader: writes its program path and each argument, a line each, into the record
// pipe, then blocks until the test writes to the release pipe. Both are pipes, so the test waits
// for the stand-in by reading, never by watching the clock.
std::string StandInReader(const fs::path& record, const fs::path& release) {
  return "#!/bin/sh\n"
         "{ printf '%s\\n' \"$0\"; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; } > " +
         Quoted(record) + "\n" +
         "read released < " + Quoted(release) + "\n";
}

// What a writer has put into the pipe so far, without waiting for one: "" when none opened it.
std::string PipeBytesWithoutWaiting(const fs::path& pipe) {
  const int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  std::string bytes;
  char buffer[256];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return bytes;
}

void WriteProgram(const fs::path& path, const std::string& text, fs::perms permissions) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path, text);
  fs::permissions(path, permissions);
}

constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kNotExecutable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read;

enum class ReaderPlace { kBesideLauncher, kBesideLauncherNotExecutable, kOnlyInCurrentFolder };
enum class StartFrom { kOtherFolder, kLauncherFolder, kLinkInOtherFolder };

struct LaunchCase {
  const char* name;
  Build build;
  const char* launcher_folder;
  StartFrom start;
  ReaderPlace reader;
  bool with_manual;
  std::vector<std::string> arguments;
  int status;
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }

// A launcher copied into a folder of its own, a second folder to start it from, and a third where
// the stand-in reader keeps its record and the launcher's output lands.
class LauncherTest : public testing::TestWithParam<LaunchCase> {
 protected:
  ScratchFolder scratch;
  fs::path root = fs::canonical(scratch.path());
  fs::path observer = root / "observer";
  fs::path current = root / "current";
  fs::path record = observer / "record";
  fs::path release = observer / "release";
  Outputs outputs{observer / "stdout", observer / "stderr"};

  bool reader_started = false;

  void SetUp() override {
    fs::create_directories(observer);
    fs::create_directories(current);
    mkfifo(record.c_str(), 0600);
    mkfifo(release.c_str(), 0600);
  }

  // A stand-in that was started is let go (opening the release pipe waits for it to listen).
  void TearDown() override {
    if (reader_started) WriteFileBytes(release, "go\n");
  }

  fs::path PlaceLauncher(const LaunchCase& c) {
    const fs::path folder = root / c.launcher_folder;
    fs::create_directories(folder);
    fs::copy_file(kBuildFolder / LauncherName(c.build), folder / LauncherName(c.build));
    const fs::path reader_folder = c.reader == ReaderPlace::kOnlyInCurrentFolder ? current : folder;
    const fs::perms permissions = c.reader == ReaderPlace::kBesideLauncherNotExecutable ? kNotExecutable : kExecutable;
    WriteProgram(reader_folder / "Reader" / "pdfreader", StandInReader(record, release), permissions);
    if (c.with_manual) {
      fs::create_directories(folder / "Manual");
      WriteFileBytes(folder / "Manual" / ManualName(c.build), "%PDF-1.4\n");
    }
    return folder;
  }

  fs::path ProgramToRun(const LaunchCase& c, const fs::path& folder) {
    const fs::path launcher = folder / LauncherName(c.build);
    if (c.start != StartFrom::kLinkInOtherFolder) return launcher;
    fs::create_symlink(launcher, current / "manual");
    return current / "manual";
  }
};

TEST_P(LauncherTest, StartsTheReaderBesideItOnItsManualAndEndsAtOnce) {
  const LaunchCase& c = GetParam();
  const fs::path folder = PlaceLauncher(c);
  const fs::path start_in = c.start == StartFrom::kLauncherFolder ? folder : current;

  const pid_t launcher = Start(ProgramToRun(c, folder), c.arguments, start_in, outputs);
  ASSERT_GT(launcher, 0);
  // The stand-in waits for a release that comes only at the end: a launcher that waited for its
  // reader would never end, and the test runner would fail the case at its time-out.
  ASSERT_EQ(ExitStatusOf(launcher), c.status);
  EXPECT_EQ(FileBytes(outputs.out), "");
  EXPECT_EQ(FileBytes(outputs.err), "");

  if (c.status == 0) {
    reader_started = true;
    EXPECT_EQ(FileBytes(record), Lines({(folder / "Reader" / "pdfreader").string(),
                                        (folder / "Manual" / ManualName(c.build)).string()}));
  } else {
    EXPECT_EQ(PipeBytesWithoutWaiting(record), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherTest,
    testing::Values(
        LaunchCase{"English", Build::kEnglish, "launcher", StartFrom::kOtherFolder, ReaderPlace::kBesideLauncher,
                   true, {}, 0},
        LaunchCase{"Japanese", Build::kJapanese, "launcher", StartFrom::kOtherFolder,
                   ReaderPlace::kBesideLauncher, true, {}, 0},
        LaunchCase{"FromItsOwnFolder", Build::kEnglish, "launcher", StartFrom::kLauncherFolder,
                   ReaderPlace::kBesideLauncher, true, {}, 0},
        LaunchCase{"FolderWithBlanks", Build::kJapanese, "launcher folder with blanks", StartFrom::kOtherFolder,
                   ReaderPlace::kBesideLauncher, true, {}, 0},
        LaunchCase{"ThroughALinkElsewhere", Build::kEnglish, "launcher", StartFrom::kLinkInOtherFolder,
                   ReaderPlace::kBesideLauncher, true, {}, 0},
        LaunchCase{"ReaderOnlyInTheCurrentFolder", Build::kEnglish, "launcher", StartFrom::kOtherFolder,
                   ReaderPlace::kOnlyInCurrentFolder, true, {}, 255},
        LaunchCase{"ReaderNotExecutable", Build::kEnglish, "launcher", StartFrom::kOtherFolder,
                   ReaderPlace::kBesideLauncherNotExecutable, true, {}, 255},
        LaunchCase{"NoManualFolder", Build::kJapanese, "launcher", StartFrom::kOtherFolder,
                   ReaderPlace::kBesideLauncher, false, {}, 0},
        LaunchCase{"ArgumentsIgnored", Build::kEnglish, "launcher", StartFrom::kOtherFolder,
                   ReaderPlace::kBesideLauncher, true, {"--help", "/tmp/other.pdf"}, 0}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The output of a program that ends by itself; nullopt when it cannot be run or fails.
std::optional<std::string> OutputOf(const fs::path& program, const std::vector<std::string>& arguments,
                                    char** environment = environ) {
  ScratchFolder scratch;
  const Outputs outputs{scratch / "stdout", scratch / "stderr"};
  const pid_t child = Start(program, arguments, scratch.path(), outputs, environment);
  if (child <= 0 || ExitStatusOf(child) != 0) return std::nullopt;
  return FileBytes(outputs.out);
}

TEST(LauncherBuildTest, LaunchersLinkNothingOfVirdal) {
  for (Build build : {Build::kEnglish, Build::kJapanese}) {
    const fs::path launcher = kBuildFolder / LauncherName(build);
    const std::string libraries = OutputOf("ldd", {launcher.string()}).value_or("");
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << launcher;
    EXPECT_EQ(libraries.find("Qt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("virdal"), std::string::npos) << libraries;
    // Code of VIRDAL's libraries would bring the mangled names of its namespace.
    EXPECT_EQ(FileBytes(launcher).find("6virdal"), std::string::npos) << launcher;
  }
}

TEST(LauncherBuildTest, ShippedReaderHandsItsOneArgumentToTheDesktopViewer) {
  ScratchFolder scratch;
  const fs::path record = scratch / "record";
  WriteProgram(scratch / "bin" / "xdg-open",
               "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > " + Quoted(record) + "\n",
               kExecutable);
  std::string path = "PATH=" + (scratch / "bin").string() + ":/usr/bin:/bin";
  char* environment[] = {path.data(), nullptr};

  const std::string manual = "/opt/some folder/VIRDAL-Eng.pdf";
  EXPECT_EQ(OutputOf(kBuildFolder / "Reader" / "pdfreader", {manual}, environment), "");
  EXPECT_EQ(FileBytes(record), Lines({manual}));
}

TEST(LauncherBuildTest, ManualsAreBuiltAsPdfWithTheJapaneseOneInACjkFont) {
  if (!kManualsBuilt) GTEST_SKIP() << "the manuals are set with the Qt front end";
  const std::string english = FileBytes(kBuildFolder / "Manual" / "VIRDAL-Eng.pdf");
  const std::string japanese = FileBytes(kBuildFolder / "Manual" / "VIRDAL-Jpn.pdf");
  EXPECT_TRUE(english.starts_with("%PDF-"));
  EXPECT_TRUE(japanese.starts_with("%PDF-"));
  EXPECT_NE(japanese.find("/FontFile"), std::string::npos);
  EXPECT_NE(japanese.find("CJK"), std::string::npos);
}

}  // namespace launcher_test
}  // namespace virdal
