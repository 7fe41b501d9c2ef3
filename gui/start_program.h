#pragma once

namespace virdal {
class Application;
}

namespace virdal::gui {

// Creates, loads and shows the program's first screen.
void StartProgram(Application& app);

}  // namespace virdal::gui
