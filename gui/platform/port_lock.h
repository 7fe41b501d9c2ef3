#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace virdal {

// Who holds a serial device, as its lock file tells. Qt SerialPort locks a device with the file
// "LCK..<port name>" in the first of its lock folders that it may read and that holds the file or
// lets it be written; it removes a lock it takes for stale when it may. Other serial programs write
// the same file in the UUCP form.

// The lock folders Qt SerialPort looks in, in its order.
std::vector<std::string> QtLockFolders();

// The lock file of the port Qt names `port_name` ("ttyS0", "pts/3": QSerialPort::portName), in
// the folder Qt chooses among `folders`; "" when none serves.
std::string LockFileOf(const std::string& port_name, const std::vector<std::string>& folders = QtLockFolders());

// What a lock file names: the holder's process number and, in Qt's form, its program's name; and
// the user the file belongs to.
struct LockHolder {
  long process = 0;
  std::string program;
  uid_t owner = 0;
};

// Whether something other than a regular file stands at the lock's place (a named pipe, a device
// or a link to one, a folder, a broken link): no program's lock, and one that Qt's reading waits on
// for good (a pipe) or without end (a device).
bool LockIsNoFile(const std::string& file);

// Qt's form (the process number, the program's name, the host and more, a line each) or the
// UUCP form (the process number right-aligned in ten characters, then a line end). None when the
// file is no regular file (it is never read then), cannot be read or names no process.
std::optional<LockHolder> ReadLockFile(const std::string& file);

// Whether the holder still runs, judged as Qt judges it, but never against a program that may
// still use the port: its process exists and has not ended (a zombie holds nothing); where the lock
// names the program, the process runs that program, also when its file was replaced since it
// started (a number used again by another program holds nothing). Qt takes for stale, and this
// takes for held: a UUCP lock while its process runs, any lock past Qt's age limit, and the lock of
// another user's process, whose program may not be looked at, when the lock is that user's own (a
// lock of another user is left from a process whose number this one now has).
bool HolderRuns(const LockHolder& holder);

// Why the port cannot be opened, as far as its lock file tells: in use while the holder runs, a
// lock left behind when it does not (Qt has then failed to remove it) or when no regular file
// stands there, nothing without a lock. A lock whose flock a process holds is in use, whatever
// number it names: Qt's lock keeps its flock while held, also in another process-number namespace
// sharing the lock folder. Else a lock that names this process is in use only while a port of this
// process holds it; else an earlier run whose number this one now has left it.
PortOpenFailure LockedBy(const std::string& lock_file);

// Removes a lock that names this process while none of its ports holds it, as Qt removes a stale
// lock: guarded by its ".rmlock" file against another program removing it at once, and under the
// lock's flock, which a program that holds the lock keeps (one in another process-number namespace
// may have this program's number). Qt would take it for the lock of a running program, this one,
// and refuse the port for good.
void RemoveOwnLeftLock(const std::string& lock_file);

// Removes a lock that names `process`, which has ended (the caller knows it), in the same way: a
// lock whose flock a process holds stays.
void RemoveLockOfEnded(const std::string& lock_file, long process);

// Takes the lock for this process, in Qt's form (its process number, its program's name and its
// host, a line each) and under the file's flock, both kept while the returned descriptor stays
// open; -1 when a lock or anything else stands at its place already, or the folder refuses it.
int TakeLock(const std::string& lock_file);
// Gives back a lock TakeLock took: removed where it is still the file taken, its descriptor closed.
void GiveBackLock(const std::string& lock_file, int descriptor);

}  // namespace virdal
