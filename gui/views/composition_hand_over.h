#pragma once

#include <QString>

class QEvent;
class QWidget;

namespace virdal {

// What an input method is composing in a box (its preedit) when the keyboard leaves the box goes
// into that box, once. Qt asks the input method to commit the composition when the focus moves and
// when a click in the box moves its cursor. fcitx5 then commits it once; ibus with Qt 6.4 commits
// it, then a second time a moment later, into whatever has the keyboard by then (another box, the
// same box moved over another cell, a grid); an input method that commits nothing leaves it to the
// box, which commits it as the keyboard leaves. After a commit that ends a composition, a commit of
// the same text that arrives before the user composes or types anything else is such a repeat, and
// is dropped, so that it cannot change another box's value or double the text.
class CompositionHandOver {
 public:
  explicit CompositionHandOver(QWidget& editor) : editor_(editor) {}

  // Sees the editor's events before the editor does; swallows none.
  void Watch(const QEvent& event);

 private:
  QWidget& editor_;
  // The composition the editor shows, not committed yet.
  QString open_;
};

}  // namespace virdal
