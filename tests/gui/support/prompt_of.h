#pragma once

#include <string>

#include "platform/headless/scripted_dialogs.h"

namespace virdal::test_support {

// The prompt of the box a message routine of the catalogue shows.
template <class Routine>
std::string PromptOf(Routine routine) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  routine(boxes);
  return boxes.Log().front().prompt;
}

}  // namespace virdal::test_support
