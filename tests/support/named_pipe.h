#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace virdal::test_support {

// Makes a named pipe at the path.
inline void MakeNamedPipe(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the named pipe " + path.string());
}

// Links the path to a device that never ends (/dev/zero): a reader that reads to the end grows
// without bound.
inline void LinkToEndlessDevice(const std::filesystem::path& path) {
  std::filesystem::create_symlink("/dev/zero", path);
}

// A writer for the named pipe at the path that comes as soon as a reader has the pipe open or waits
// in its open, writes the content (no more than a pipe holds) and goes again at once: a reader that
// would wait for a writer for good reads the content as a file instead, so that a test of it ends and
// fails on what the reader made of it. Nothing happens for a path that is no named pipe.
class LatePipeWriter {
 public:
  explicit LatePipeWriter(const std::filesystem::path& path, std::string content = "") {
    if (!std::filesystem::is_fifo(path)) return;
    thread_ = std::jthread([path, content = std::move(content)](std::stop_token stop) {
      while (!stop.stop_requested()) {
        // Without a reader the open fails at once.
        if (const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
          // A reader that has left reads nothing of it, which is no fault of the test.
          [[maybe_unused]] const ssize_t written = ::write(writer, content.data(), content.size());
          ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }

 private:
  std::jthread thread_;
};

}  // namespace virdal::test_support
