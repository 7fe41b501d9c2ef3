/*
 * Forwards to the outer namespace's StartProgram; unqualified, the call would recurse.
 */
#include "gui/start/start_program.h"

#include "shell/screen_registry.h"

namespace virdal::gui {

void StartProgram(Application& app) { virdal::StartProgram(app); }

}  // namespace virdal::gui
