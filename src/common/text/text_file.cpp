#include "common/text/text_file.h"

#include <fstream>

#include "common/text/cp932.h"

namespace virdal {

namespace {

// Reads with istream::read, which turns a read error (a folder, an I/O fault) into badbit instead
// of letting it escape as an exception.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) bytes.append(chunk, file.gcount());
  if (file.bad()) return std::nullopt;
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool cr_lf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (cr_lf ? 2 : 1));
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(Cp932ToUtf8(*bytes));
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view utf8_text) {
  const std::string bytes = Utf8ToCp932(utf8_text);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace virdal
