/*
 * Ties the name of each target to its entry point in one table, and gives the targets their shared
 * means of taking an input apart and putting it on disk. Lookup by name walks the table, so a
 * target can be found only once it has a row there. The table has static storage, so the span and
 * pointers handed out stay valid.
 */
#include "fuzz_target.h"

#include <algorithm>
#include <fstream>

namespace virdal::fuzz {

std::string InputCursor::TextToNul() {
  const auto end = std::find(rest_.begin(), rest_.end(), std::uint8_t{0});
  const auto length = static_cast<std::size_t>(end - rest_.begin());
  std::string text(reinterpret_cast<const char*>(rest_.data()), length);
  // The min matters when no 0x00 is left: with "AB" remaining, length is 2 and 2 bytes are
  // dropped, not 3, which would run past the span.
  rest_ = rest_.subspan(std::min(length + 1, rest_.size()));
  return text;
}

void WriteInputFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

constexpr FuzzTarget kTargets[] = {
    {"model_list", FuzzModelList},         {"definition_file", FuzzDefinitionFile},
    {"config_file", FuzzConfigFile},       {"open_command", FuzzOpenCommand},
    {"device_replies", FuzzDeviceReplies}, {"upload", FuzzUpload},
    {"download", FuzzDownload},            {"sensor_table", FuzzSensorTable},
    {"text", FuzzText},                    {"csv_import", FuzzCsvImport},
    {"device_session", FuzzDeviceSession}, {"shipped_open", FuzzShippedOpen},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kTargets)
    if (target.name == name) return &target;
  return nullptr;
}

}  // namespace virdal::fuzz
