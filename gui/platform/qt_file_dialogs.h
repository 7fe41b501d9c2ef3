#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/file_dialog.h"

class QWidget;

namespace virdal {

// The common file dialog as Qt's file dialog, from the dialog's properties, opened wholly on the
// desktop.
class QtFileDialogs : public FileDialogHost {
 public:
  DialogOutcome Choose(Kind kind, const CommonDialog& dialog, std::string& path) override;

  // Brings the windows up to date and gives the window the dialog belongs to.
  std::function<QWidget*()> PrepareOwner;
  // Asked once the windows are up to date: true where nobody can answer the dialog (the display
  // has gone); the dialog then counts as cancelled without being shown.
  std::function<bool()> NobodyToAsk;
};

// "description|pattern;pattern|..." as Qt name filters ("description (pattern pattern)"). "*.*"
// means every file, as it does on the platform the filters were written for.
QStringList NameFilters(const std::string& filter);

}  // namespace virdal
