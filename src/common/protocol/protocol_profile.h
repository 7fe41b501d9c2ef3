#pragma once

#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// The command dialect a screen speaks to its device.
enum class Dialect { ReplyCode, TextPrompt };

// What a screen's device speaks and how its mode is switched.
struct ProtocolProfile {
  ScreenId screen;
  Dialect dialect;
  // The mode item: "1" programming, "0" monitor, "A" I/O check.
  std::string_view mode_group;
  std::string_view mode_item;
  // Retry count of the mode writes (count + 1 attempts).
  int mode_retries;
  // Pause after the programming-mode write, whatever its outcome, before the device takes more.
  int programming_mode_wait_ms;
};

const ProtocolProfile& ProtocolProfileOf(ScreenId screen);

}  // namespace virdal
