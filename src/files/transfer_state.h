#pragma once

namespace virdal {

class ScreenState;

// The busy state of device operations, kept in AppGlobals for every screen, and the end of a write.
//
// A user handler that runs an operation holds one SerialLink::OperationScope from before its first
// BeginTransfer, BeginDownload or exchange to its last step (completion message, DataModified, tab
// rules included). While it runs, a close of the window is refused and recorded (the screens'
// unload); the program ends when that scope closes, never here and never in a wait.
//
// Every routine of the busy state sets both progress bars of the screen to 0.

// Start of an exchange that a close may end once it is over (UPLOAD, monitoring, output simulation,
// count presets): CommBusy on, DownloadRunning off.
void BeginTransfer(ScreenState& screen);

// End of such an exchange, success or failure: both flags off. No device traffic.
void ClearBusyFlags(ScreenState& screen);

// Start of a write to the device (DOWNLOAD, the cold-junction and Modbus writes): both flags on.
void BeginDownload(ScreenState& screen);

// The stop path of a write, and the clean-up after a failed one: the device back to monitor mode,
// late replies of the failed exchanges dropped first, unless the screen's last communication test
// failed (a failure shows the mode writer's message),
// both flags off, the cannot-end notice hidden. A close requested during the write is dropped: the
// program stays open. May run twice for one failed write.
void EndDownload(ScreenState& screen);

// The end of a successful write: as EndDownload, but a close requested during the write stands and
// ends the program when the handler's operation scope closes.
void FinishDownload(ScreenState& screen);

// The screen's progress bar of the transfers at a percentage.
void ShowTransferProgress(ScreenState& screen, double percent);

}  // namespace virdal
