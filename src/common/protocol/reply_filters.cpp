#include "common/protocol/reply_filters.h"

#include "common/link/serial_link.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

constexpr std::string_view kGroupAccepted = "COK";

// The reply of the other kind than the command asks for, as the device answers in order: a late
// reply to an earlier command. The group select is answered with the group's reply and nothing
// else; the item select and the data command never are.
bool OutOfStep(const std::string& command, bool group_reply) {
  return command.starts_with('G') ? !group_reply : group_reply;
}

// The text a data command sends, without its "D" and its CR.
std::string_view SentData(std::string_view command) {
  if (!command.starts_with('D')) return {};
  command.remove_prefix(1);
  command.remove_suffix(1);
  return command;
}

// An answer to an item select or a data command that is the group select's prompt, unless it echoes
// a written text that reads so (a tag).
bool StrayPrompt(const std::string& command, const std::string& answer) {
  return IsGroupPrompt(answer) && !(command.starts_with('D') && answer == TrimBlanks(SentData(command)));
}

// A reply-code line among prompt answers: what the device says to another dialect's command.
bool IsReplyCodeLine(std::string_view reply) { return reply == "COK" || reply == "CNG" || reply == "CNU"; }

// An answer to an item select or a data command that may be another answer come in its place: the
// previous exchange's answer again, or a line of the reply-code dialect.
bool PromptAnswerInDoubt(SerialLink& link, const std::string& reply) {
  return reply == link.PreviousReply() || IsReplyCodeLine(TrimBlanks(reply));
}

// A reply of the prompt dialect without its first character and without blanks at both ends.
std::string PromptAnswer(const std::string& reply) { return TrimBlanks(Utf8DropFirst(reply)); }

// An empty answer and that of an empty tag, told apart from no reply.
std::string AnswerAsGiven(std::string answer) {
  if (answer.empty() || answer == "TAG not entered!") return std::string(kEmptyAnswer);
  return answer;
}

}  // namespace

bool IsGroupPrompt(std::string_view answer) { return answer == "enter item" || answer == "Enter item"; }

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
  if (reply.empty()) return reply;
  if (OutOfStep(command, reply == kGroupAccepted)) {
    link.NoteReplyOutOfStep();
    // Any reply but "COK" already fails a group select, and tells the failure as it came.
    return command.starts_with('G') ? reply : "";
  }
  // A prompt line is no answer of this dialect: a value that reads so must stand alone on the line.
  if (!command.starts_with('G') && StrayPrompt(command, PromptAnswer(reply)) &&
      !link.NothingMoreComes())
    return "";
  return reply;
}

std::string TransactTrimmed(SerialLink& link, const std::string& command) {
  const std::string reply = link.TransactCommand(command);
  if (reply.empty()) return "";
  std::string answer = PromptAnswer(reply);
  const bool group_select = command.starts_with('G');
  if (group_select ? !IsGroupPrompt(answer) : StrayPrompt(command, answer)) {
    link.NoteReplyOutOfStep();
    // Any answer but the prompt already fails a group select.
    if (!group_select) return "";
  }
  if (!group_select && PromptAnswerInDoubt(link, reply) && !link.NothingMoreComes()) return "";
  return AnswerAsGiven(std::move(answer));
}

std::string TransactTrimmedOnce(SerialLink& link, const std::string& command) {
  std::string reply = link.TransactCommand(command);
  if (reply.empty()) return "";
  const bool stray_prompt = StrayPrompt(command, PromptAnswer(reply));
  if (stray_prompt || PromptAnswerInDoubt(link, reply)) {
    std::string following = link.ReplyThatFollows();
    if (!following.empty()) {
      reply = std::move(following);
    } else if (stray_prompt) {
      // The prompt was no answer, and none came after it.
      link.NoteReplyOutOfStep();
      return "";
    }
  }
  return AnswerAsGiven(PromptAnswer(reply));
}

}  // namespace virdal
