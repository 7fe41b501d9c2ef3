// A Qt plugin that a test loads into the real program (QT_QPA_GENERIC_PLUGINS=virdaluserprobe): it
// plays the user by the steps the test writes to the program's standard input, one a line, and
// reports on standard output what a user sees: each message box's text ("box: ..."), each file
// dialog ("dialog: " and its title), the cannot-end notice ("notice: ...") and each step once its
// handler has returned ("done: ...").
//
// Steps, one after another, each taken once it can be (its widget shown and enabled) and the step
// before has returned (an answer and a wish: at once); widgets are found by their control's name
// ("Text(19)"):
//   choose <entry>      the model list's entry of that text
//   tab <caption>       the tab of that caption
//   type <name> <text>  typed into the text box, over what it holds
//   press <name>        the button pressed
//   answer <button>     the message box answered: OK, Yes, No or Cancel
//   save <path>         typed into the name box of the file dialog standing, over what it holds,
//                       once the dialog has the keyboard, and the dialog accepted: a name without a
//                       folder is taken in the folder the dialog shows
//   want on|off         from now on every box but the save prompt is answered as by a user who
//                       wants each operation (Yes, OK), or none is
//   close               the program's window shown closed, as its close box closes it
//   exit <status>       the process ended from inside the event loop, as Qt ends it on a lost display,
//                       at once when read

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace virdal::user_probe {

void Report(const QString& line) {
  std::fputs((line + '\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

template <class W>
W* Shown(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible())
      for (W* widget : window->findChildren<W*>(name))
        if (widget->isVisible() && widget->isEnabled()) return widget;
  return nullptr;
}

QMessageBox* ShownBox() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) return box;
  return nullptr;
}

QFileDialog* ShownFileDialog() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// Whether the dialog's window is the active one, so that what is typed goes where a user's keys
// go; a window that is not yet is activated, as a user's click on it would.
bool HasKeyboard(QFileDialog* dialog) {
  if (QApplication::activeWindow() == dialog) return true;
  dialog->activateWindow();
  return false;
}

// The program's own window shown: no box, dialog or menu.
QWidget* ShownWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() == Qt::Window && !qobject_cast<QDialog*>(window)) return window;
  return nullptr;
}

QMessageBox::StandardButton ButtonNamed(const QString& name) {
  if (name == "Yes") return QMessageBox::Yes;
  if (name == "No") return QMessageBox::No;
  if (name == "Cancel") return QMessageBox::Cancel;
  return QMessageBox::Ok;
}

class UserProbe : public QObject {
 public:
  UserProbe() {
    connect(&input_, &QSocketNotifier::activated, this, [this] { ReadSteps(); });
    connect(&tick_, &QTimer::timeout, this, [this] { Look(); });
    tick_.start(50);
  }

