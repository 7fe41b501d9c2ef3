#pragma once

#include <QString>

class QEvent;
class QWidget;

namespace virdal {

// What an input method is composing in a box (its preedit) when the keyboard leaves the box goes
// into that box, once. Input methods differ at that moment: fcitx5 commits the composition into
// the box as the focus moves; ibus with Qt 6.4 does too, then commits it a second time a moment
// later, into whatever has the keyboard by then (another box, the same box moved over another
// cell, a grid); one that commits nothing leaves it to the box. The box commits a composition left
// open itself, and a repeat of the commit that arrives before the user composes or types anything
// else is dropped, so that moving the keyboard never changes another box's value.
class CompositionHandOver {
 public:
  explicit CompositionHandOver(QWidget& editor) : editor_(editor) {}

  // Sees the editor's events before the editor does; swallows none.
  void Watch(const QEvent& event);

 private:
  // The keyboard leaves the editor.
  void HandOver();

  QWidget& editor_;
  // The composition the editor shows, not committed yet.
  QString open_;
  // The text of the commit that ended the last composition, while nothing was typed since.
  QString ended_;
};

}  // namespace virdal
