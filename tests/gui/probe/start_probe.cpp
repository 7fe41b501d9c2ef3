// A Qt plugin that a test loads into the real program (QT_QPA_GENERIC_PLUGINS=virdalstartprobe):
// once the program has started, it prints what the user sees, the first message box's text or else
// the model list's entry count and the texts of the window's boxes, and ends the program.

#include <unistd.h>

#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace virdal::start_probe {

// Reports and ends the program; nothing of it is left to run.
[[noreturn]] void Report(const QString& report) {
  std::fputs(report.toUtf8().constData(), stdout);
  std::fflush(stdout);
  ::_exit(0);
}

// Looks at the top-level windows until one shows a box or a filled model list.
void LookAtWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (auto* box = qobject_cast<QMessageBox*>(window)) Report(QStringLiteral("box: ") + box->text() + '\n');
    for (QListWidget* list : window->findChildren<QListWidget*>()) {
      if (list->count() < 2) continue;
      QString report = QStringLiteral("models: %1\n").arg(list->count());
      for (QLineEdit* line : window->findChildren<QLineEdit*>()) report += QStringLiteral("box: ") + line->text() + '\n';
      Report(report);
    }
  }
}

class StartProbe : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "start_probe.json")

 public:
  QObject* create(const QString&, const QString&) override {
    auto* timer = new QTimer;
    connect(timer, &QTimer::timeout, &LookAtWindows);
    timer->start(50);
    return timer;
  }
};

}  // namespace virdal::start_probe

#include "start_probe.moc"
