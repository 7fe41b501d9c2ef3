#include "gui/end/guard_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "common/texts/end_texts.h"
#include "gui/end/device_rescue.h"
#include "gui/end/error_output.h"
#include "gui/end/guard_messages.h"
#include "gui/end/terminal_port.h"
#include "gui/platform/port_lock.h"

namespace virdal {

namespace {

// What a terminal sends its foreground process group (Ctrl+C, Ctrl+\, Ctrl+Z, its close, reads
// and writes from the background) and what a session's end sends every process of it; a reader of
// the error output gone.
constexpr std::array<int, 8> kGroupSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE};

void IgnoreTheGroupsSignals() {
  for (int number : kGroupSignals) std::signal(number, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The guard keeps the error output, the pipe and the pidfd; the program's other descriptors (its
// display's connection among them) are closed, and its input and output are the null device, so
// that nothing waits on the guard for their end.
void KeepOnly(std::vector<int> kept) {
  const int null_device = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_device >= 0) {
    ::dup2(null_device, STDIN_FILENO);
    ::dup2(null_device, STDOUT_FILENO);
  }
  kept.insert(kept.end(), {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
  std::sort(kept.begin(), kept.end());
  unsigned int from = 0;
  for (int descriptor : kept) {
    const auto at = static_cast<unsigned int>(descriptor);
    if (at > from) ::close_range(from, at - 1, 0);
    from = std::max(from, at + 1);
  }
  ::close_range(from, ~0U, 0);
}

// Reads what is there; false at the pipe's end or on its failure.
bool ReadTold(int told, GuardMessageReader& reader, GuardState& state) {
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(told, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    for (const GuardMessage& message : reader.Feed(std::string_view(chunk, static_cast<std::size_t>(got))))
      state.Take(message);
    return true;
  }
}

// What the program told until it released the guard, or until it had gone; none when its end
// could not be awaited (the guard then does nothing: it may never write while the program runs).
std::optional<GuardState> Listen(int told, int program_end) {
  GuardState state;
  GuardMessageReader reader;
  std::array<pollfd, 2> waits{{{told, POLLIN, 0}, {program_end, POLLIN, 0}}};
  for (;;) {
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == ENOMEM) continue;
      return std::nullopt;
    }
    // The pipe's end: from now on the guard waits for the program's end alone.
    if (waits[0].revents != 0 && !ReadTold(told, reader, state)) {
      ::close(told);
      waits[0].fd = -1;
    }
    if (state.Released()) return state;
    if (waits[1].revents == 0) continue;
    // Gone: what it wrote before is all in the pipe (a child it forked may still hold the pipe open).
    if (waits[0].fd >= 0) {
      ::fcntl(told, F_SETFL, O_NONBLOCK);
      while (ReadTold(told, reader, state)) {
      }
    }
    return state;
  }
}

void PutBack(const GuardedDevice& device, pid_t program) {
  const LeftState left = device.output_held ? LeftState::kOutputHeld : LeftState::kProgrammingMode;
  ModeWrite outcome = ModeWrite::kPortNotOpened;
  {
    TerminalRuntime runtime;
    TerminalPort port(runtime, device, program);
    outcome = WriteMonitorModeAnew(runtime, port, device.item_names, device.screen);
  }
  const std::string failure = ModeWriteFailureText(outcome, device.model, left);
  SayOnErrorOutput(failure.empty() ? PutBackAfterUnexpectedEndText(device.model, left) : failure);
}

void DoWhatIsLeft(const GuardState& state, pid_t program) {
  switch (state.ActionAfterTheEnd()) {
    case GuardAction::kNothing: return;
    case GuardAction::kRemoveLeftLock: RemoveLockOfEnded(state.device()->lock_file, program); return;
    case GuardAction::kPutBack: PutBack(*state.device(), program); return;
  }
}

}  // namespace

void RunDeviceGuard(int told, int program_end, pid_t program) {
  ::prctl(PR_SET_NAME, "virdal-guard");
  KeepOnly({told, program_end});
  IgnoreTheGroupsSignals();
  // Holds no folder of the program's.
  [[maybe_unused]] const int moved = ::chdir("/");
  try {
    if (const auto state = Listen(told, program_end)) DoWhatIsLeft(*state, program);
  } catch (...) {
    // Nothing more can be done for the device.
  }
  ::_exit(0);
}

}  // namespace virdal
