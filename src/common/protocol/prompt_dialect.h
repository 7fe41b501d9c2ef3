#pragma once

#include <string>

#include "common/protocol/device_item_names.h"

namespace virdal {

class SerialLink;

// Reads and writes one parameter item on devices that answer with text prompts: "G" + group is
// answered "Enter item", "I" + item with the item's name, "D" alone with the value and "D" + value
// with the device's answer. An item is read or written only after the device has named it with a
// known name (the fixed names or DeviceItemNames). Every failure is the result "".
class PromptDialect {
 public:
  PromptDialect(SerialLink& link, const DeviceItemNames& names) : link_(link), names_(names) {}

  // Selects the group and the item; true when the device named the item with a known name. A name
  // ending in "Type" and one more character (a digit) is compared without that character.
  bool PromptSelectItem(const std::string& group, const std::string& item);

  // The value (ten blanks for an empty one), or "".
  std::string PromptReadItem(const std::string& group, const std::string& item);
  // The device's answer to "D" + value, or "". A value that is not safe on the line is not sent.
  std::string PromptWriteItem(const std::string& group, const std::string& item, const std::string& value);
  // The device's answer to "D" + code + argument, or ""; the caller judges it.
  std::string PromptWriteItemPair(const std::string& group, const std::string& item, const std::string& argument,
                                  const std::string& code);

  // Up to count + 1 attempts; the first non-empty result as it came (ten blanks end the retries).
  std::string PromptReadItemRetry(int count, const std::string& group, const std::string& item);
  std::string PromptWriteItemRetry(int count, const std::string& group, const std::string& item,
                                   const std::string& value);
  std::string PromptWriteItemPairRetry(int count, const std::string& group, const std::string& item,
                                       const std::string& argument, const std::string& code);
  // A pair command that the device applies again each time it hears it (a relative step): up to
  // count + 1 attempts at the selection, then the data command once (TransactTrimmedOnce). "" when
  // no selection succeeded or the command was not answered, so that it may have been taken.
  std::string PromptWriteItemPairOnce(int count, const std::string& group, const std::string& item,
                                      const std::string& argument, const std::string& code);

  // The name the device gives the item, not compared with any list; the group select must be
  // answered "enter item" exactly (lower case). "" on failure.
  std::string PromptReadItemName(const std::string& group, const std::string& item);
  // Up to count + 1 attempts; the first name that is not empty once trimmed of blanks.
  std::string PromptReadItemNameRetry(int count, const std::string& group, const std::string& item);

 private:
  // The data command after a successful selection; "" without one or for an unsafe data text.
  std::string SendData(const std::string& group, const std::string& item, const std::string& data);

  SerialLink& link_;
  const DeviceItemNames& names_;
};

}  // namespace virdal
