#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace virdal {

// Raised when the program shows a box or dialog that the test did not script.
class UnexpectedDialog : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct ShownBox {
  std::string prompt;
  int style = 0;
  std::string title;
  bool operator==(const ShownBox&) const = default;
};

// Message boxes answered from a script, with a log of every box shown.
class ScriptedMessageBoxes : public MessageBoxHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;

  // The next box is answered with this code.
  void Answer(int answer);
  // The next box is answered by a function, which may also look at the program at that moment.
  void AnswerWith(std::function<int(const ShownBox&)> answer);
  // Boxes with only an OK button are answered OK when nothing is scripted.
  void AcceptOkBoxes(bool accept) { accept_ok_ = accept; }

  const std::vector<ShownBox>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool AllAnswersUsed() const { return answers_.empty(); }

 private:
  std::deque<std::function<int(const ShownBox&)>> answers_;
  std::vector<ShownBox> log_;
  bool accept_ok_ = false;
};

// The prompt of the box a message routine of the catalogue shows.
template <class Routine>
std::string PromptOf(Routine routine) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  routine(boxes);
  return boxes.Log().front().prompt;
}

struct ShownFileDialog {
  FileDialogHost::Kind kind;
  std::string init_dir;
  std::string filter;
  int filter_index = 1;
  int flags = 0;
  bool cancel_error = false;
  std::string file_name;
};

// File dialogs answered from a script, with a log of every dialog shown and its properties then.
class ScriptedFileDialogs : public FileDialogHost {
 public:
  DialogOutcome Choose(Kind kind, const CommonDialog& dialog, std::string& path) override;

  // The next dialog takes `path`; a name without a folder is taken in the folder the dialog shows.
  void Choose(const std::string& path);
  void Cancel();
  void Fail();

  const std::vector<ShownFileDialog>& Log() const { return log_; }
  bool AllAnswersUsed() const { return answers_.empty(); }

 private:
  struct Answer {
    DialogOutcome outcome;
    std::string path;
  };
  std::deque<Answer> answers_;
  std::vector<ShownFileDialog> log_;
};

}  // namespace virdal
