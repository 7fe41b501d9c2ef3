#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "support/front_end.h"
#include "support/pseudo_terminal.h"

class QMessageBox;

namespace virdal::test_support {

// COM1 is a pseudo-terminal that nobody answers on, so no real serial device is touched.
struct QuietPort {
  PseudoTerminal device;
  ScopedEnv com1{"VIRDAL_COM1", device.path()};
};

// What a user met while saving over a file in the running program.
struct SaveOverAFile {
  int status = -1;
  // The texts and button captions of the question whether to replace the file.
  QStringList asked, buttons;
  // The program said that it saved the file.
  bool saved = false;
};

// A file "held.cfg" holding "old" in the folder, for a save to replace; "" when it cannot be made.
QString OldFileIn(const QTemporaryDir& folder);

// Runs the program while a user chooses a model, SAVEs it over `existing`, answers Yes to the
// question whether to replace it and then EXITs. `look` sees the question before the answer.
SaveOverAFile SaveOverAnExistingFile(FrontEnd& program, const QString& existing,
                                     const std::function<void(QMessageBox&)>& look = nullptr);

}  // namespace virdal::test_support
