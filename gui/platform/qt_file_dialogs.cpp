#include "gui/platform/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/texts/messages.h"
#include "gui/platform/folder_stand_in.h"
#include "gui/platform/japanese_texts.h"
#include "gui/platform/on_the_desktop.h"
#include "gui/platform/qt_message_boxes.h"
#include "platform/message_box.h"

namespace virdal {

namespace {

bool SamePath(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

// Message boxes over a window of the caller's choice, for the catalogue's routines.
class BoxesOver : public MessageBoxHost {
 public:
  explicit BoxesOver(QWidget* owner) : owner_(owner) {}
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    return ShowMessageBox(owner_, prompt, style, title);
  }

 private:
  QWidget* owner_;
};

void TellFolderNotShown(QWidget* owner, bool for_save, const std::string& folder, const std::error_code& error) {
  BoxesOver boxes(owner);
  MsgFolderNotShown(boxes, for_save, folder, StandInPlace(), error);
}

// Qt's file dialog, which asks before it replaces an existing file with a message box of the
// program's own, in Japanese; No keeps the dialog open for another name. It shows every folder
// through `folders`, a folder Qt cannot list whole through its stand-in (read-only, as it is only
// a view), also when the user goes to one; a folder whose stand-in cannot be made is refused with
// the reason, and the dialog goes back to the folder it showed.
class FileChooser : public QFileDialog {
 public:
  FileChooser(QWidget* owner, FolderStandIns& folders, bool for_save)
      : QFileDialog(owner), folders_(folders), for_save_(for_save) {
    // Qt's own dialog, never the desktop's: its widgets and file model exist from here on.
    setOption(QFileDialog::DontUseNativeDialog);
    if (auto* model = findChild<QFileSystemModel*>())
      connect(model, &QFileSystemModel::rootPathChanged, this, &FileChooser::Entered, Qt::QueuedConnection);
  }
  bool ask_before_replacing = false;

  void ShowFolder(const QString& folder) {
    shown_ = folder;
    setOption(QFileDialog::ReadOnly, folders_.IsStandIn(folder));
    if (!SamePath(directory().path(), folder)) setDirectory(folder);
  }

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

 private:
  void Entered(const QString& folder) {
    if (SamePath(folder, shown_)) return;
    const std::string path = folders_.PathOf(folder);
    std::error_code error;
    const std::optional<QString> shown = folders_.QtFolder(path, error);
    if (!shown) TellFolderNotShown(this, for_save_, path, error);
    ShowFolder(shown ? *shown : shown_);
  }

  FolderStandIns& folders_;
  const bool for_save_;
  QString shown_;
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
  QWidget* owner = PrepareOwner ? PrepareOwner() : nullptr;
  if (NobodyToAsk && NobodyToAsk()) return DialogOutcome::Cancelled;
  // Made before the chooser, so that the stand-ins outlive it.
  FolderStandIns folders;
  std::optional<QString> start;
  if (!dialog.InitDir.empty()) {
    std::error_code error;
    start = folders.QtFolder(dialog.InitDir, error);
    if (!start) {
      TellFolderNotShown(owner, kind == Kind::Save, dialog.InitDir, error);
      return DialogOutcome::Failed;
    }
  }
  // The dialog asks its questions through the overrides above, which a dialog of the desktop's own
  // would bypass.
  FileChooser chooser(owner, folders, kind == Kind::Save);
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
  // At a large scale Qt's dialog is larger than a small screen, and its buttons would stand below it.
  KeepOnTheDesktopWhileAppearing(chooser);
  if (start) chooser.ShowFolder(*start);
  if (!dialog.FileName.empty())
    chooser.selectFile(folders.QtName(dialog.InitDir, std::filesystem::path(dialog.FileName).filename().string()));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return DialogOutcome::Cancelled;
  path = folders.PathOf(chooser.selectedFiles().front());
  return DialogOutcome::Chosen;
}

}  // namespace virdal
