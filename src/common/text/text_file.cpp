#include "common/text/text_file.h"

#include <algorithm>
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

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence that starts at `at`, 0 when none does there (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate or a value beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(bytes[n]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  const std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (size == 0 || at + size > bytes.size()) return 0;
  for (std::size_t n = 1; n < size; ++n)
    if ((byte(at + n) & 0xC0) != 0x80) return 0;
  const unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return size;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = Utf8SequenceAt(bytes, at);
    if (size == 0) return false;
    at += size;
  }
  return true;
}

// UTF-8 text with every byte that is not part of a valid sequence shown as U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = Utf8SequenceAt(bytes, at);
    text += size == 0 ? std::string_view("\xEF\xBF\xBD") : bytes.substr(at, size);
    at += std::max<std::size_t>(size, 1);
  }
  return text;
}

}  // namespace

std::string DecodeTextFile(std::string_view bytes, TextFileCode code) {
  if (code == TextFileCode::kCp932) return Cp932ToUtf8(bytes);
  if (bytes.starts_with(kUtf8Mark)) return ReplaceInvalidUtf8(bytes.substr(kUtf8Mark.size()));
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp932ToUtf8(bytes);
}

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path, TextFileCode code) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(DecodeTextFile(*bytes, code));
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view utf8_text) {
  const std::string bytes = Utf8ToCp932(utf8_text);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace virdal
