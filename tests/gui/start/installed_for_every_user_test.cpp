// The program installed with `cmake --install` into a prefix nobody may write, as a system-wide
// install leaves it, run by a user who has never run it: SAVE and OPEN without choosing a folder
// use the user's own folder, made at the first need and named once.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/real_time.h"
#include "support/test_again.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace installed_for_every_user_test {

namespace fs = std::filesystem;
using test_support::ScratchFolder;

// Who runs the installed program: an ordinary user. The tests run as root here, whom no file mode
// stops, so the program then runs as the unprivileged user "nobody", which owns no home; run by an
// ordinary user, as that user.
struct ProgramUser {
  bool switched = false;
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();

  static ProgramUser ForTheTest() {
    ProgramUser user;
    if (::geteuid() != 0) return user;
    const passwd* nobody = ::getpwnam("nobody");
    user.switched = true;
    user.uid = nobody ? nobody->pw_uid : 65534;
    user.gid = nobody ? nobody->pw_gid : 65534;
    return user;
  }
  // The folder made for the user, for the user alone.
  void Own(const fs::path& folder) const {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    if (switched) {
      EXPECT_EQ(::chown(folder.c_str(), uid, gid), 0) << folder;
    }
  }
};

// Takes or gives the write permission of every file and folder under `root` (links left as they are).
void SetWritable(const fs::path& root, bool writable) {
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto set = [&](const fs::path& path) {
    if (fs::is_symlink(path)) return;
    fs::permissions(path, writable ? fs::perms::owner_write : write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
  };
  set(root);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) set(entry.path());
}

// While it stands, another user may pass through every folder above `folder` (to the files in it
// that others may read): the tests' own temporary folders ("virdal-...", made for this process
// alone) let others search them, and are set back at the end. Empty `unreachable` when that holds,
// else the folder above that another user cannot pass.
class ReachableByOthers {
 public:
  explicit ReachableByOthers(const fs::path& folder) {
    for (fs::path at = folder.parent_path(); at != at.root_path(); at = at.parent_path()) {
      const fs::perms mode = fs::status(at).permissions();
      if ((mode & fs::perms::others_exec) != fs::perms::none) continue;
      struct stat owner {};
      if (::stat(at.c_str(), &owner) != 0 || owner.st_uid != ::geteuid() || !at.filename().string().starts_with("virdal-")) {
        unreachable = at;
        return;
      }
      fs::permissions(at, fs::perms::others_exec, fs::perm_options::add);
      opened_.push_back(at);
    }
  }
  ~ReachableByOthers() {
    for (const fs::path& at : opened_) fs::permissions(at, fs::perms::others_exec, fs::perm_options::remove);
  }
  ReachableByOthers(const ReachableByOthers&) = delete;
  ReachableByOthers& operator=(const ReachableByOthers&) = delete;

  fs::path unreachable;

 private:
  std::vector<fs::path> opened_;
};

// The list of installed files that `cmake --install` writes into the build folder, over the one of
// the user's own install: kept as it was, or removed where there was none.
class KeptInstallManifest {
 public:
  KeptInstallManifest() {
    std::error_code error;
    if (fs::exists(path_, error)) before_ = test_support::FileBytes(path_);
  }
  ~KeptInstallManifest() {
    std::error_code ignored;
    if (before_) test_support::WriteFileBytes(path_, *before_);
    else fs::remove(path_, ignored);
  }
  KeptInstallManifest(const KeptInstallManifest&) = delete;
  KeptInstallManifest& operator=(const KeptInstallManifest&) = delete;

  const fs::path& path() const { return path_; }

 private:
  const fs::path path_ = fs::path(VIRDAL_BUILD_DIR) / "install_manifest.txt";
  std::optional<std::string> before_;
};

struct Installed {
  std::string failure;   // what the install printed, where it failed
  std::string manifest;  // the list of installed files it wrote
};

