#pragma once

class QApplication;

namespace virdal {

class Application;
class QtRuntime;

// Sets the look every window starts from: the screens' Japanese font, and Qt's own texts in
// Japanese.
void PrepareLook(QApplication& qt);

// Starts the program and runs it until it ends: its last form unloads, or it ends itself. Closes
// the port on the way out. The exit status: 0, or 1 after an error that reached the top.
int RunProgram(Application& app, QtRuntime& runtime);

}  // namespace virdal
