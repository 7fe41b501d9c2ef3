#pragma once

#include <string_view>

#include "files/screen_state.h"
#include "items/item_rows.h"

namespace virdal::QyConfigChecks {

// The first-generation models by the checks their input scale and settings take.

// QK, QW, QLB: a temperature input.
inline bool HasTemperatureScale(const ScreenState& screen) {
  static constexpr std::string_view kModels[] = {"QK.def", "QW.def", "QLB.def"};
  return ModelIsOneOf(screen, kModels);
}

// Every model whose name begins with QHW: the alarm items 24 to 30.
inline bool HasAlarmItems(const ScreenState& screen) {
  static constexpr std::string_view kPrefixes[] = {"QHW"};
  return ModelBeginsWithOneOf(screen, kPrefixes);
}

// QN, QHY and the QHW models: a voltage input with input ranges.
inline bool HasVoltageScale(const ScreenState& screen) {
  static constexpr std::string_view kModels[] = {"QN.def", "QHY.def"};
  return ModelIsOneOf(screen, kModels) || HasAlarmItems(screen);
}

}  // namespace virdal::QyConfigChecks
