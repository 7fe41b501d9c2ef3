#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "common/link/serial_link.h"
#include "devsim/sim_device.h"
#include "platform/headless/headless_platform.h"

namespace virdal::test_support {

// A link on the headless platform with a simulated device at 1200 baud behind an open port.
// The device answers from a fixed table of command -> reply.
struct LinkFixture {
  HeadlessPlatform headless;
  AppGlobals globals;
  SerialLink link{headless.runtime, headless.port, globals};
  devsim::SimDevice device{headless.port, 1200};
  std::map<std::string, std::string> answers;

  LinkFixture() {
    headless.port.SetSettings("1200,n,8,1");
    headless.port.SetPortOpen(true);
    headless.port.SetRThreshold(1);
    device.SetResponder([this](const std::string& command) -> std::optional<std::string> {
      auto found = answers.find(command);
      if (found == answers.end()) return std::nullopt;
      return found->second;
    });
  }
  std::int64_t Now() const { return headless.runtime.Now(); }
};

}  // namespace virdal::test_support
