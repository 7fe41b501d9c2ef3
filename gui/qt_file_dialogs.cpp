#include "gui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "gui/folder_stand_in.h"
#include "gui/japanese_texts.h"
#include "gui/qt_message_boxes.h"
#include "gui/qt_paths.h"
#include "platform/message_box.h"

namespace virdal {

namespace {

// Qt's file dialog, which asks before it replaces an existing file with a message box of the
// program's own, in Japanese; No keeps the dialog open for another name.
class FileChooser : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  bool ask_before_replacing = false;

 protected:
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (ask_before_replacing && !chosen.isEmpty()) {
      const QFileInfo file(chosen.front());
      if (file.isFile() && ShowMessageBox(this, OverwriteQuestion(file.fileName()), MsgStyle::kYesNoExclamationNoDefault,
                                          windowTitle().toStdString()) != MsgAnswer::kYes)
        return;
    }
    QFileDialog::accept();
  }
};

}  // namespace

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

DialogOutcome QtFileDialogs::Choose(Kind kind, const CommonDialog& dialog, std::string& path) {
  FileChooser chooser(PrepareOwner ? PrepareOwner() : nullptr);
  // The dialog asks its questions through the overrides above, which a dialog of the desktop's own
  // would bypass.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  // Without a title of the program's, the dialog keeps the platform's own for opening or saving.
  if (!dialog.DialogTitle.empty()) chooser.setWindowTitle(QString::fromStdString(dialog.DialogTitle));
  chooser.setAcceptMode(kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // No flag the program uses asks for an existing file: the open dialog takes a typed name of a
  // missing file too, and the command that opens it reports it as not found.
  chooser.setFileMode(QFileDialog::AnyFile);
  // The descriptions already show their patterns.
  chooser.setOption(QFileDialog::HideNameFilterDetails);
  chooser.setOption(QFileDialog::DontConfirmOverwrite);
  chooser.ask_before_replacing = kind == Kind::Save && (dialog.Flags & CommonDialog::kOverwritePrompt);
  const QStringList filters = NameFilters(dialog.Filter);
  if (!filters.isEmpty()) {
    chooser.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
      chooser.selectNameFilter(filters[dialog.FilterIndex - 1]);
  }
  const FolderStandIn folder(dialog.InitDir);
  if (!dialog.InitDir.empty()) chooser.setDirectory(folder.QtFolder());
  if (!dialog.FileName.empty()) chooser.selectFile(QtPath(std::filesystem::path(dialog.FileName).filename().string()));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return DialogOutcome::Cancelled;
  path = folder.PathOf(chooser.selectedFiles().front());
  return DialogOutcome::Chosen;
}

}  // namespace virdal
