#pragma once

#include <string>

#include "common/app_globals.h"

namespace virdal {

class SerialLink;

// Reads and writes one parameter item on devices that answer with reply codes: "G" + group selects
// the group ("COK"), "I" + item selects the item and answers "D" + its value, "D" + value writes
// and echoes "D" + value. "CNG" is a refused command, "CNU" an item this model does not have.
// Every failure is the result "".
class ReplyCodeDialect {
 public:
  // What a read gives for an item select answered "CNG" or "CNU": answers, not failures.
  static constexpr const char* kRefused = "ERROR";
  static constexpr const char* kNotApplicable = "NEEDLESS";

  ReplyCodeDialect(SerialLink& link, AppGlobals& globals) : link_(link), globals_(globals) {}

  // The item's value, kRefused, kNotApplicable or "".
  std::string ReadItem(const std::string& group, const std::string& item);
  // The device's echo of the value, or "" with the failing reply left in LastErrorReply (a
  // successful write leaves it as it was). A value that is not safe on the line is not sent.
  std::string WriteItem(const std::string& group, const std::string& item, const std::string& value);

  // Up to count + 1 reads; the first non-empty value trimmed of blanks.
  std::string ReadItemRetry(int count, const std::string& group, const std::string& item);
  // Up to count + 1 writes; the first non-empty echo, trimmed of blanks unless it is the empty tag.
  std::string WriteItemRetry(int count, const std::string& group, const std::string& item, const std::string& value);

 private:
  std::string Fail(const std::string& reply);

  SerialLink& link_;
  AppGlobals& globals_;
};

}  // namespace virdal
