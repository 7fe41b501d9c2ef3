#include "gui/end/error_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace virdal {

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

// Straight to the descriptor: a stream would keep a failed write's state and drop every later line.
void SayOnErrorOutput(const std::string& line) {
  const std::string text = line + '\n';
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    written += static_cast<std::size_t>(wrote);
  }
}

}  // namespace virdal
