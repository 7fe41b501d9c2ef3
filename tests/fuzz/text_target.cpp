// The CP932 conversion and the character helpers on arbitrary bytes. The first byte is a character
// count for the helpers; the rest is taken both as CP932 and as UTF-8 text.
#include <string>
#include <string_view>

#include "common/text/cp932.h"
#include "common/text/utf8_chars.h"
#include "fuzz_target.h"

namespace virdal::fuzz {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Decoded text goes back to CP932 and decodes the same, but for the bytes that were not CP932.
void CheckCp932RoundTrip(const std::string& bytes) {
  const std::string decoded = Cp932ToUtf8(bytes);
  std::string expected;
  for (std::size_t at = 0; at < decoded.size(); at += Utf8CharSizeAt(decoded, at)) {
    const std::string_view character = std::string_view(decoded).substr(at, Utf8CharSizeAt(decoded, at));
    expected += character == kReplacement ? std::string_view("?") : character;
  }
  Expect(Cp932ToUtf8(Utf8ToCp932(decoded)) == expected, "CP932 text does not convert back");
}

// Cutting at a character count splits the text into whole characters that join up again.
void CheckCharacterCuts(std::string_view text, std::size_t count) {
  const std::size_t length = Utf8Length(text);
  const std::string left = Utf8Left(text, count);
  const std::string rest = Utf8Mid(text, count + 1);
  Expect(left + rest == text, "left and mid do not join up");
  Expect(Utf8Length(left) == std::min(count, length), "left has the wrong length");
  Expect(Utf8Right(text, length - Utf8Length(left)) == rest, "right differs from mid");
  Expect(Utf8ByteOffset(text, count) == left.size(), "byte offset differs from left");
  if (!left.empty()) Expect(Utf8Find(text, left) == 1, "the text's start is not found at 1");
}

// Every character, and every byte that is not UTF-8, becomes one CP932 character.
void CheckCharacterPerCharacter(std::string_view text) {
  Expect(Utf8Length(Cp932ToUtf8(Utf8ToCp932(text))) == Utf8Length(text), "CP932 text has another length");
}

}  // namespace

void FuzzText(FuzzInput input) {
  InputCursor cursor(input);
  const std::size_t count = cursor.Byte();
  const std::string bytes = cursor.Rest();
  CheckCp932RoundTrip(bytes);
  CheckCharacterPerCharacter(bytes);
  CheckCharacterCuts(bytes, count);
  CheckCharacterCuts(Cp932ToUtf8(bytes), count);
}

}  // namespace virdal::fuzz
