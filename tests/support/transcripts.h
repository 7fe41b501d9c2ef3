#pragma once

#include <string>
#include <vector>

namespace virdal::test_support {

using Transcript = std::vector<std::string>;

// The commands of one attempt, repeated for every attempt.
inline Transcript Repeated(int attempts, const Transcript& one) {
  Transcript all;
  for (int n = 0; n < attempts; ++n) all.insert(all.end(), one.begin(), one.end());
  return all;
}

}  // namespace virdal::test_support
