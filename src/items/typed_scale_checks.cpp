/*
 * Judges one end of a scale against the limits of a type found by name in a definition section.
 * The scale's description selects where the name is read, how the ends are unpacked and which test
 * applies, so differently stored scales share one path. Both ends are read whichever one is
 * judged, because the span needs them.
 */
#include "items/typed_scale_checks.h"

#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "items/row_check_profile.h"
#include "items/type_limits.h"

namespace virdal {

namespace {

constexpr int kSpanDecimals = 3;

std::string TypeName(const ScreenState& screen, const TypedScale& scale) {
  if (scale.type_source == TypeSource::kItem) return TrimBlanks(ItemValue(screen, scale.type_index));
  const auto* list = ItemControl<ComboBox>(screen, "Combo", scale.type_index);
  return list ? TrimBlanks(list->Text()) : std::string();
}

struct ScaleEnds {
  double low;
  double high;
  bool key_names_low;
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Token order decides the ends: "4 20" stored low first and "20 4" stored high first both give low
// 4 and high 20.
ScaleEnds EndsOf(const ScreenState& screen, std::string_view key, const TypedScale& scale) {
  if (scale.storage == ScaleStorage::kTwoItems)
    return {ItemNumber(screen, scale.low_item), ItemNumber(screen, scale.high_item), ItemOfKey(key) == scale.low_item};
  const std::string& pair = ItemValue(screen, scale.low_item);
  const double first = LeadingNumber(FirstToken(pair));
  const double second = LeadingNumber(SecondToken(pair));
  const bool low_first = scale.storage == ScaleStorage::kTokensLowFirst;
  return {low_first ? first : second, low_first ? second : first, EndsWith(key, "_0")};
}

}  // namespace

bool CheckTypedScale(ScreenState& screen, std::string_view key, const TypedScale& scale) {
  if (ItemValue(screen, ItemOfKey(key)).empty()) return false;
  auto limits = LimitsOfType(screen.Definition.Option(scale.section), TypeName(screen, scale), scale.first_limit_column);
  if (!limits) return false;
  if (scale.temperature) limits = InShownTemperatureUnit(screen, *limits);
  const ScaleEnds ends = EndsOf(screen, key, scale);
  // The sign is kept, so a scale from 20 down to 4 has a span of -16 and misses a least span of
  // 10.
  double span = ends.high - ends.low;
  // Binary subtraction can fall just short of the decimal result: 0.3 - 0.1 comes out slightly
  // below 0.2. Formatting and reading back restores 0.2, so a span exactly at the limit passes.
  if (scale.span_in_thousandths) span = LeadingNumber(FormatFixedDecimals(span, kSpanDecimals));
  const bool span_reached = span + scale.span_allowance >= limits->least_span;
  if (scale.test == ScaleEndTest::kLowEndWithSpanHighEndTop)
    return ends.key_names_low ? limits->low <= ends.low && span_reached : ends.high <= limits->high;
  return span_reached && IsInRange(limits->high, limits->low, ends.key_names_low ? ends.low : ends.high);
}

}  // namespace virdal
