#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virdal {

// Conversion between the program's UTF-8 text and the Japanese Windows code page (CP932) that
// files and the serial line use. The mapping is the Windows one (0x5C is the backslash, 0x8160 is
// U+FF5E, half-width katakana U+FF61 to U+FF9F are the single bytes 0xA1 to 0xDF), so files written
// on Windows read back unchanged.
//
// Throws std::system_error only when the platform offers no CP932 converter at all (a broken
// installation); the text itself never makes a conversion fail.

// A character that CP932 cannot hold, and a byte that is not UTF-8, becomes "?".
std::string Utf8ToCp932(std::string_view utf8);

// A byte sequence that is not CP932 becomes U+FFFD, one per byte.
std::string Cp932ToUtf8(std::string_view cp932);

// True when every byte belongs to a CP932 character, so that Cp932ToUtf8 replaces none.
bool IsCp932(std::string_view bytes);

// Whether text written in CP932 gives the character back as the user sees it: the code page holds
// it and reads it back as itself, or as the one twin it merges it with that looks the same in a
// Japanese font (the input method's wave dash 〜 comes back as ～, the dash — as ―). The code page's
// other twins come back visibly different (¥ as \, ‾ as ~, the narrow − ¢ £ ¬ as the full-width
// － ￠ ￡ ￢, ‖ as the slanted ∥), and a character it lacks as "?".
bool Cp932KeepsCharacter(std::string_view character);

// The first character of the text that Cp932KeepsCharacter refuses; nothing when it keeps them all.
std::optional<std::string> FirstCharacterCp932Changes(std::string_view text);

}  // namespace virdal
