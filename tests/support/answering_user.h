#pragma once

#include "platform/headless/scripted_dialogs.h"
#include "platform/message_box.h"

namespace virdal::test_support {

// A user who answers every question so that the step goes on, but does not save when asked to.
inline int AnswerSoTheStepGoesOn(const ShownBox& box) {
  if (box.title == "ﾌｧｲﾙに保存") return MsgAnswer::kNo;
  switch (box.style & 0x7) {
    case 3:
    case 4: return MsgAnswer::kYes;
    case 5: return MsgAnswer::kCancel;
    default: return MsgAnswer::kOk;
  }
}

}  // namespace virdal::test_support
