#pragma once

#include <initializer_list>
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

// A read of a text-prompt device's item: group, item, then the data command alone.
inline Transcript PromptRead(const std::string& group, const std::string& item) {
  return {"G" + group, "I" + item, "D"};
}
// A write of a text-prompt or reply-code device's item.
inline Transcript ItemWrite(const std::string& group, const std::string& item, const std::string& value) {
  return {"G" + group, "I" + item, "D" + value};
}

// The parts one after another.
inline Transcript Join(std::initializer_list<Transcript> parts) {
  Transcript all;
  for (const Transcript& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The reads of a 16-point linearizer held as group 01 items 60 to 91 (the fixture's first-series
// model reads them after the items of every UPLOAD).
inline Transcript SixteenPointReads() {
  Transcript reads;
  for (int item = 60; item <= 91; ++item) reads.insert(reads.end(), {"G01", "I" + std::to_string(item)});
  return reads;
}

}  // namespace virdal::test_support
