#include "bench/desktop_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

namespace virdal::bench {

namespace {

constexpr int kLookMs = 5;
// A dialog whose folder lists nothing is done after this long.
constexpr int kListingMs = 3000;

}  // namespace

DesktopUser::DesktopUser() {
  qApp->installEventFilter(this);
  connect(&look_, &QTimer::timeout, this, [this] { Look(); });
  look_.start(kLookMs);
}

void DesktopUser::Expect(const std::string& name) {
  expected_ = name;
  done_ = false;
  drawings_when_listed_.reset();
  shown_.invalidate();
}

void DesktopUser::CheckDone() const {
  if (!done_) throw std::runtime_error("no file dialog was shown");
}

std::vector<std::string> DesktopUser::TakeBoxes() { return std::exchange(boxes_, {}); }

bool DesktopUser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType() &&
      qobject_cast<QFileDialog*>(static_cast<QWidget*>(watched)->window()))
    ++drawings_;
  return false;
}

// Runs from a timer of its own: a timer does not fire again while its handler runs, so the box a
// choice brings up (the question before replacing a file) is answered by the next look.
void DesktopUser::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    Answer(*box);
    return;
  }
  auto* chooser = qobject_cast<QFileDialog*>(modal);
  if (!chooser || !chooser->isVisible() || !expected_ || !DrawnWithItsFolder(*chooser)) return;
  const std::string name = *std::exchange(expected_, std::nullopt);
  QTimer::singleShot(0, chooser, [this, chooser, name] { Act(*chooser, name); });
}

bool DesktopUser::DrawnWithItsFolder(QFileDialog& chooser) {
  if (!shown_.isValid()) shown_.start();
  if (!drawings_when_listed_) {
    const auto* model = chooser.findChild<QFileSystemModel*>();
    const bool listed = model && model->rowCount(model->index(model->rootPath())) > 0;
    if (!listed && !shown_.hasExpired(kListingMs)) return false;
    drawings_when_listed_ = drawings_;
  }
  return drawings_ > *drawings_when_listed_ || shown_.hasExpired(kListingMs);
}

void DesktopUser::Answer(QMessageBox& box) {
  boxes_.push_back(box.text().toStdString());
  QAbstractButton* no = box.button(QMessageBox::No);
  const bool save_first = no && box.button(QMessageBox::Yes) && box.button(QMessageBox::Cancel);
  QAbstractButton* answer = save_first ? no : box.button(QMessageBox::Yes);
  if (!answer) answer = box.button(QMessageBox::Ok);
  if (!answer && !box.buttons().isEmpty()) answer = box.buttons().front();
  if (answer) answer->click();
}

void DesktopUser::Act(QFileDialog& chooser, const std::string& name) {
  done_ = true;
  if (name.empty()) {
    auto* buttons = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    if (cancel) cancel->click();
    else chooser.reject();
    return;
  }
  // Typed into the name box, which has the focus: the dialog would not take a selected name then.
  auto* box = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!box) throw std::runtime_error("the file dialog has no name box");
  box->setText(QString::fromStdString(name));
  static_cast<QDialog&>(chooser).accept();
}

}  // namespace virdal::bench
