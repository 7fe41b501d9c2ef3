/*
 * Rewrites the replies of a few models, chosen by definition file name, into the texts the screen
 * works with. The counter path is driven by a rule table and edits a value already in the image,
 * so the value has to be stored first. The micro path takes a text and returns the new one without
 * storing it, after a separate test tells whether the row is concerned.
 */
#include "transfer/model_reply_rules.h"

#include <algorithm>
#include <iterator>

#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"
#include "transfer/input_range_unit.h"

namespace virdal {

namespace {

constexpr int kCounterGroup = 1;
constexpr const char* kDirectionSection = "$I09QDK2";
constexpr int kReportedField = 1;
constexpr int kKeptField = 2;

enum class Conversion { kDropUnit, kMapDirection };

struct CounterRule {
  std::string_view model;
  int item;
  Conversion conversion;
  // kDropUnit: the characters of the unit.
  std::size_t unit_length = 0;
};

// The same item number can need different cuts: item 7 loses one character on "QDK2.def" and two
// on "QDZ3.def".
constexpr CounterRule kCounterRules[] = {
    {"QDK2.def", 6, Conversion::kDropUnit, 2},  {"QDK2.def", 7, Conversion::kDropUnit, 1},
    {"QDK2.def", 9, Conversion::kMapDirection}, {"QDZ3.def", 7, Conversion::kDropUnit, 2},
    {"QDZ3.def", 8, Conversion::kDropUnit, 1},  {"QDZ3.def", 10, Conversion::kMapDirection},
};

constexpr std::string_view kMicroRangeModels[] = {"G8YR2.def", "G8YT2.def"};
constexpr std::string_view kMicroRangeItems[] = {"15_Min", "14_0"};
constexpr const char* kFahrenheit = "deg F";
// Subtracted from each number of a range the device gives in "deg F".
constexpr double kFahrenheitOffset = 25.6;

template <class Texts>
bool IsOneOf(const Texts& texts, std::string_view text) {
  return std::ranges::find(texts, text) != std::end(texts);
}

// Counts characters, not bytes, and does not look at what it cuts: with a length of 2, "120Hz"
// gives "120", and a second pass would give "1". Convert each stored reply once.
std::string WithoutUnit(const std::string& value, std::size_t unit_length) {
  const std::size_t length = Utf8Length(value);
  return length > unit_length ? Utf8Left(value, length - unit_length) : std::string();
}

std::string DirectionKept(const ScreenState& screen, const std::string& value) {
  const TextTable& directions = screen.Definition.Option(kDirectionSection);
  const int row = FindOptionRow(directions, value, kReportedField);
  return row < 0 ? value : directions.Cell(row, kKeptField);
}

std::string WithoutOffset(const std::string& number) { return FormatNumber(LeadingNumber(number) - kFahrenheitOffset); }

}  // namespace

void ConvertModelItemReply(ScreenState& screen, int item) {
  // The loop goes on after a match, so a model and item pair may have one row only; a second would
  // convert the converted value again.
  for (const CounterRule& rule : kCounterRules) {
    if (rule.model != screen.DefFileName || rule.item != item) continue;
    // Both conversions build a new string from this reference before SetValue replaces the stored
    // value.
    const std::string& value = screen.Image.Value(kCounterGroup, item);
    screen.Image.SetValue(
        kCounterGroup, item,
        rule.conversion == Conversion::kDropUnit ? WithoutUnit(value, rule.unit_length) : DirectionKept(screen, value));
  }
}

bool IsMicroRangeRow(const ScreenState& screen, std::string_view item) {
  return ModelIsOneOf(screen, kMicroRangeModels) && IsOneOf(kMicroRangeItems, item);
}

std::string ConvertMicroRange(ScreenState& screen, const std::string& value) {
  // The unit is fetched before the value is tested, so GetInputRangeUnit runs for an empty value
  // too.
  if (GetInputRangeUnit(screen) != kFahrenheit || value.empty()) return value;
  return WithoutOffset(FirstToken(value)) + " " + WithoutOffset(SecondToken(value));
}

}  // namespace virdal
