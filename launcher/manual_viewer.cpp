// Opens the user manual: starts the PDF reader that lies beside this program on the manual this
// build names (MANUAL_FILE_NAME), and ends at once without waiting for the reader.
//
// Arguments are not read and nothing is printed. Exit status 0: the reader was started; -1 (a
// parent sees 255): it could not be started. Both paths are taken from this program's own folder,
// never from the current directory, so a shortcut or terminal elsewhere still finds the reader and
// no program that merely lies where the user stands is run.

#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

#ifndef MANUAL_FILE_NAME
#error "MANUAL_FILE_NAME must name the manual this build opens"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kStarted = 0;
constexpr int kNotStarted = -1;

// The folder of the running executable with every symlink resolved; empty when unknown.
fs::path OwnFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  return executable.parent_path();
}

// Starts the reader on the manual: no shell, this process's environment, current directory and
// open files passed on as they are. True when the reader's program runs.
bool StartReader(const fs::path& reader, const fs::path& manual) {
  std::string reader_text = reader.string();
  std::string manual_text = manual.string();
  char* arguments[] = {reader_text.data(), manual_text.data(), nullptr};
  pid_t child = 0;
  return posix_spawn(&child, reader_text.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

}  // namespace

int main() {
  const fs::path folder = OwnFolder();
  if (folder.empty()) return kNotStarted;
  const fs::path reader = folder / "Reader" / "pdfreader";
  const fs::path manual = folder / "Manual" / MANUAL_FILE_NAME;
  std::error_code error;
  if (!fs::exists(reader, error)) return kNotStarted;
  return StartReader(reader, manual) ? kStarted : kNotStarted;
}
