#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/start/program.h"
#include "support/left_port_locks.h"

namespace {

// One QApplication for every test, made after the test list is known (listing needs no windows),
// on the offscreen platform unless the environment names another.
class QtEnvironment : public ::testing::Environment {
 public:
  QtEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    virdal::PrepareLook(*qt_);
  }
  void TearDown() override { qt_.reset(); }

 private:
  int argc_;
  char** argv_;
  std::unique_ptr<QApplication> qt_;
};

// The tests' own temporary folder (TMPDIR), made in the one they were given and removed at the
// end, so that what a test, or a program it starts, leaves behind fails the run instead of staying.
// Without XDG_RUNTIME_DIR, Qt would make a runtime folder in the temporary folder and leave it
// there: they are given one of their own beside it. So are the user's settings: a file dialog
// writes its history and last folder there, which would change the user's own and carry one test's
// folders into the next. So is the user's data folder, made beforehand: a program the tests start
// proposes it where the user running the tests cannot write the build's data folder, and then
// neither makes a folder in the user's home nor says so in a box the tests do not expect.
class PrivateTemporaryFolder {
 public:
  PrivateTemporaryFolder() {
    std::error_code error;
    base_ = (std::filesystem::temp_directory_path(error) / "virdal-gui-tests-XXXXXX").string();
    if (error || !::mkdtemp(base_.data())) {
      base_.clear();
      return;
    }
    std::filesystem::create_directory(Temporary(), error);
    Keep("TMPDIR", Temporary());
    if (!std::getenv("XDG_RUNTIME_DIR") && ::mkdir(Runtime().c_str(), 0700) == 0) Keep("XDG_RUNTIME_DIR", Runtime());
    if (::mkdir(Settings().c_str(), 0700) == 0) Keep("XDG_CONFIG_HOME", Settings());
    if (std::filesystem::create_directories(Data() + "/virdal/data", error)) Keep("XDG_DATA_HOME", Data());
  }
  ~PrivateTemporaryFolder() {
    for (const auto& [name, value] : kept_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    Remove();
  }
  PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
  PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

  // The folder goes, with whatever is in it (also as a signal ends the tests).
  void Remove() const {
    std::error_code ignored;
    if (!base_.empty()) std::filesystem::remove_all(base_, ignored);
  }

  // What the tests left in the temporary folder, a name a line.
  std::string LeftBehind() const {
    std::string left;
    std::error_code error;
    if (base_.empty()) return left;
    for (std::filesystem::directory_iterator entry(Temporary(), error), end; !error && entry != end;
         entry.increment(error))
      left += "  " + entry->path().filename().string() + "\n";
    return left;
  }

 private:
  std::string Temporary() const { return base_ + "/tmp"; }
  std::string Runtime() const { return base_ + "/runtime"; }
  std::string Settings() const { return base_ + "/config"; }
  std::string Data() const { return base_ + "/data"; }
  void Keep(const std::string& name, const std::string& value) {
    const char* before = std::getenv(name.c_str());
    kept_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

  std::string base_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

}  // namespace

int main(int argc, char** argv) {
  // Static, so that it goes also where a library ends the process with exit() (GTK's theme where it
  // finds no display it can open).
  static const PrivateTemporaryFolder temporary;
  const virdal::test_support::PortLocksGoWithASignal port_locks([] { temporary.Remove(); });
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
  const int status = RUN_ALL_TESTS();
  if (const std::string left = temporary.LeftBehind(); !left.empty()) {
    std::fprintf(stderr, "The tests left behind in the temporary folder:\n%s", left.c_str());
    return 1;
  }
  return status;
}
