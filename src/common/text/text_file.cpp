#include "common/text/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "common/text/cp932.h"

namespace virdal {

namespace {

// The length of the line end at `at`, where a CR or an LF stands.
std::size_t LineEndSize(std::string_view text, std::size_t at) {
  for (const std::string_view end : {"\r\r\n", "\r\n"})
    if (text.substr(at).starts_with(end)) return end.size();
  return 1;
}

// An open file descriptor, closed when it goes out of scope.
struct OpenFile {
  int descriptor;
  ~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
};

// What a path that is no regular file names: a folder, or something else (a named pipe, a device).
class FileKindCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "virdal file kind"; }
  std::string message(int) const override { return "not a regular file"; }
};

// Why the open file may not be read: nothing for a regular file. A named pipe would hold the reading
// until a writer comes, a device such as /dev/zero never ends it.
std::error_code RefusedFileKind(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {errno, std::generic_category()};
  if (S_ISREG(status.st_mode)) return {};
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  return NotARegularFileError();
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

// Whether bytes without the UTF-8 mark are taken as UTF-8. Bytes that are both UTF-8 and CP932 are
// UTF-8 only when they hold a character of three or more UTF-8 bytes, as every Japanese character
// has: a CP932 text whose half-width katakana pair up as two-byte UTF-8 characters ("ﾆｼ") stays the
// CP932 text the program saved.
bool ReadsAsUtf8(std::string_view bytes) {
  return FirstLongUtf8Character(bytes).has_value() || (IsValidUtf8(bytes) && !IsCp932(bytes));
}

}  // namespace

std::error_code NotARegularFileError() {
  static const FileKindCategory category;
  return {1, category};
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = Utf8SequenceAt(bytes, at);
    if (size == 0) return false;
    at += size;
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = Utf8SequenceAt(bytes, at);
    text += size == 0 ? std::string_view("\xEF\xBF\xBD") : bytes.substr(at, size);
    at += std::max<std::size_t>(size, 1);
  }
  return text;
}

std::optional<ByteRun> FirstLongUtf8Character(std::string_view bytes) {
  std::optional<ByteRun> first;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = Utf8SequenceAt(bytes, at);
    if (size == 0) return std::nullopt;
    if (size >= 3 && !first) first = ByteRun{at, size};
    at += size;
  }
  return first;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::error_code& error) {
  // Opened without waiting, so that a named pipe cannot hold the open itself, nor a terminal become
  // the program's; only a regular file is then read.
  const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.descriptor < 0) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  if ((error = RefusedFileKind(file.descriptor))) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  for (ssize_t got; (got = ::read(file.descriptor, chunk, sizeof chunk)) != 0;) {
    if (got > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      error.assign(errno, std::generic_category());
      break;
    }
  }
  if (error) return std::nullopt;
  return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + LineEndSize(text, end));
  }
  return lines;
}

bool IsTextFileUnder(std::string_view bytes, TextFileCode code) {
  if (code == TextFileCode::kCp932) return IsCp932(bytes);
  if (bytes.starts_with(kUtf8Mark)) return IsValidUtf8(bytes.substr(kUtf8Mark.size()));
  return IsValidUtf8(bytes) || IsCp932(bytes);
}

std::string DecodeTextFile(std::string_view bytes, TextFileCode code) {
  if (code == TextFileCode::kCp932) return Cp932ToUtf8(bytes);
  if (bytes.starts_with(kUtf8Mark)) return ReplaceInvalidUtf8(bytes.substr(kUtf8Mark.size()));
  return ReadsAsUtf8(bytes) ? std::string(bytes) : Cp932ToUtf8(bytes);
}

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path, TextFileCode code) {
  std::error_code error;
  const std::optional<std::string> bytes = ReadFileBytes(path, error);
  if (!bytes) return std::nullopt;
  return SplitTextLines(DecodeTextFile(*bytes, code));
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view utf8_text) {
  const std::string bytes = Utf8ToCp932(utf8_text);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace virdal
