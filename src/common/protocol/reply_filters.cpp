#include "common/protocol/reply_filters.h"

#include "common/link/serial_link.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

constexpr std::string_view kGroupAccepted = "COK";

bool IsGroupPrompt(std::string_view answer) { return answer == "enter item" || answer == "Enter item"; }

// The reply of the other kind than the command asks for, as the device answers in order: a late
// reply to an earlier command. The group select is answered with the group's reply and nothing
// else; the item select and the data command never are.
bool OutOfStep(const std::string& command, bool group_reply) {
  return command.starts_with('G') ? !group_reply : group_reply;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string TransactItemReply(SerialLink& link, const std::string& command) {
  std::string reply = link.TransactCommand(command);
  if (reply == kEmptyTagReply) return reply;
  reply = TrimBlanks(reply);
  if (reply.empty() || !OutOfStep(command, reply == kGroupAccepted)) return reply;
  link.NoteReplyOutOfStep();
  // Any reply but "COK" already fails a group select, and tells the failure as it came.
  return command.starts_with('G') ? reply : "";
}

std::string TransactTrimmed(SerialLink& link, const std::string& command) {
  const std::string reply = link.TransactCommand(command);
  if (reply.empty()) return "";
  std::string answer = TrimBlanks(Utf8DropFirst(reply));
  if (OutOfStep(command, IsGroupPrompt(answer))) {
    link.NoteReplyOutOfStep();
    // Any answer but the prompt already fails a group select.
    if (!command.starts_with('G')) return "";
  }
  if (answer.empty() || answer == "TAG not entered!") return std::string(kEmptyAnswer);
  return answer;
}

}  // namespace virdal
