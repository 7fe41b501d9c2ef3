/*
 * Answers message boxes and file dialogs from queues that a test fills beforehand. A shown box or
 * dialog is logged first and then takes the oldest answer, so the log also holds the one that ends
 * in UnexpectedDialog.
 */
#include "platform/headless/scripted_dialogs.h"

#include <filesystem>
#include <system_error>

namespace virdal {

namespace {

// A name without a folder is what a user types into a dialog's name box: the dialog takes it in the
// folder it shows, which is its initial folder, or the current folder when it has none.
std::string InShownFolder(const CommonDialog& dialog, const std::string& chosen) {
  const std::filesystem::path path(chosen);
  if (chosen.empty() || path.is_absolute()) return chosen;
  // With InitDir "/data", a chosen "a.csv" becomes "/data/a.csv".
  if (!dialog.InitDir.empty()) return (std::filesystem::path(dialog.InitDir) / path).string();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? chosen : absolute.string();
}

}  // namespace

int ScriptedMessageBoxes::MsgBox(const std::string& prompt, int style, const std::string& title) {
  const ShownBox box{prompt, style, title};
  log_.push_back(box);
  if (answers_.empty()) {
    // The low three bits select the buttons: 48 & 7 is 0, so an exclamation box counts as OK-only,
    // while 308 & 7 is 4 and does not.
    const bool ok_only = (style & 0x7) == 0;
    if (accept_ok_ && ok_only) return MsgAnswer::kOk;
    throw UnexpectedDialog("unexpected message box (style " + std::to_string(style) + ", title \"" + title +
                           "\"): " + prompt);
  }
  // Leaves the queue before it runs, so an answer function that brings up another box uses the
  // next answer and not itself again.
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer(box);
}

void ScriptedMessageBoxes::Answer(int answer) {
  answers_.push_back([answer](const ShownBox&) { return answer; });
}

void ScriptedMessageBoxes::AnswerWith(std::function<int(const ShownBox&)> answer) {
  answers_.push_back(std::move(answer));
}

DialogOutcome ScriptedFileDialogs::Choose(Kind kind, const CommonDialog& dialog, std::string& path) {
  log_.push_back({kind, dialog.InitDir, dialog.Filter, dialog.FilterIndex, dialog.Flags, dialog.CancelError,
                  dialog.FileName});
  if (answers_.empty())
    throw UnexpectedDialog(std::string("unexpected file dialog (") + (kind == Kind::Open ? "open" : "save") +
                           ", folder \"" + dialog.InitDir + "\")");
  const Answer answer = answers_.front();
  answers_.pop_front();
  // Cancelled and failed answers carry an empty path, so the caller's string is cleared then too.
  path = InShownFolder(dialog, answer.path);
  return answer.outcome;
}

void ScriptedFileDialogs::Choose(const std::string& path) { answers_.push_back({DialogOutcome::Chosen, path}); }

void ScriptedFileDialogs::Cancel() { answers_.push_back({DialogOutcome::Cancelled, ""}); }

void ScriptedFileDialogs::Fail() { answers_.push_back({DialogOutcome::Failed, ""}); }

}  // namespace virdal
