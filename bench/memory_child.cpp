// The child process of a memory scenario: the real program (Qt runtime, message boxes, file
// dialogs and windows on Qt's offscreen platform) used by a desktop user.

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "bench/desktop_user.h"
#include "bench/memory_scenarios.h"
#include "bench/program_steps.h"
#include "common/application.h"
#include "common/texts/messages.h"
#include "gui/platform/look.h"
#include "gui/platform/qt_platform.h"
#include "gui/start/program.h"
#include "gui/views/window_host.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal::bench {

namespace {

// The process's anonymous memory (heap, thread stacks, Qt's caches), in kB.
long AnonymousKilobytes() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  const std::string field = "Anonymous:";
  for (std::string line; std::getline(rollup, line);)
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  throw std::runtime_error("/proc/self/smaps_rollup tells no anonymous memory");
}

// The folder the dialogs show: a configuration and a table file of the model and one other each,
// so that each dialog lists files whatever its filter.
void PrepareFolder(ConfigScreen& screen, const QTemporaryDir& folder) {
  for (const char* name : {"bench.cfg", "other.cfg", "bench.csv", "other.csv"})
    std::ofstream(folder.filePath(name).toStdString());
  screen.DataFolder = folder.path().toStdString();
}

void Report(int count) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::cout << "MEMORY " << count << ' ' << AnonymousKilobytes() << std::endl;
}

void UseDialog(ConfigScreen& screen, DesktopUser& user, const DialogUse& use) {
  user.Expect(use.choice);
  Click(screen, use.button);
  user.CheckDone();
}

void Upload(ConfigScreen& screen, DesktopUser& user) {
  user.TakeBoxes();
  Click(screen, "cmdUpload");
  const std::vector<std::string> boxes = user.TakeBoxes();
  const std::string completion = DisplayText(PromptOf(MsgUploadComplete)).toStdString();
  if (boxes.empty() || boxes.back() != completion)
    throw std::runtime_error("UPLOAD ended with: " + (boxes.empty() ? std::string("no message") : boxes.back()));
}

// The scenario's dialogs, or cycles, from `count` up to `until`.
void Continue(ConfigScreen& screen, DesktopUser& user, const MemoryScenario& scenario, int& count, int until) {
  for (; count < until; ++count) {
    if (!scenario.cycles_with_upload) {
      UseDialog(screen, user, scenario.uses[static_cast<std::size_t>(count) % scenario.uses.size()]);
      continue;
    }
    Upload(screen, user);
    for (const DialogUse& use : scenario.uses) UseDialog(screen, user, use);
  }
}

}  // namespace

int RunMemoryChild(const std::string& name) {
  const auto& all = MemoryScenarioList();
  const auto scenario = std::find_if(all.begin(), all.end(), [&](const MemoryScenario& s) { return s.name == name; });
  if (scenario == all.end()) {
    std::cout << "FAILED unknown scenario " << name << std::endl;
    return 1;
  }
  PrepareLook(*qApp);
  QtPlatform platform;
  Application app(platform.platform, QCoreApplication::applicationDirPath().toStdString());
  WindowHost windows(app.forms(), platform);
  DesktopUser user;
  const QTemporaryDir folder;
  int status = 0;
  try {
    StartProgram(app);
    ConfigScreen& screen = ChooseModel(app, kDialogFamily, kDialogModel);
    PrepareFolder(screen, folder);
    LetTheScreenSettle(app, windows);
    Report(0);
    int count = 0;
    for (const int reading : scenario->readings) {
      Continue(screen, user, *scenario, count, reading);
      Report(count);
    }
  } catch (const std::exception& error) {
    std::cout << "FAILED " << error.what() << std::endl;
    status = 1;
  }
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
  return status;
}

}  // namespace virdal::bench