 private:
  void ReadSteps() {
    char chunk[512];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
      input_.setEnabled(false);
      return;
    }
    pending_text_ += QString::fromUtf8(chunk, static_cast<int>(got));
    for (qsizetype end; (end = pending_text_.indexOf('\n')) >= 0;) {
      const QString step = pending_text_.left(end);
      pending_text_.remove(0, end + 1);
      if (Word(step, 0) == "exit") std::exit(Word(step, 1).toInt());
      steps_.push_back(step);
    }
  }

  // Runs inside the program's waits, and again inside the boxes a step opens.
  void Look() {
    ReportWhatShows();
    if (wanting_) AnswerAsWanted();
    if (steps_.empty()) return;
    const QString step = steps_.front();
    // A box or dialog is answered, and the wish changed, while the step that showed it still runs.
    const bool at_once = Word(step, 0) == "answer" || Word(step, 0) == "save" || Word(step, 0) == "want";
    if ((taking_ && !at_once) || !Ready(step)) return;
    steps_.pop_front();
    if (at_once) {
      Take(step);
      Report("done: " + step);
      return;
    }
    taking_ = true;
    // A timer does not fire again while its own handler runs: a step that opens a box runs from a
    // timer of its own, so that the look goes on meanwhile.
    QTimer::singleShot(0, this, [this, step] {
      Take(step);
      taking_ = false;
      Report("done: " + step);
    });
  }

  void ReportWhatShows() {
    QMessageBox* box = ShownBox();
    if (box && !reported_boxes_.contains(box)) {
      reported_boxes_.removeAll(nullptr);
      reported_boxes_.append(box);
      Report("box: " + box->text());
    }
    if (QFileDialog* dialog = ShownFileDialog(); dialog && !reported_dialogs_.contains(dialog)) {
      reported_dialogs_.removeAll(nullptr);
      reported_dialogs_.append(dialog);
      Report("dialog: " + dialog->windowTitle());
    }
    if (auto* notice = Shown<QLabel>("lblMsg_CannotEnd"); notice && !notice_reported_ && !notice->text().isEmpty()) {
      notice_reported_ = true;
      Report("notice: " + notice->text());
    }
  }

  static void AnswerAsWanted() {
    QMessageBox* box = ShownBox();
    if (!box || (box->button(QMessageBox::Cancel) && box->button(QMessageBox::No))) return;
    for (QMessageBox::StandardButton wanted : {QMessageBox::Yes, QMessageBox::Ok})
      if (QAbstractButton* button = box->button(wanted)) {
        button->click();
        return;
      }
  }

  static QString Word(const QString& step, int at) { return step.section(' ', at, at); }
  static QString Rest(const QString& step, int from) { return step.section(' ', from); }

  static QListWidget* ModelList(const QString& entry) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible())
        for (QListWidget* list : window->findChildren<QListWidget*>())
          if (list->isVisible() && !list->findItems(entry, Qt::MatchExactly).isEmpty()) return list;
    return nullptr;
  }

  static QTabWidget* TabsWith(const QString& caption, int& index) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible())
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
          for (index = 0; index < tabs->count(); ++index)
            if (tabs->isVisible() && tabs->isTabEnabled(index) && tabs->tabText(index) == caption) return tabs;
    return nullptr;
  }

  static bool Ready(const QString& step) {
    const QString verb = Word(step, 0);
    int index = 0;
    if (verb == "choose") return ModelList(Rest(step, 1)) && !ShownBox();
    if (verb == "tab") return TabsWith(Rest(step, 1), index) && !ShownBox();
    if (verb == "type") return Shown<QLineEdit>(Word(step, 1)) && !ShownBox();
    if (verb == "press") return Shown<QAbstractButton>(Word(step, 1)) && !ShownBox();
    if (verb == "answer") return ShownBox() && ShownBox()->button(ButtonNamed(Word(step, 1)));
    if (verb == "save") return ShownFileDialog() && !ShownBox() && HasKeyboard(ShownFileDialog());
    if (verb == "close") return ShownWindow() && !ShownBox();
    return true;
  }

  void Take(const QString& step) {
    const QString verb = Word(step, 0);
    if (verb == "want") {
      wanting_ = Word(step, 1) == "on";
    } else if (verb == "choose") {
      QListWidget* list = ModelList(Rest(step, 1));
      list->setCurrentItem(list->findItems(Rest(step, 1), Qt::MatchExactly).front());
    } else if (verb == "tab") {
      int index = 0;
      TabsWith(Rest(step, 1), index)->setCurrentIndex(index);
    } else if (verb == "type") {
      QLineEdit* box = Shown<QLineEdit>(Word(step, 1));
      box->selectAll();
      QTest::keyClicks(box, Rest(step, 2));
    } else if (verb == "press") {
      Shown<QAbstractButton>(Word(step, 1))->click();
    } else if (verb == "close") {
      ShownWindow()->close();
    } else if (verb == "answer") {
      ShownBox()->button(ButtonNamed(Word(step, 1)))->click();
    } else if (verb == "save") {
      QFileDialog* dialog = ShownFileDialog();
      QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setFocus(Qt::OtherFocusReason);
      name->selectAll();
      QTest::keyClicks(name, Rest(step, 1));
      // Accepted in a turn of its own, so that a question the dialog asks (whether to replace a
      // file) is seen and answered as any box is.
      QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
    }
  }

  QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
  QTimer tick_;
  QString pending_text_;
  std::deque<QString> steps_;
  QList<QPointer<QMessageBox>> reported_boxes_;
  QList<QPointer<QFileDialog>> reported_dialogs_;
  bool notice_reported_ = false;
  bool wanting_ = false;
  bool taking_ = false;
};

class UserProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "user_probe.json")

 public:
  QObject* create(const QString&, const QString&) override { return new UserProbe; }
};

}  // namespace virdal::user_probe

#include "user_probe.moc"
