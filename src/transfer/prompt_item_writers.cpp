/*
 * Sends single items to a device in the prompt dialect and returns the echo of the value, where an
 * empty string covers both a value that was held back and one that got no answer. The writers
 * share one pattern: a read shows whether the device answers for the item, and then the value goes
 * out. They differ in how they treat the tag, paired items and units. No state is kept between
 * calls.
 */
#include "transfer/prompt_item_writers.h"

#include <algorithm>

#include "common/link/serial_link.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "items/frequency_units.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr int kTagItem = 2;
constexpr long kUnitCodeWaitMs = 500;
constexpr long kBeforeValueWaitMs = 500;
constexpr const char* kUnitGroup = "01";
constexpr const char* kUnitItem = "11";
constexpr std::string_view kTagKey = "90_tag";
constexpr const char* kTagItemNumber = "90";
constexpr const char* kTagPart = "5";
constexpr std::string_view kPairKeys[] = {"11", "12"};
constexpr const char* kPairCode = "D";

// The codes of the frequency units, per screen.
struct UnitCodes {
  ScreenId screen;
  std::string_view hertz, kilohertz, millihertz;
};

// The same digit means different units on the two screens: "0" is hertz on QyConfig_V2 but
// millihertz on g2QyConfig_V3. A mixed-up row would therefore still send a valid code, only for
// the wrong unit.
constexpr UnitCodes kUnitCodes[] = {
    {ScreenId::QyConfig_V2, "0", "1", "2"},
    {ScreenId::g2QyConfig_V3, "1", "2", "0"},
};

bool Answered(PromptDialect& dialect, const std::string& group, const std::string& key) {
  return !dialect.PromptReadItemRetry(kRetries, group, key).empty();
}

}  // namespace

std::string WriteItemChecked(PromptDialect& dialect, const std::string& group, const std::string& key,
                             const std::string& value) {
  // The read comes first in the condition, so it is sent for the tag too; only its missing answer
  // is ignored there.
  if (!Answered(dialect, group, key) && LeadingNumber(key) != kTagItem) return "";
  return dialect.PromptWriteItemRetry(kRetries, group, key, value);
}

std::string FrequencyUnitCode(ScreenId screen, std::string_view unit) {
  const auto codes = std::ranges::find(kUnitCodes, screen, &UnitCodes::screen);
  if (codes == std::end(kUnitCodes)) return "";
  // The unit is compared exactly, so the caller trims its blanks first.
  if (unit == kHertz) return std::string(codes->hertz);
  if (unit == kKilohertz) return std::string(codes->kilohertz);
  if (unit == kMillihertz) return std::string(codes->millihertz);
  return "";
}

std::string WriteFrequencyItem(ScreenId screen, SerialLink& link, PromptDialect& dialect, const std::string& group,
                               const std::string& key, const std::string& value, const std::string& unit) {
  if (!Answered(dialect, group, key) && LeadingNumber(key) != kTagItem) return "";
  if (const std::string code = FrequencyUnitCode(screen, TrimBlanks(unit)); !code.empty()) {
    const std::string unit_echo = dialect.PromptWriteItemRetry(kRetries, kUnitGroup, kUnitItem, code);
    // The pause runs before the echo is looked at, so it also follows a failed write. With a unit
    // code the value goes out after two pauses, 1000 ms in all; without one after 500 ms.
    link.WaitFor(kUnitCodeWaitMs);
    // Going on would send a number that the device could take in the unit it held before.
    if (unit_echo.empty()) return "";
  }
  link.WaitFor(kBeforeValueWaitMs);
  return dialect.PromptWriteItemRetry(kRetries, group, key, value);
}

std::string WriteOneItem(PromptDialect& dialect, const std::string& group, const std::string& key,
                         const std::string& value) {
  if (key == kTagKey) {
    // The echo of this first write is dropped; the result rests on the pair write that follows.
    dialect.PromptWriteItemRetry(kRetries, group, kTagItemNumber, kTagPart);
    return dialect.PromptWriteItemPairRetry(kRetries, group, kTagItemNumber, value, kTagPart);
  }
  if (!Answered(dialect, group, key)) return "";
  if (std::ranges::find(kPairKeys, key) != std::end(kPairKeys))
    return dialect.PromptWriteItemPairRetry(kRetries, group, key, value, kPairCode);
  return dialect.PromptWriteItemRetry(kRetries, group, key, value);
}

}  // namespace virdal
