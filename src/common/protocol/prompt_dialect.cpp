/*
 * Carries an item read or write through exchanges in a fixed order: group select, item select,
 * data command. The data command goes out only after the device has answered the item select with
 * a known name, so a failed selection sends no data. Reads, writes and pair writes share this path
 * through SendData, and their retry forms repeat it from the group select.
 */
#include "common/protocol/prompt_dialect.h"

#include "common/link/serial_link.h"
#include "common/protocol/line_safety.h"
#include "common/protocol/reply_filters.h"
#include "common/protocol/retry.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

constexpr const char* kPrompt = "enter item";
constexpr const char* kPromptCapitalised = "Enter item";

// "Input Type3" is the device's name of the "Input Type" item of a numbered variant.
std::string WithoutTypeSuffix(const std::string& name) {
  // "Input Type3" has 11 characters, so the four from position 7, counted from 1, are "Type" and
  // the result is "Input Type". The minimum of 5 keeps the unsigned subtraction from wrapping on a
  // short name.
  const std::size_t length = Utf8Length(name);
  if (length >= 5 && Utf8Mid(name, length - 4, 4) == "Type") return std::string(Utf8DropLast(name));
  return name;
}

}  // namespace

bool PromptDialect::PromptSelectItem(const std::string& group, const std::string& item) {
  const std::string prompt = TransactTrimmed(link_, "G" + group + "\r");
  if (prompt != kPrompt && prompt != kPromptCapitalised) return false;
  const std::string name = TransactTrimmed(link_, "I" + item + "\r");
  return IsKnownItemName(names_, WithoutTypeSuffix(name));
}

std::string PromptDialect::SendData(const std::string& group, const std::string& item, const std::string& data) {
  // The text is checked first, so an unsafe one leaves the device's selection untouched. Empty
  // data sends "D" alone, the same line for a read and for a write of an empty value.
  if (!SafeOnTheLine(data) || !PromptSelectItem(group, item)) return "";
  return TransactTrimmed(link_, "D" + data + "\r");
}

std::string PromptDialect::PromptReadItem(const std::string& group, const std::string& item) {
  return SendData(group, item, "");
}

std::string PromptDialect::PromptWriteItem(const std::string& group, const std::string& item,
                                           const std::string& value) {
  return SendData(group, item, value);
}

std::string PromptDialect::PromptWriteItemPair(const std::string& group, const std::string& item,
                                               const std::string& argument, const std::string& code) {
  // The code goes out first although it is the last parameter: argument "5" with code "A" is sent
  // as "DA5".
  return SendData(group, item, code + argument);
}

std::string PromptDialect::PromptReadItemRetry(int count, const std::string& group, const std::string& item) {
  return RetryUntilAnswered(count, [&] { return PromptReadItem(group, item); });
}

std::string PromptDialect::PromptWriteItemRetry(int count, const std::string& group, const std::string& item,
                                                const std::string& value) {
  return RetryUntilAnswered(count, [&] { return PromptWriteItem(group, item, value); });
}

std::string PromptDialect::PromptWriteItemPairRetry(int count, const std::string& group, const std::string& item,
                                                    const std::string& argument, const std::string& code) {
  return RetryUntilAnswered(count, [&] { return PromptWriteItemPair(group, item, argument, code); });
}

std::string PromptDialect::PromptWriteItemPairOnce(int count, const std::string& group, const std::string& item,
                                                   const std::string& argument, const std::string& code) {
  const std::string data = code + argument;
  if (!SafeOnTheLine(data)) return "";
  bool selected = false;
  // Only the selection is repeated, as it applies no step: count 3 allows four tries, and the
  // first success ends them.
  for (int attempt = 0; attempt <= count && !selected; ++attempt) selected = PromptSelectItem(group, item);
  return selected ? TransactTrimmedOnce(link_, "D" + data + "\r") : "";
}

std::string PromptDialect::PromptReadItemName(const std::string& group, const std::string& item) {
  if (TransactTrimmed(link_, "G" + group + "\r") != kPrompt) return "";
  return TransactTrimmed(link_, "I" + item + "\r");
}

std::string PromptDialect::PromptReadItemNameRetry(int count, const std::string& group, const std::string& item) {
  // Trimming turns the ten blanks of an empty answer into "", so an empty name is asked for again.
  return RetryUntilAnswered(count, [&] { return TrimBlanks(PromptReadItemName(group, item)); });
}

}  // namespace virdal
