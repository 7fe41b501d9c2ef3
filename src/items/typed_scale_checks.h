#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// A scale of the compact and micro screens judged against the limits of a chosen type: where the
// type's name is read, where the limits stand, how the two ends are stored and what each end must
// meet. CHECK's key tables use it for every scale pair (row_check_profile.cpp).

// The type's name: the trimmed value of an item, or the trimmed text of a list box.
enum class TypeSource { kItem, kList };

// The two ends: two items, or the two tokens of one item (0 % value first, or 100 % value first).
// A token scale's key ending in "_0" names its 0 % end, any other its 100 % end.
enum class ScaleStorage { kTwoItems, kTokensLowFirst, kTokensHighFirst };

enum class ScaleEndTest {
  // Both ends: the signed span (high - low) at least the least span; then the key's end in range.
  kSpanAndOwnEnd,
  // The low end: at least the lowest value and the span at least the least span; the high end:
  // at most the highest value.
  kLowEndWithSpanHighEndTop,
};

struct TypedScale {
  std::string_view section;
  TypeSource type_source;
  int type_index;
  // Lowest value, highest value and least span stand in this column and the next two.
  int first_limit_column;
  ScaleStorage storage;
  int low_item;
  // The same as low_item for a token scale.
  int high_item;
  ScaleEndTest test = ScaleEndTest::kSpanAndOwnEnd;
  // A span short of the least span by less than this still passes.
  double span_allowance = 0;
  // The span is taken to three decimals before it is compared.
  bool span_in_thousandths = false;
  // The limits, given in deg C, are compared in the shown temperature unit.
  bool temperature = false;
};

// The group-1 end of the scale that `key` names: false for an empty value of the key's item, a
// type that no row of the section names, or an end that misses its test.
bool CheckTypedScale(ScreenState& screen, std::string_view key, const TypedScale& scale);

}  // namespace virdal
