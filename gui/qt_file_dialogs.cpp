#include "gui/qt_file_dialogs.h"

#include <QFileDialog>
#include <filesystem>

namespace virdal {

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
  QFileDialog chooser(PrepareOwner ? PrepareOwner() : nullptr);
  chooser.setWindowTitle(QString::fromStdString(dialog.DialogTitle));
  chooser.setAcceptMode(kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // No flag the program uses asks for an existing file: the open dialog takes a typed name of a
  // missing file too, and the command that opens it reports it as not found.
  chooser.setFileMode(QFileDialog::AnyFile);
  // The descriptions already show their patterns.
  chooser.setOption(QFileDialog::HideNameFilterDetails);
  if (kind == Kind::Save && !(dialog.Flags & CommonDialog::kOverwritePrompt))
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = NameFilters(dialog.Filter);
  if (!filters.isEmpty()) {
    chooser.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
      chooser.selectNameFilter(filters[dialog.FilterIndex - 1]);
  }
  if (!dialog.InitDir.empty()) chooser.setDirectory(QString::fromStdString(dialog.InitDir));
  if (!dialog.FileName.empty())
    chooser.selectFile(QString::fromStdString(std::filesystem::path(dialog.FileName).filename().string()));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return DialogOutcome::Cancelled;
  path = chooser.selectedFiles().front().toStdString();
  return DialogOutcome::Chosen;
}

}  // namespace virdal
