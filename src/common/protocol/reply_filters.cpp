#include "common/protocol/reply_filters.h"

#include "common/link/serial_link.h"
#include "common/text/utf8_chars.h"

namespace virdal {

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string TransactItemReply(SerialLink& link, const std::string& command) {
  std::string reply = link.TransactCommand(command);
  if (reply == kEmptyTagReply) return reply;
  return TrimBlanks(reply);
}

std::string TransactTrimmed(SerialLink& link, const std::string& command) {
  const std::string reply = link.TransactCommand(command);
  if (reply.empty()) return "";
  std::string answer = TrimBlanks(Utf8DropFirst(reply));
  if (answer.empty() || answer == "TAG not entered!") return std::string(kEmptyAnswer);
  return answer;
}

}  // namespace virdal
