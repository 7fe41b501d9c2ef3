#pragma once

#include <string>

namespace virdal {

// The program's error output may have nobody reading it any more: its terminal closed, the pipe's
// reader ended (`virdal 2>&1 | tee log` and Ctrl+C), an ssh session dropped. A line that cannot be
// written is dropped and the program goes on, so that it still ends by its exit rules.

// From now on a write to a pipe without reader fails instead of ending the process (SIGPIPE).
void IgnoreBrokenPipes();

// Writes the line and a line break on the error output, or drops what cannot be written.
void SayOnErrorOutput(const std::string& line);

}  // namespace virdal
