#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace virdal::fuzz {

// One fuzz input. The targets run it on a fresh program, so that an input that once failed fails
// again on its own when it is replayed.
using FuzzInput = std::span<const std::uint8_t>;

// Raised when a run breaks a property the target checks beyond "no crash" (a command that would
// split on the line, a saved file that does not read back the same). Uncaught under libFuzzer, so
// the input is kept as a finding; the corpus replay reports it as a failure.
class FuzzFinding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Expect(bool holds, const std::string& what) {
  if (!holds) throw FuzzFinding(what);
}

// Takes bytes off the front of an input: the selector bytes that pick a screen or an operation,
// then texts and the rest.
class InputCursor {
 public:
  explicit InputCursor(FuzzInput input) : rest_(input) {}

  // The next byte, 0 once the input is used up.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }
  // The bytes up to the next 0x00 (which is dropped), or all that is left.
  std::string TextToNul();
  // The bytes not yet taken.
  std::string Rest() const { return {reinterpret_cast<const char*>(rest_.data()), rest_.size()}; }

 private:
  FuzzInput rest_;
};

// Writes the bytes as a file, creating its folders, for the readers that take a path.
void WriteInputFile(const std::filesystem::path& path, const std::string& bytes);

// The entry points, one per input the program reads.
void FuzzModelList(FuzzInput input);
void FuzzDefinitionFile(FuzzInput input);
void FuzzConfigFile(FuzzInput input);
void FuzzOpenCommand(FuzzInput input);
void FuzzDeviceReplies(FuzzInput input);
void FuzzSensorTable(FuzzInput input);
void FuzzUpload(FuzzInput input);
void FuzzDownload(FuzzInput input);
void FuzzText(FuzzInput input);
void FuzzCsvImport(FuzzInput input);
void FuzzDeviceSession(FuzzInput input);
void FuzzShippedOpen(FuzzInput input);

struct FuzzTarget {
  // Also the name of the libFuzzer executable (fuzz_<name>) and of the corpus folder.
  std::string_view name;
  void (*run)(FuzzInput input);
};

std::span<const FuzzTarget> FuzzTargets();
// Nullptr for an unknown name.
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace virdal::fuzz
