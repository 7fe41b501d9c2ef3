#pragma once

namespace virdal {
class Application;
}

namespace virdal::gui {

// Where the front end hands over to the program: creates, loads and shows its startup screen.
void StartProgram(Application& app);

}  // namespace virdal::gui
