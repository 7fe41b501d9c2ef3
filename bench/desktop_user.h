#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QMessageBox;

namespace virdal::bench {

// The user of the real program's Qt windows in a benchmark's child process. Answers each message
// box as a user who wants the operation (No to saving first, Yes to questions, OK otherwise) and
// does with each file dialog what it was told, once the dialog has been drawn with its folder
// listed, as a user sees it before choosing.
class DesktopUser : public QObject {
 public:
  DesktopUser();

  // The next file dialog: the file of that name in the folder it shows is chosen, or, for an empty
  // name, the dialog is cancelled.
  void Expect(const std::string& name);
  // Throws unless the expected dialog was shown and done.
  void CheckDone() const;
  // The texts of the boxes answered since the last call.
  std::vector<std::string> TakeBoxes();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Look();
  bool DrawnWithItsFolder(QFileDialog& chooser);
  void Answer(QMessageBox& box);
  void Act(QFileDialog& chooser, const std::string& name);

  QTimer look_;
  std::optional<std::string> expected_;
  bool done_ = false;
  // Drawings of file dialogs, and how many there had been once the shown dialog listed its folder.
  long drawings_ = 0;
  std::optional<long> drawings_when_listed_;
  QElapsedTimer shown_;
  std::vector<std::string> boxes_;
};

}  // namespace virdal::bench
