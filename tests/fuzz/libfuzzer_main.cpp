// The libFuzzer entry of one target; the build names the target in VIRDAL_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const virdal::fuzz::FuzzTarget* const target = virdal::fuzz::FindFuzzTarget(VIRDAL_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target named %s\n", VIRDAL_FUZZ_TARGET);
    std::abort();
  }
  target->run({data, size});
  return 0;
}
