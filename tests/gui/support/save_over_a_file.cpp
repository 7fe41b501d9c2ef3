#include "support/save_over_a_file.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/start/program.h"
#include "support/real_time.h"

namespace virdal::test_support {

namespace save_over_a_file {

QPushButton* ButtonWithText(QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// The user, one step each time the program's windows are looked at.
class SavingUser {
 public:
  SavingUser(const QString& existing, const std::function<void(QMessageBox&)>& look, SaveOverAFile& met)
      : existing_(existing), look_(look), met_(met) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    timer_.start(50);
  }
  void Stop() { timer_.stop(); }

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      if (!named_) Name(*chooser);
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
      Answer(*box);
      return;
    }
    if (modal) return;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && Act(*top)) return;
  }

  // Typed into the name box, as a user does: a chosen file would wait for the folder's listing,
  // which comes late on a busy machine.
  void Name(QFileDialog& chooser) {
    named_ = true;
    auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(existing_);
    // Later, so that this timer can answer the question the dialog asks meanwhile.
    QTimer::singleShot(0, &chooser, [&chooser] { static_cast<QDialog&>(chooser).accept(); });
  }

  void Answer(QMessageBox& box) {
    if (!box.button(QMessageBox::Yes)) {
      met_.saved = true;
      box.button(QMessageBox::Ok)->click();
      return;
    }
    timer_.stop();
    if (look_) look_(box);
    for (const QLabel* label : box.findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) met_.asked << label->text();
    for (const QAbstractButton* button : box.buttons())
      if (button->isVisible()) met_.buttons << button->text();
    box.button(QMessageBox::Yes)->click();
    timer_.start(50);
  }

  // A model first, as a user chooses one, then SAVE, and EXIT once saved.
  bool Act(QWidget& top) {
    if (!model_chosen_) return ChooseModel(top);
    QPushButton* button = ButtonWithText(top, met_.saved ? QStringLiteral("終了") : QStringLiteral("ファイルに保存"));
    if (!button) return false;
    if (met_.saved) timer_.stop();
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    return true;
  }

  bool ChooseModel(QWidget& top) {
    auto* models = top.findChild<QListWidget*>();
    const auto rows = models ? models->findItems(QStringLiteral("G2YT 熱電対入力"), Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (rows.isEmpty()) return false;
    model_chosen_ = true;
    models->scrollToItem(rows.front());
    const QPoint row = models->visualItemRect(rows.front()).center();
    QTimer::singleShot(0, models, [models, row] { QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, row); });
    return true;
  }

  const QString existing_;
  const std::function<void(QMessageBox&)> look_;
  SaveOverAFile& met_;
  QTimer timer_;
  bool model_chosen_ = false, named_ = false;
};

}  // namespace save_over_a_file

QString OldFileIn(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("held.cfg"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3) return {};
  return path;
}

SaveOverAFile SaveOverAnExistingFile(FrontEnd& program, const QString& existing,
                                     const std::function<void(QMessageBox&)>& look) {
  SaveOverAFile met;
  save_over_a_file::SavingUser user(existing, look, met);
  QTimer give_up;
  give_up.setSingleShot(true);
  // A dialog left open runs a loop of its own, which the program's end would not leave: the guard
  // closes what stays open, one box after the other.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  QObject::connect(&give_up, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the save did not end";
    user.Stop();
    closer.start(100);
    program.platform.runtime.RunGuarded([&] { program.platform.runtime.EndProgram(); });
  });
  give_up.start(kHangGuardMs);
  met.status = RunProgram(program.app, program.platform.runtime);
  return met;
}

}  // namespace virdal::test_support
