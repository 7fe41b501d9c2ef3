#include "bench/startup_scenarios.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "common/application.h"
#include "gui/platform/look.h"
#include "gui/start/program.h"
#include "gui/start/program_folder.h"
#include "gui/platform/qt_platform.h"
#include "gui/views/window_host.h"

namespace virdal::bench {

namespace {

constexpr char kProgramChild[] = "start-program";
constexpr char kWindowChild[] = "start-window";
constexpr int kChildLimitMs = 60 * 1000;

double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Waits for the first paint event of any widget; once that drawing has been handed on, prints the
// moment and the memory, runs `at_end` and ends the process at once (nothing of the program's end
// is measured).
class FirstDrawing : public QObject {
 public:
  explicit FirstDrawing(std::function<void()> at_end = {}) : at_end_(std::move(at_end)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_) return false;
    seen_ = true;
    QTimer::singleShot(0, [this] {
      std::printf("DRAWN %.3f %.3f\n", MonotonicMs(), ResidentMegabytes());
      std::fflush(stdout);
      if (at_end_) at_end_();
      std::_Exit(0);
    });
    return false;
  }

 private:
  std::function<void()> at_end_;
  bool seen_ = false;
};

// The real program as its main builds it. Its port is closed before the process ends, so that the
// next run does not start by clearing a stale lock of the serial device.
int StartProgramChild() {
  PrepareLook(*qApp);
  QtPlatform platform;
  Application app(platform.platform, ProgramFolder());
  WindowHost windows(app.forms(), platform);
  const FirstDrawing drawing([&app] {
    if (app.port().PortOpen()) app.port().SetPortOpen(false);
  });
  RunProgram(app, platform.runtime);
  return 1;
}

// The smallest window with the program's font and a line of text in it.
int StartWindowChild() {
  const FirstDrawing drawing;
  qApp->setFont(FontFor("", 9));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("VIRDAL 設定")));
  window.show();
  QApplication::exec();
  return 1;
}

struct Started {
  double ms;
  double megabytes;
};

Started RunChild(const char* name) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const double started_ms = MonotonicMs();
  child.start(QCoreApplication::applicationFilePath(), {"--child", name});
  if (!child.waitForFinished(kChildLimitMs)) throw std::runtime_error(std::string(name) + " did not finish");
  std::istringstream line(child.readAllStandardOutput().toStdString());
  std::string word;
  double drawn_ms = 0, megabytes = 0;
  if (!(line >> word >> drawn_ms >> megabytes) || word != "DRAWN")
    throw std::runtime_error(std::string(name) + " drew no window");
  return {drawn_ms - started_ms, megabytes};
}

std::vector<Figure> MeasureStartup() {
  const Started window = RunChild(kWindowChild);
  const Started program = RunChild(kProgramChild);
  return {{"program drawn", "ms", program.ms},        {"minimal drawn", "ms", window.ms},
          {"start / minimal", "", program.ms / window.ms}, {"program memory", "MB", program.megabytes},
          {"minimal memory", "MB", window.megabytes},     {"memory / minimal", "", program.megabytes / window.megabytes}};
}

}  // namespace

std::vector<Scenario> StartupScenarios() {
  return {{"start-up",
           "the program from its start to its first drawn window, beside a minimal Qt window with the same font",
           MeasureStartup}};
}

bool IsStartupChild(const std::string& name) { return name == kProgramChild || name == kWindowChild; }

int RunStartupChild(const std::string& name) { return name == kProgramChild ? StartProgramChild() : StartWindowChild(); }

}  // namespace virdal::bench
