/*
 * Forwards each call to one of two dialect objects over the same link, chosen anew per call by the
 * screen's profile.
 */
#include "common/protocol/screen_dialect.h"

namespace virdal {

std::string ScreenDialect::ReadItem(const std::string& group, const std::string& item) {
  if (profile_.dialect == Dialect::ReplyCode) return reply_codes_.ReadItem(group, item);
  return prompts_.PromptReadItem(group, item);
}

// Results keep their dialect's form: an empty answer may come back as ten blanks from prompts, a
// refused item as "ERROR" from reply codes.
std::string ScreenDialect::ReadItemRetry(int count, const std::string& group, const std::string& item) {
  if (profile_.dialect == Dialect::ReplyCode) return reply_codes_.ReadItemRetry(count, group, item);
  return prompts_.PromptReadItemRetry(count, group, item);
}

std::string ScreenDialect::WriteItemRetry(int count, const std::string& group, const std::string& item,
                                          const std::string& value) {
  if (profile_.dialect == Dialect::ReplyCode) return reply_codes_.WriteItemRetry(count, group, item, value);
  return prompts_.PromptWriteItemRetry(count, group, item, value);
}

}  // namespace virdal
