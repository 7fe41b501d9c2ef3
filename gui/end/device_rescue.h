#pragma once

#include <string>

#include "common/protocol/mode_writer.h"
#include "common/texts/end_texts.h"

namespace virdal {

class Application;
class ConfigScreen;

// The screen whose device the program talks to: the active screen (an operation keeps its screen
// active), else the one shown; nullptr when no screen is loaded.
ConfigScreen* ScreenInUse(Application& app);

// The model a screen shows, as the model list names it (its definition file before a list row; the
// screen's own definition on the screen that has one for all its models).
std::string ModelName(const ConfigScreen& screen);

// What the user is told of a monitor-mode write of an end (`model`'s device, which may be left in
// `left`): the state the device may still be in, and why; "" when it was written.
std::string ModeWriteFailureText(ModeWrite outcome, const std::string& model, LeftState left);

// The least the program does for its device when the process is ended under it (the window
// system's library ends it at once when it finds its display gone, from whatever wait the program
// is in, so the operation running can neither go on nor unwind): the device put back in monitor
// mode when an operation may have left it otherwise (programming mode, a held output, a loop's mode),
// its port opened again where it was closed (where it cannot be, the state the device may still be
// in is said on the error output), a DOWNLOAD cut short (one that had come to its completion message
// is not) and unsaved changes said on the error output, with the reason they were not asked about,
// the port closed. Runs on the program's runtime, which must no longer wait through Qt's dispatch.
// False when no screen was loaded: the device was not seen to.
bool RescueDevice(Application& app, UnaskedBecause unasked, bool download_completed);

}  // namespace virdal
