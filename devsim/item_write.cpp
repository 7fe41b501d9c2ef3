#include "devsim/item_write.h"

#include <algorithm>

#include "common/text/numbers.h"

namespace devsim {

namespace {

std::string WithFault(const EchoFault& fault, const std::string& value) {
  switch (fault.kind) {
    case EchoFault::Kind::kNone:
      return value;
    case EchoFault::Kind::kNumberOff:
      return virdal::FormatNumber(virdal::LeadingNumber(value) + fault.amount);
    case EchoFault::Kind::kOtherText:
      return fault.text;
    case EchoFault::Kind::kBlankMissing: {
      std::string without = value;
      if (const auto blank = without.find(' '); blank != std::string::npos) without.erase(blank, 1);
      return without;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> TakeWrite(StoredItem& item, const std::string& written) {
  std::string value = written;
  if (item.options_in_force) item.options = item.options_in_force();
  if (!item.options.empty()) {
    const auto option = std::ranges::find(item.options, written, &ItemOption::code);
    if (option == item.options.end()) return std::nullopt;
    value = option->text;
  }
  item.value = WithFault(item.echo_fault, value);
  return item.echoes_code ? written : item.value;
}

EchoFault NumberOff(double amount) { return {EchoFault::Kind::kNumberOff, amount, ""}; }

EchoFault OtherText(std::string text) { return {EchoFault::Kind::kOtherText, 0, std::move(text)}; }

EchoFault BlankMissing() { return {EchoFault::Kind::kBlankMissing, 0, ""}; }

}  // namespace devsim
