#pragma once

#include <string>
#include <string_view>

namespace virdal {

class SerialLink;

// The two reply filters between the transceiver and the command dialects.

// What the prompt dialect makes of an empty answer: ten blanks, so that it differs from "" (no
// reply at all).
inline constexpr std::string_view kEmptyAnswer = "          ";
// A tag item whose value is empty answers this in the reply-code dialect; its blanks are the empty
// tag and are kept.
inline constexpr std::string_view kEmptyTagReply = "DTG:          ";
// The same reply once its leading "D" is dropped.
inline constexpr std::string_view kEmptyTagValue = "TG:          ";

// The group select's prompt of the text-prompt dialect, once trimmed: "enter item" or "Enter item".
bool IsGroupPrompt(std::string_view answer);

// The text without blanks (character 32 only; tabs stay) at both ends.
std::string TrimBlanks(std::string_view text);

// One exchange of the reply-code dialect: the reply trimmed of blanks, except the empty tag reply,
// which is returned as it came. "" on failure, and for a reply that belongs to another command (the
// kind of reply another command gets; a prompt line that more lines follow).
std::string TransactItemReply(SerialLink& link, const std::string& command);

// One exchange of the prompt dialect: the reply without its first character and without blanks at
// both ends; an empty answer and "TAG not entered!" become kEmptyAnswer. "" on failure, and for an
// answer that belongs to another command: the prompt to an item select or a data command (but the
// echo of a written text that reads so), or, followed by more lines, an answer that repeats the one
// before or a reply-code line.
std::string TransactTrimmed(SerialLink& link, const std::string& command);

// The same for a data command that must not be sent twice (a relative step, which the device would
// apply again): an answer that TransactTrimmed would refuse as another command's gives way to the
// line that follows it within the reply time-out, the device answering in order; a doubted answer
// that nothing follows stands. "" when no answer came: the command may have been taken or not.
std::string TransactTrimmedOnce(SerialLink& link, const std::string& command);

}  // namespace virdal
