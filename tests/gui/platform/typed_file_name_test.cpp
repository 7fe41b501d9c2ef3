// The real program's file dialog, played by a user who types a name without a folder into its name
// box: after an OPEN the SAVE writes the file into the folder the dialog shows, on every kind of
// screen, and says so.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/program_copy.h"
#include "support/real_time.h"
#include "support/test_again.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace typed_file_name_test {

namespace fs = std::filesystem;
using test_support::ScratchFolder;

struct PlayedRun {
  bool ended = false;
  QString reports;
  std::string errors;
};

// The program in `folder`, started from `current` on the offscreen platform with a home of its own,
// played by the user probe through `steps`.
PlayedRun PlayProgram(const fs::path& folder, const fs::path& current, const std::string& steps) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY",
                           "XAUTHORITY", "SESSION_MANAGER"})
    environment.remove(name);
  fs::create_directories(current / "home");
  environment.insert("HOME", QString::fromStdString((current / "home").string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_QPA_GENERIC_PLUGINS", "virdaluserprobe");
  environment.insert("QT_PLUGIN_PATH", VIRDAL_PROBE_PLUGINS);
  environment.insert("VIRDAL_COM1", QString::fromStdString((current / "no-port").string()));
  test_support::AddSanitizerOption(environment, "ASAN_OPTIONS", "exitcode=23");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(current.string()));
  test_support::StartsAsFromATerminal(program);
  program.start(QString::fromStdString((folder / "virdal").string()), {});
  program.write(steps.c_str());
  PlayedRun run;
  run.ended = program.waitForFinished(test_support::kHangGuardMs) && program.exitStatus() == QProcess::NormalExit &&
              program.exitCode() == 0;
  if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  run.reports = QString::fromUtf8(program.readAllStandardOutput());
  run.errors = program.readAllStandardError().toStdString();
  return run;
}

// The save dialog proposes the opened file's name; the user types another over it. G2YPA's save
// dialog starts where the shared dialog was left, here by the OPEN: in the data folder too.
TEST(TypedFileNameTest, ANameTypedAfterAnOpenIsSavedInTheFolderTheDialogShows) {
  const struct {
    const char* entry;
    const char* def_file;
  } models[] = {
      {"G2YPA", "G2YPA.def"}, {"QHY", "QHY.def"}, {"G2YT 熱電対入力", "G2YT.def"}, {"G8YT2 熱電対入力", "G8YT2.def"}};
  for (const auto& [entry, def_file] : models) {
    SCOPED_TRACE(entry);
    ScratchFolder scratch;
    const fs::path folder = scratch / "program";
    const fs::path data = folder / "data";
    test_support::PlaceProgramCopy(folder);
    fs::create_directories(scratch / "elsewhere");
    const std::string steps = std::string("want on\n") + "choose " + entry + "\n" + "press cmdSave\nsave " +
                              (data / "opened.cfg").string() + "\n" + "press cmdOpen\nsave opened.cfg\n" +
                              "press cmdSave\nsave mine.cfg\n" + "press cmdExit\n";
    const PlayedRun run = PlayProgram(folder, scratch / "elsewhere", steps);
    const QStringList lines = run.reports.split('\n');
    EXPECT_TRUE(run.ended) << run.reports.toStdString() << run.errors;
    EXPECT_EQ(lines.filter("box: ファイルの保存が終了しました。").size(), 2) << run.reports.toStdString();
    EXPECT_EQ(lines.filter("box: ファイルが見つかりません。").size(), 0) << run.reports.toStdString();
    EXPECT_TRUE(test_support::FileBytes(data / "mine.cfg").starts_with("$DefFile\r\n\"" + std::string(def_file) + "\""))
        << run.reports.toStdString();
    EXPECT_FALSE(fs::exists(scratch / "elsewhere" / "mine.cfg"));
  }
}

}  // namespace typed_file_name_test
}  // namespace virdal
