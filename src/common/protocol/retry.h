#pragma once

#include <string>

namespace virdal {

// Makes count + 1 attempts one after the other, without a pause, and returns the first non-empty
// result ("" when every attempt failed). Count 0 makes one attempt.
template <class Attempt>
std::string RetryUntilAnswered(int count, Attempt attempt) {
  std::string result;
  for (int n = 0; n <= count && result.empty(); ++n) result = attempt();
  return result;
}

}  // namespace virdal
