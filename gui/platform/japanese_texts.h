#pragma once

#include <QMessageBox>
#include <QString>
#include <string>

class QCoreApplication;

namespace virdal {

// Loads Qt's Japanese translation of its own texts (standard buttons, file dialogs), as every
// screen of the program speaks Japanese. False when the platform has none installed.
bool InstallJapaneseTexts(QCoreApplication& qt);

// The save dialog's question before it replaces an existing file (its name given).
std::string OverwriteQuestion(const QString& file_name);

// A message box button's text: Qt's translation where it has one, the program's own otherwise.
QString StandardButtonText(QMessageBox::StandardButton button);

}  // namespace virdal
