#pragma once

#include <string>

namespace virdal {

// Texts of the catalogue that the program prints on its error output when it ends without a user
// to read its boxes: the window system is gone, or the system asked it to end. Each line begins
// with the program's name, as the start's lines do.

// The window system has gone: the program ends once its device is back in monitor mode.
std::string DisplayLostText();

// A DOWNLOAD to `model` was cut before its end: part of the settings are in the device.
std::string DownloadCutText(const std::string& model);

// The state a device may still be in when it could not be put back in monitor mode.
enum class LeftState {
  // In programming mode (an operation was cut short).
  kProgrammingMode,
  // Its output held at the value the output simulation sent, in programming mode.
  kOutputHeld,
};

// The device of `model` may be left out of monitor mode: the mode write found no answer. A held
// output is named.
std::string MonitorModeNotRestoredText(const std::string& model, LeftState state = LeftState::kProgrammingMode);

// The port of `model`'s device could not be opened to put it back in monitor mode: it may still
// be in that state.
std::string DeviceNotReachedText(const std::string& model, LeftState state);

// The program ended without putting the device of `model` back in monitor mode (killed, crashed,
// ended by a library), and the guard that outlives it has done so; a held output is named released.
std::string PutBackAfterUnexpectedEndText(const std::string& model, LeftState state);

// Why the program did not ask its user whether to save.
enum class UnaskedBecause {
  // The window system has gone.
  kNoDisplay,
  // The session ends, and its session manager let no program ask.
  kSessionEnd,
  // The end was asked for again while the save prompt stood or was to come.
  kAskedAgain,
  // The process was ended under the program, its window standing.
  kEndedUnderIt,
};

// The changes to `model`'s configuration were not offered for saving, for that reason, and are
// not saved.
std::string ChangesNotSavedText(const std::string& model, UnaskedBecause reason);

// A message box's text, said on the error output in place of the box nobody will read.
std::string UnreadBoxText(const std::string& title, const std::string& prompt);

}  // namespace virdal
