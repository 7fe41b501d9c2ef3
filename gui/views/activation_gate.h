#pragma once

class QWidget;

namespace virdal {

// Tells the user's bringing a program window to the front from the activations Qt and the window
// manager make of their own: a window that appears or that another one leaves at the front may be
// activated too. Until the window that the program brought to the front has got there, the
// activation of any other window is one of those, not a choice of the user's.
class ActivationGate {
 public:
  void Await(const QWidget* window) { awaited_ = window; }
  // The window went away before it came to the front.
  void Forget(const QWidget* window) {
    if (awaited_ == window) awaited_ = nullptr;
  }
  // Whether the activation of a window is the user's.
  bool ByUser(const QWidget* window) {
    if (awaited_ && awaited_ != window) return false;
    awaited_ = nullptr;
    return true;
  }

 private:
  const QWidget* awaited_ = nullptr;
};

}  // namespace virdal
