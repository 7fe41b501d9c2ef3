#pragma once

#include <string>

namespace virdal {

enum class DialogOutcome { Chosen, Cancelled, Failed };

// Shows the platform's file chooser for a dialog's properties; on Chosen, `path` holds the full
// path of the chosen file.
class FileDialogHost {
 public:
  virtual ~FileDialogHost() = default;
  enum class Kind { Open, Save };
  virtual DialogOutcome Choose(Kind kind, const class CommonDialog& dialog, std::string& path) = 0;
};

// The property bag of a common file dialog. Properties persist between uses, so a dialog shared by
// several screens carries the last folder, filter and file name from one use to the next.
class CommonDialog {
 public:
  // Flags the program uses.
  static constexpr int kOverwritePrompt = 2;
  static constexpr int kHideReadOnly = 4;

  explicit CommonDialog(FileDialogHost& host) : host_(host) {}

  std::string InitDir;
  std::string Filter;       // "description|pattern|description|pattern"
  int FilterIndex = 1;      // 1-based
  int Flags = 0;
  bool CancelError = false;
  std::string FileName;     // full path of the chosen file
  std::string FileTitle;    // file name without its folder
  std::string DialogTitle;

  // On Chosen, FileName and FileTitle hold the choice; otherwise they keep their values.
  DialogOutcome ShowOpen() { return Show(FileDialogHost::Kind::Open); }
  DialogOutcome ShowSave() { return Show(FileDialogHost::Kind::Save); }

 private:
  DialogOutcome Show(FileDialogHost::Kind kind);
  FileDialogHost& host_;
};

}  // namespace virdal