// The build's install into `prefix`, started in `folder`; written under DESTDIR `stage` (relative to
// `folder`) where one is given, as a package is built.
Installed Install(const fs::path& prefix, const fs::path& folder = fs::current_path(), const std::string& stage = "") {
  const KeptInstallManifest kept;
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.setWorkingDirectory(QString::fromStdString(folder.string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DESTDIR");
  if (!stage.empty()) environment.insert("DESTDIR", QString::fromStdString(stage));
  install.setProcessEnvironment(environment);
  install.start(VIRDAL_CMAKE_COMMAND, {"--install", VIRDAL_BUILD_DIR, "--prefix", QString::fromStdString(prefix.string())});
  const bool ended = install.waitForFinished(test_support::kHangGuardMs);
  const std::string output = install.readAll().toStdString();
  Installed installed;
  if (!ended || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0)
    installed.failure = output + "(failed)";
  else
    installed.manifest = test_support::FileBytes(kept.path());
  return installed;
}

// A prefix nobody may write, holding the install; writable again at the end, so that it can go.
struct ReadOnlyPrefix {
  fs::path root;
  std::string failure;
  explicit ReadOnlyPrefix(fs::path at) : root(std::move(at)), failure(Install(root).failure) {
    if (failure.empty()) SetWritable(root, false);
  }
  ~ReadOnlyPrefix() {
    if (fs::exists(root)) SetWritable(root, true);
  }
};

// cmake --install writes its list of installed files into the build folder.
bool MayInstall() { return ::access(VIRDAL_BUILD_DIR, W_OK) == 0; }
constexpr const char* kMayNotInstall = "cmake --install writes its list of installed files into the build folder, "
                                       "which this user cannot write";

TEST(InstalledForEveryUserTest, SaveAndOpenWithoutChoosingAFolderUseTheUsersOwnFolder) {
  if (!MayInstall()) GTEST_SKIP() << kMayNotInstall;
  ScratchFolder scratch;
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const ProgramUser user = ProgramUser::ForTheTest();
  std::optional<ReachableByOthers> reachable;
  if (user.switched) reachable.emplace(scratch.path());
  if (reachable && !reachable->unreachable.empty())
    GTEST_SKIP() << "the user \"nobody\" cannot pass through the temporary folder's " << reachable->unreachable;
  const ReadOnlyPrefix prefix(scratch / "prefix");
  ASSERT_EQ(prefix.failure, "");
  const fs::path program_folder = prefix.root / "lib/virdal";
  for (const char* installed : {"bin/virdal", "bin/virdal-devsim", "bin/ManualViewer-Eng", "bin/ManualViewer-Jpn",
                                "lib/virdal/Reader/pdfreader", "lib/virdal/Manual/VIRDAL-Jpn.pdf",
                                "lib/virdal/system/MdlVEDIFx.jpn", "lib/virdal/data", "share/applications/virdal.desktop"})
    EXPECT_TRUE(fs::exists(prefix.root / installed)) << installed;
  // The desktop entry starts the installed program, wherever the prefix is.
  EXPECT_NE(test_support::FileBytes(prefix.root / "share/applications/virdal.desktop")
                .find("\nExec=\"" + (prefix.root / "bin/virdal").string() + "\"\n"),
            std::string::npos);

  const fs::path home = scratch / "home";
  user.Own(home);
  user.Own(scratch / "runtime");
  // The probe that plays the user, where that user may load it from.
  fs::copy(VIRDAL_PROBE_PLUGINS, scratch / "plugins", fs::copy_options::recursive);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY",
                           "XAUTHORITY", "SESSION_MANAGER"})
    environment.remove(name);
  environment.insert("HOME", QString::fromStdString(home.string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((scratch / "runtime").string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_QPA_GENERIC_PLUGINS", "virdaluserprobe");
  environment.insert("QT_PLUGIN_PATH", QString::fromStdString((scratch / "plugins").string()));
  environment.insert("VIRDAL_COM1", QString::fromStdString((scratch / "no-port").string()));
  // A sanitizer's finding must not pass for the program's own status.
  test_support::AddSanitizerOption(environment, "ASAN_OPTIONS", "exitcode=23");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(scratch.path().string()));
  test_support::StartsAsFromATerminal(program);
  const QString installed = QString::fromStdString((prefix.root / "bin/virdal").string());
  if (user.switched)
    program.start("setpriv", {"--reuid=" + QString::number(user.uid), "--regid=" + QString::number(user.gid),
                              "--clear-groups", "--", installed});
  else
    program.start(installed, {});
  program.write("want on\n"
                "choose QHY\n"
                "press cmdSave\n"
                "save first.cfg\n"
                "press cmdOpen\n"
                "save first.cfg\n"
                "press cmdExit\n");
  const bool ended = program.waitForFinished(test_support::kHangGuardMs);
  if (!ended) program.kill(), program.waitForFinished();
  const QString reports = QString::fromUtf8(program.readAllStandardOutput());
  const std::string errors = program.readAllStandardError().toStdString();
  EXPECT_TRUE(ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
      << reports.toStdString() << errors;

  const fs::path user_folder = home / ".local/share/virdal/data";
  const QString made = QString::fromStdString("box: フォルダ " + (program_folder / "data").string() +
                                              " には書き込めないため、ファイルの保存先としてフォルダ " +
                                              user_folder.string() + " を作成しました。");
  const QStringList lines = reports.split('\n');
  EXPECT_EQ(lines.filter(made).size(), 1) << reports.toStdString();
  EXPECT_EQ(lines.filter("box: ファイルが見つかりません。").size(), 0) << reports.toStdString();
  EXPECT_EQ(lines.filter("box: ファイルの保存が終了しました。").size(), 1) << reports.toStdString();
  // The open dialog took the name in the folder it started in: the file saved there.
  EXPECT_EQ(lines.count("done: save first.cfg"), 2) << reports.toStdString();
  EXPECT_TRUE(lines.contains("done: press cmdExit")) << reports.toStdString();
  EXPECT_TRUE(fs::is_regular_file(user_folder / "first.cfg"));
  EXPECT_EQ(fs::status(user_folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A staged install, as a package is built (DESTDIR, here relative to where the install starts):
// nothing goes into the prefix itself, and every installed file is listed by its place once the
// stage is in place there. Put in place and the listed files removed, the install leaves only its
// folders.
TEST(InstalledForEveryUserTest, AStagedInstallListsEachFileByItsPlaceSoThatItCanBeRemoved) {
  if (!MayInstall()) GTEST_SKIP() << kMayNotInstall;
  ScratchFolder scratch;
  const fs::path prefix = scratch / "prefix";
  const Installed installed = Install(prefix, scratch.path(), "stage");
  ASSERT_EQ(installed.failure, "");
  EXPECT_FALSE(fs::exists(prefix));
  fs::copy(scratch / "stage" / prefix.relative_path(), prefix,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks);

  std::vector<std::string> listed;
  std::istringstream lines(installed.manifest);
  for (std::string line; std::getline(lines, line);) listed.push_back(line);
  for (const char* installed_file : {"bin/virdal", "bin/virdal-devsim", "bin/ManualViewer-Eng", "bin/ManualViewer-Jpn",
                                     "lib/virdal/virdal", "share/applications/virdal.desktop"})
    EXPECT_EQ(std::count(listed.begin(), listed.end(), (prefix / installed_file).string()), 1) << installed_file;
  for (const std::string& path : listed) {
    std::error_code error;
    EXPECT_TRUE(fs::remove(path, error)) << path << ": " << error.message();
  }
  for (const fs::directory_entry& left : fs::recursive_directory_iterator(prefix))
    EXPECT_TRUE(left.is_directory() && !left.is_symlink()) << left.path() << " left behind";
}

}  // namespace installed_for_every_user_test
}  // namespace virdal
