#pragma once

#include <optional>
#include <string_view>

#include "files/screen_state.h"
#include "files/text_table.h"

namespace virdal {

// What a type row of an option section allows a scale: its lowest and highest value and its least
// span, as the CHECK rules of the compact and micro screens read them.
struct TypeLimits {
  double low;
  double high;
  double least_span;
};

// The limits of the first row whose column 1 is `type_name`, read as numbers from `first_column`
// and the two columns after it; nothing for an empty name or one no row holds.
std::optional<TypeLimits> LimitsOfType(const TextTable& section, std::string_view type_name, int first_column);

// Limits given in deg C, in the unit the caption of the first chosen temperature-unit button
// (optTempUnit, from button 0 on) names: "deg F" converts the ends and scales the least span by
// 9/5, "K" offsets the ends; unrounded. Any other caption, or no chosen button, leaves them.
TypeLimits InShownTemperatureUnit(const ScreenState& screen, TypeLimits limits);

}  // namespace virdal
