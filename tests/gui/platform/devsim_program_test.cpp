/*
 * Runs virdal-devsim as a child process and talks to it through the Qt serial port, by way of a
 * link that COM1 names. The fixture starts the child and keeps its first output line as the
 * terminal's path; each exchange then applies the line settings, opens the port if it is closed
 * and sends one command.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "common/app_globals.h"
#include "common/link/serial_link.h"
#include "gui/platform/qt_platform.h"
#include "support/child_process.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace devsim_program_test {

using test_support::ScopedEnv;

// virdal-devsim serving one family (a model of it, when named) on a link in a scratch folder; COM1
// points at the link.
struct DevsimFixture {
  // Order matters: link takes its path from scratch, and com1 takes its value from link. The
  // destructor's body stops the child before any member goes, so the folder outlasts it.
  QTemporaryDir scratch;
  std::string link = scratch.filePath("com1").toStdString();
  QProcess devsim;
  std::string terminal;
  ScopedEnv com1{"VIRDAL_COM1", link};
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link_to_device{platform.runtime, platform.port, globals};

  explicit DevsimFixture(const char* family, const char* model = nullptr) {
    QStringList arguments = {"--family", family, "--link", QString::fromStdString(link)};
    if (model) arguments << "--model" << model;
    test_support::StartsAsFromATerminal(devsim);
    devsim.start(VIRDAL_DEVSIM_PROGRAM, arguments);
    // Stays empty when no output comes within five seconds, as with a child that exits at once.
    if (devsim.waitForReadyRead(5000)) terminal = devsim.readLine().trimmed().toStdString();
  }
  ~DevsimFixture() { Stop(); }
  void Stop() {
    devsim.terminate();
    devsim.waitForFinished(5000);
  }
  std::string Exchange(const std::string& settings, const std::string& command) {
    platform.port.SetSettings(settings);
    // The port stays open between exchanges, so a later call changes the speed of an open port.
    if (!platform.port.PortOpen()) platform.port.SetPortOpen(true);
    return link_to_device.TransactCommand(command);
  }
};

TEST(DevsimProgramTest, ServesAReplyCodeDeviceAtItsLineSpeed) {
  DevsimFixture f("First");
  ASSERT_FALSE(f.terminal.empty());
  EXPECT_EQ(std::filesystem::read_symlink(f.link).string(), f.terminal);
  EXPECT_EQ(f.Exchange("1200,n,8,1", "G00\r"), "COK");
  EXPECT_EQ(f.Exchange("1200,n,8,1", "I99\r"), "DSYSVER   1.00");
  // At another line speed the device hears only noise.
  EXPECT_EQ(f.Exchange("9600,n,8,1", "G00\r"), "");
}

TEST(DevsimProgramTest, ServesAPromptDeviceAndRemovesItsLinkWhenStopped) {
  DevsimFixture f("KiroSecond");
  EXPECT_EQ(f.Exchange("9600,n,8,1", "G00\r"), "D      enter item");
  f.Stop();
  EXPECT_EQ(f.devsim.exitCode(), 0);
  // symlink_status looks at the link itself; following it would also report a link left dangling
  // as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(f.link)));
  EXPECT_TRUE(f.scratch.isValid());
}

// The model's definition comes from the system/ folder beside the program, where the build installs it.
TEST(DevsimProgramTest, ServesTheItemsOfAModelNamedByItsDefinitionFile) {
  DevsimFixture f("First", "QK.def");
  EXPECT_EQ(f.Exchange("1200,n,8,1", "G01\r"), "COK");
  EXPECT_TRUE(f.Exchange("1200,n,8,1", "I02\r").starts_with("D")) << "the model's tag item";

  DevsimFixture missing("First", "NoSuchModel.def");
  // The exit code means something only once the process has ended.
  missing.devsim.waitForFinished(5000);
  EXPECT_EQ(missing.devsim.exitCode(), 1);
  EXPECT_TRUE(missing.terminal.empty());
}

}  // namespace devsim_program_test
}  // namespace virdal
