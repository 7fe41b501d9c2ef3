// Installs one data file: reads a UTF-8 source with LF (or CR LF) line ends and writes it as the
// program reads its files, CP932 with CR LF line ends.
//
//   virdal_install_data SOURCE DESTINATION
//
// A source that is not UTF-8, or holds a character that CP932 cannot carry unchanged, is refused
// with its file and line: converting it anyway would install a "?" where the author wrote a
// character. The destination is written beside its final name and then renamed, so an interrupted
// build never leaves half a file that looks installed.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/text/cp932.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool ReadWholeFile(const fs::path& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The lines of the text, without their LF or CR LF; a last line without a line end counts too.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int Fail(const std::string& message) {
  std::cerr << "virdal_install_data: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: virdal_install_data SOURCE DESTINATION");
  const fs::path source = argv[1];
  const fs::path destination = argv[2];

  std::string text;
  if (!ReadWholeFile(source, text)) return Fail("cannot read " + source.string());
  if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());

  std::string converted;
  int line_number = 0;
  for (const std::string& line : SplitLines(text)) {
    ++line_number;
    std::string cp932 = virdal::Utf8ToCp932(line);
    if (virdal::Cp932ToUtf8(cp932) != line) {
      std::ostringstream message;
      message << source.string() << ':' << line_number
              << ": not UTF-8, or a character that CP932 cannot hold unchanged";
      return Fail(message.str());
    }
    converted += cp932;
    converted += "\r\n";
  }

  std::error_code error;
  fs::create_directories(destination.parent_path(), error);
  if (error) return Fail("cannot create " + destination.parent_path().string() + ": " + error.message());
  fs::path partial = destination;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
    out.close();
    if (!out) {
      fs::remove(partial, error);
      return Fail("cannot write " + partial.string());
    }
  }
  fs::rename(partial, destination, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return Fail("cannot rename " + partial.string() + " to " + destination.string() + ": " + error.message());
  }
  return 0;
}
