#pragma once

#include <string>

namespace virdal {
class Application;
class ConfigScreen;
class Control;
class WindowHost;
}  // namespace virdal

namespace virdal::bench {

// What a user does on the real program in a benchmark's child process.

// Shows the tab page that holds the control.
void ShowTabOf(const Control& control);
// Presses a button of the screen, on the tab page that holds it.
void Click(ConfigScreen& screen, const std::string& button);
// Chooses the model of the family in the startup screen's list; the model's screen then shows.
ConfigScreen& ChooseModel(Application& app, const std::string& family, const std::string& model);
// A user presses a button on a screen that is shown and drawn: the program's first drawing is not
// part of what is measured. The program's own loop brings the windows in line with the screens.
void LetTheScreenSettle(Application& app, WindowHost& windows);

}  // namespace virdal::bench
