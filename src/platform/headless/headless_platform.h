#pragma once

#include "platform/headless/headless_runtime.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/headless/sim_port.h"
#include "platform/platform.h"

namespace virdal {

// The whole test platform in one object: virtual clock, scripted boxes and dialogs, simulated port.
struct HeadlessPlatform {
  HeadlessRuntime runtime;
  ScriptedMessageBoxes messages;
  ScriptedFileDialogs files;
  SimPort port{runtime};
  Platform platform{runtime, messages, files, port};
};

}  // namespace virdal
