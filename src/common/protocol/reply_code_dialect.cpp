/*
 * Runs reads and writes as exchanges that each depend on the reply before: the group must be
 * accepted before the item is selected, and the item before data is sent. A read takes its value
 * from the item select's reply, while a write goes on to a data command and records a failing
 * reply through Fail.
 */
#include "common/protocol/reply_code_dialect.h"

#include "common/link/serial_link.h"
#include "common/protocol/line_safety.h"
#include "common/protocol/reply_filters.h"
#include "common/protocol/retry.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

constexpr const char* kAccepted = "COK";
constexpr const char* kCommandRefused = "CNG";
constexpr const char* kItemNotApplicable = "CNU";

// Any other reply passes, so the echo is handed back without being compared with the value sent.
bool WriteStepFailed(const std::string& reply) {
  return reply.empty() || reply == kCommandRefused || reply == kItemNotApplicable;
}

std::string GroupSelect(const std::string& group) { return "G" + group + "\r"; }
std::string ItemSelect(const std::string& item) { return "I" + item + "\r"; }

}  // namespace

std::string ReplyCodeDialect::ReadItem(const std::string& group, const std::string& item) {
  if (TransactItemReply(link_, GroupSelect(group)) != kAccepted) return "";
  const std::string reply = TransactItemReply(link_, ItemSelect(item));
  if (reply == kCommandRefused) return kRefused;
  if (reply == kItemNotApplicable) return kNotApplicable;
  // "D12" gives "12".
  return std::string(Utf8DropFirst(reply));
}

std::string ReplyCodeDialect::WriteItem(const std::string& group, const std::string& item, const std::string& value) {
  // An unsafe value also clears LastErrorReply, as no device reply stands behind this failure.
  if (!SafeOnTheLine(value)) return Fail("");
  const std::string group_reply = TransactItemReply(link_, GroupSelect(group));
  if (group_reply != kAccepted) return Fail(group_reply);
  const std::string item_reply = TransactItemReply(link_, ItemSelect(item));
  if (WriteStepFailed(item_reply)) return Fail(item_reply);
  const std::string echo = TransactItemReply(link_, "D" + value + "\r");
  if (WriteStepFailed(echo)) return Fail(echo);
  return std::string(Utf8DropFirst(echo));
}

std::string ReplyCodeDialect::Fail(const std::string& reply) {
  globals_.LastErrorReply = reply;
  return "";
}

std::string ReplyCodeDialect::ReadItemRetry(int count, const std::string& group, const std::string& item) {
  // "ERROR" and "NEEDLESS" are not empty, so they end the retries like a value does; a value of
  // blanks only is read again.
  return RetryUntilAnswered(count, [&] { return TrimBlanks(ReadItem(group, item)); });
}

std::string ReplyCodeDialect::WriteItemRetry(int count, const std::string& group, const std::string& item,
                                             const std::string& value) {
  return RetryUntilAnswered(count, [&] {
    std::string echo = WriteItem(group, item, value);
    // Trimming would cut the empty tag's echo down to "TG:", and callers could no longer match it
    // with kEmptyTagValue.
    return echo == kEmptyTagValue ? echo : TrimBlanks(echo);
  });
}

}  // namespace virdal
