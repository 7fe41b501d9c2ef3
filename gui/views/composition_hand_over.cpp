#include "gui/views/composition_hand_over.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QWidget>

namespace virdal {

namespace {

// Waits, application-wide, for the repeat of a commit that ended a composition in a box of the
// window: the first input method event that brings text is dropped when it commits that same text
// and composes nothing. Anything else the user does first (a key, a composition of its own) ends
// the wait, so that an input method that commits only once loses nothing typed later; so does the
// window's end. One per window.
class RepeatedCommit : public QObject {
 public:
  static void Expect(QWidget& window, const QString& text) { Of(window).Wait(text); }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      Stop();
      return false;
    }
    if (event->type() != QEvent::InputMethod) return false;
    const auto& input = static_cast<const QInputMethodEvent&>(*event);
    if (input.commitString().isEmpty() && input.preeditString().isEmpty()) return false;
    const bool repeat = input.preeditString().isEmpty() && input.replacementLength() == 0 && input.commitString() == text_;
    Stop();
    return repeat;
  }

 private:
  static constexpr const char* kName = "repeated commit";

  static RepeatedCommit& Of(QWidget& window) {
    if (auto* found = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return static_cast<RepeatedCommit&>(*found);
    return *new RepeatedCommit(window);
  }
  explicit RepeatedCommit(QWidget& window) : QObject(&window) { setObjectName(kName); }

  void Wait(const QString& text) {
    text_ = text;
    qApp->installEventFilter(this);
  }
  void Stop() {
    text_.clear();
    qApp->removeEventFilter(this);
  }

  QString text_;
};

// A focus change within the window; not the window losing the keyboard to another, nor a menu.
bool LeavesTheEditor(const QEvent& event) {
  if (event.type() != QEvent::FocusAboutToChange && event.type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

}  // namespace

void CompositionHandOver::Watch(const QEvent& event) {
  if (event.type() == QEvent::InputMethod) {
    const auto& input = static_cast<const QInputMethodEvent&>(event);
    if (!input.commitString().isEmpty() && !open_.isEmpty()) RepeatedCommit::Expect(*editor_.window(), input.commitString());
    open_ = input.preeditString();
    return;
  }
  // The input method may have committed the composition as the focus began to move; if it has
  // not, the editor commits it.
  if (LeavesTheEditor(event) && !open_.isEmpty()) {
    QInputMethodEvent commit;
    commit.setCommitString(open_);
    QCoreApplication::sendEvent(&editor_, &commit);
  }
}

}  // namespace virdal
