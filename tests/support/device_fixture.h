#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/application.h"
#include "common/protocol/device_item_names.h"
#include "devsim/sim_device.h"
#include "platform/headless/headless_platform.h"
#include "support/link_fixture.h"

namespace virdal::test_support {

// A link and a simulated device that speaks one dialect over its item store.
template <class Personality>
struct DialectFixture : LinkFixture {
  Personality personality;
  DeviceItemNames names{};

  DialectFixture() { personality.AttachTo(device); }
};

// The whole program object on the headless platform, with a simulated device at 1200 baud behind
// its open port.
template <class Personality>
struct ProgramFixture {
  static constexpr std::int64_t kTurnaround = 20;

  HeadlessPlatform headless;
  Application app;
  devsim::SimDevice device{headless.port, 1200};
  Personality personality;

  explicit ProgramFixture(std::filesystem::path app_folder = "/nonexistent") : app(headless.platform, app_folder) {
    headless.port.SetSettings("1200,n,8,1");
    headless.port.SetPortOpen(true);
    headless.port.SetRThreshold(1);
    device.SetTurnaround(kTurnaround);
    personality.AttachTo(device);
  }
  std::int64_t Now() const { return headless.runtime.Now(); }
  // When the answer to a write reaches the program, for an answer as long as the write (an echo).
  std::int64_t EchoArrives(const SimPort::Write& write) const {
    return write.at + 2 * device.WireTimeMs(write.bytes.size()) + kTurnaround;
  }
};

}  // namespace virdal::test_support
