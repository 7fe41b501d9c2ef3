#pragma once

#include <sys/types.h>

namespace virdal {

// The device guard's own process (see device_guard.h), forked from the program before any toolkit
// started: it listens on `told`, the pipe's reading end, until the program has gone (`program_end`,
// a pidfd of the program, is readable once its last thread has ended and its descriptors, the
// port's among them, are closed) or has said that nothing is left to it. Gone without that word,
// the program may have left its device out of monitor mode: the guard puts it back, in the
// program's dialect with its retries, over the port the program used (never while the program runs,
// nor where another program has taken the port since), says on the error output what it did or
// could not do, and removes the lock the program left as well as its own. It ignores the signals a
// terminal or a session sends the whole process group, so that it outlives the program's own end
// when that end fails; its waits sleep in poll and blocking reads. The process ends here.
[[noreturn]] void RunDeviceGuard(int told, int program_end, pid_t program);

}  // namespace virdal
