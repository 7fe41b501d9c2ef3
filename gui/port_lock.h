#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace virdal {

// Who holds a serial device, as its lock file tells. Qt SerialPort locks a device with the file
// "LCK..<port name>" in the first of its lock folders that it may read and that holds the file or
// lets it be written; it removes a lock whose holder no longer runs when it may. Other serial
// programs write the same file in the UUCP form.

// The lock folders Qt SerialPort looks in, in its order.
std::vector<std::string> QtLockFolders();

// The lock file of the port Qt names `port_name` ("ttyS0", "pts/3": QSerialPort::portName), in
// the folder Qt chooses among `folders`; "" when none serves.
std::string LockFileOf(const std::string& port_name, const std::vector<std::string>& folders = QtLockFolders());

// What a lock file names: the holder's process number and, in Qt's form, its program's name.
struct LockHolder {
  long process = 0;
  std::string program;
};

// Qt's form (the process number, the program's name, the host and more, a line each) or the
// UUCP form (the process number right-aligned in ten characters, then a line end). None when the
// file cannot be read or names no process.
std::optional<LockHolder> ReadLockFile(const std::string& file);

// Whether the holder still runs: its process exists and, where the lock names the program, is that
// program (a process number used again by another program holds nothing). Qt judges its own locks
// so; a UUCP lock is judged by its process alone.
bool HolderRuns(const LockHolder& holder);

// Why the port cannot be opened, as far as its lock file tells: in use while the holder runs, a
// lock left behind when it does not (Qt has then failed to remove it), nothing without a lock.
PortOpenFailure LockedBy(const std::string& lock_file);

}  // namespace virdal
