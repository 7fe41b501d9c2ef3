#pragma once

#include <string>

namespace virdal {

// Box styles and answers as the program uses them (buttons plus icon, as one code).
namespace MsgStyle {
constexpr int kOk = 0;                  // OK, no icon: completion notices
constexpr int kOkCancel = 1;            // start confirmations
constexpr int kYesNo = 4;               // questions
constexpr int kExclamation = 48;        // OK with exclamation: errors and warnings
constexpr int kYesNoCancelQuestion = 35;  // the save prompt
constexpr int kYesNoExclamationNoDefault = 308;
}  // namespace MsgStyle

namespace MsgAnswer {
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace MsgAnswer

// Shows a modal message box and returns the button the user pressed.
// Multi-line prompts join their lines with LF then CR; a host shows that pair as one line break.
class MessageBoxHost {
 public:
  virtual ~MessageBoxHost() = default;
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
};

}  // namespace virdal
