#pragma once

#include <string>

#include "common/protocol/prompt_dialect.h"
#include "common/protocol/protocol_profile.h"
#include "common/protocol/reply_code_dialect.h"

namespace virdal {

// The dialect of one screen, chosen by its protocol profile, for the routines that work the same
// on every screen.
class ScreenDialect {
 public:
  ScreenDialect(SerialLink& link, AppGlobals& globals, const DeviceItemNames& names, ScreenId screen)
      : profile_(ProtocolProfileOf(screen)), reply_codes_(link, globals), prompts_(link, names) {}

  const ProtocolProfile& profile() const { return profile_; }

  // One read: ReadItem of the reply-code dialect or PromptReadItem of the prompt dialect.
  std::string ReadItem(const std::string& group, const std::string& item);
  // ReadItemRetry of the reply-code dialect or PromptReadItemRetry of the prompt dialect.
  std::string ReadItemRetry(int count, const std::string& group, const std::string& item);
  // WriteItemRetry of the reply-code dialect or PromptWriteItemRetry of the prompt dialect.
  std::string WriteItemRetry(int count, const std::string& group, const std::string& item, const std::string& value);

 private:
  const ProtocolProfile& profile_;
  ReplyCodeDialect reply_codes_;
  PromptDialect prompts_;
};

}  // namespace virdal
