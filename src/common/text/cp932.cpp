#include "common/text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

constexpr std::string_view kUnicodeReplacement = "\xEF\xBF\xBD";

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == kInvalid) throw std::system_error(errno, std::generic_category(), "iconv_open");
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much of `input` as it can, appending to `output`; returns false when it stopped at
  // a sequence it cannot convert (left at the front of `input`).
  bool Convert(std::string_view& input, std::string& output) {
    char chunk[256];
    while (!input.empty()) {
      char* in = const_cast<char*>(input.data());
      std::size_t in_left = input.size();
      char* out = chunk;
      std::size_t out_left = sizeof chunk;
      const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
      const int error = errno;
      output.append(chunk, out - chunk);
      input.remove_prefix(input.size() - in_left);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

 private:
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
  iconv_t handle_;
};

// ASCII is the same in both encodings: most device traffic is, and needs no converter.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The language tag characters U+E0000 to U+E007F: CP932 lacks them, yet the C library's converter
// drops them silently instead of reporting them as it does every other such character.
bool IsTagCharacter(std::string_view character) {
  return character.size() == 4 && character.starts_with("\xF3\xA0") &&
         (static_cast<unsigned char>(character[2]) & 0xFE) == 0x80;
}

// The characters that CP932 reads back as a twin drawn the same in a Japanese font: the wave dash
// U+301C as U+FF5E, the em dash U+2014 as the horizontal bar U+2015.
constexpr std::string_view kLookAlikeTwins[] = {"\xE3\x80\x9C", "\xE2\x80\x94"};

// Byte offset of the first tag character in `utf8`, its size when there is none.
std::size_t FindTagCharacter(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size() && !IsTagCharacter(utf8.substr(at, Utf8CharSizeAt(utf8, at)))) {
    at += Utf8CharSizeAt(utf8, at);
  }
  return at;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  Converter converter("CP932", "UTF-8");
  std::string cp932;
  cp932.reserve(utf8.size());
  while (!utf8.empty()) {
    std::string_view part = utf8.substr(0, FindTagCharacter(utf8));
    utf8.remove_prefix(part.size());
    while (!converter.Convert(part, cp932)) {
      cp932 += '?';
      part.remove_prefix(Utf8CharSizeAt(part, 0));
    }
    if (!utf8.empty()) {
      cp932 += '?';
      utf8.remove_prefix(Utf8CharSizeAt(utf8, 0));
    }
  }
  return cp932;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  Converter converter("UTF-8", "CP932");
  std::string utf8;
  utf8.reserve(cp932.size() * 3);
  while (!converter.Convert(cp932, utf8)) {
    utf8 += kUnicodeReplacement;
    cp932.remove_prefix(1);
  }
  return utf8;
}

bool IsCp932(std::string_view bytes) {
  if (IsAscii(bytes)) return true;
  Converter converter("UTF-8", "CP932");
  std::string utf8;
  return converter.Convert(bytes, utf8);
}

bool Cp932KeepsCharacter(std::string_view character) {
  const std::string code = Utf8ToCp932(character);
  if (code == "?") return character == "?";
  return Cp932ToUtf8(code) == character ||
         std::find(std::begin(kLookAlikeTwins), std::end(kLookAlikeTwins), character) != std::end(kLookAlikeTwins);
}

std::optional<std::string> FirstCharacterCp932Changes(std::string_view text) {
  // One conversion each way answers for most texts; a long memo is then not converted by the character.
  if (Cp932ToUtf8(Utf8ToCp932(text)) == text) return std::nullopt;
  for (std::size_t at = 0; at < text.size(); at += Utf8CharSizeAt(text, at)) {
    const std::string_view character = text.substr(at, Utf8CharSizeAt(text, at));
    if (!Cp932KeepsCharacter(character)) return std::string(character);
  }
  return std::nullopt;
}

}  // namespace virdal
