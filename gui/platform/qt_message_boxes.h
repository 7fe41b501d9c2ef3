#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/message_box.h"

class QWidget;

namespace virdal {

// Message boxes as Qt message boxes: the buttons, icon and default button of the style code, and
// the answer code of the button pressed.
class QtMessageBoxes : public MessageBoxHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;

  // Brings the windows up to date and gives the window the box belongs to.
  std::function<QWidget*()> PrepareOwner;
  // Asked before a box is shown: an answer given here is taken without showing the box, for a
  // program that ends without a user to read it.
  std::function<std::optional<int>(const std::string& prompt, int style, const std::string& title)> AnswerUnread;
  // Told the answer of every box shown.
  std::function<void(int style, int answer)> Answered;
};

// Shows one message box over `owner` (a window or a dialog) and gives the answer code.
int ShowMessageBox(QWidget* owner, const std::string& prompt, int style, const std::string& title);

}  // namespace virdal
