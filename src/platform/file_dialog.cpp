/*
 * Runs the host's chooser on a local path, so whatever it writes there reaches FileName only when
 * Chosen.
 */
#include "platform/file_dialog.h"

#include <filesystem>

namespace virdal {

DialogOutcome CommonDialog::Show(FileDialogHost::Kind kind) {
  std::string path;
  const DialogOutcome outcome = host_.Choose(kind, *this, path);
  if (outcome == DialogOutcome::Chosen) {
    FileName = path;
    FileTitle = std::filesystem::path(path).filename().string();
  }
  return outcome;
}

}  // namespace virdal
