/*
 * Judges the input scale, the fine adjustment and the chosen input range. ValidateInputScale reads
 * both ends and passes them to the temperature or the voltage rule, depending on the model.
 * Temperature limits come from the input type's row and are converted to the shown unit before
 * comparing; range limits come from the list that the type's row names, by way of the text in the
 * range box. Results are painted on the two scale items or on the list box itself. A missing type,
 * list or limit counts as a pass.
 */
#include "items/qyconfig_checks.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "items/first_generation_rules.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/temperature_conversion.h"

namespace virdal::QyConfigChecks {

namespace {

constexpr int kScaleLowItem = 14;
constexpr int kScaleHighItem = 15;
constexpr double kFineAdjustLimit = 299.99;

struct ScaleLimits {
  double low;
  double high;
};

struct TemperatureLimits {
  ScaleLimits scale;
  double least_span;
};

// The type's limits, kept in deg C, in the unit shown: inwards to whole degrees in deg F and K; the
// least span grows with the degree in deg F.
TemperatureLimits InShownUnit(TemperatureLimits limits, const std::string& unit_text) {
  const std::optional<TemperatureUnit> unit = TemperatureUnitOf(unit_text);
  // Without a recognised unit the limits are used as stored, as for deg C.
  if (!unit || *unit == TemperatureUnit::kCelsius) return limits;
  const auto shown = [&](double celsius) { return ExactTemperature(TemperatureUnit::kCelsius, *unit, celsius); };
  const double least_span = *unit == TemperatureUnit::kFahrenheit ? limits.least_span * 9 / 5 : limits.least_span;
  // Rounding inwards keeps whole numbers at the edge within the true limits: 0 to 100 deg C is
  // 273.15 to 373.15 K and becomes 274 to 373. The span is a difference, so it takes no offset: 50
  // stays 50 in K and becomes 90 in deg F.
  return {{std::ceil(shown(limits.scale.low)), std::floor(shown(limits.scale.high))}, least_span};
}

// Both cells must be empty; a type with just one limit is still judged.
bool HasNoLimits(const TextTable& types, int type_row) {
  return types.Cell(type_row, InputTypeField::kLowLimit).empty() &&
         types.Cell(type_row, InputTypeField::kHighLimit).empty();
}

void PaintScale(ScreenState& screen, bool valid) {
  PaintItem(screen, kItemGroup, kScaleLowItem, valid);
  PaintItem(screen, kItemGroup, kScaleHighItem, valid);
}

bool ScaleLocked(const ScreenState& screen) {
  return IsItemLocked(screen, kItemGroup, kScaleLowItem) || IsItemLocked(screen, kItemGroup, kScaleHighItem);
}

// The limits of the range shown in the range list box, when the input type's list has limits and
// the box shows one of its ranges.
std::optional<ScaleLimits> ChosenRangeLimits(const ScreenState& screen, int type_row) {
  // The type's row gives the title of its range list, and the text in the box then selects the
  // ends within that list.
  const int list = RangeListTitled(screen, InputTypes(screen).Cell(type_row, InputTypeField::kRangeKey));
  const auto* box = ItemControl<ComboBox>(screen, "Combo", ItemProfileOf(screen).range_combo);
  const std::optional<RangeEnds> ends = box ? RangeListEnds(screen, list, box->Text()) : std::nullopt;
  if (!ends) return std::nullopt;
  return ScaleLimits{LeadingNumber(ends->low), LeadingNumber(ends->high)};
}

// The texts must match exactly, so a range written differently counts as not offered.
bool IsOffered(const ComboBox& box, const std::string& text) {
  for (int entry = 0; entry < box.ListCount(); ++entry)
    if (box.List(entry) == text) return true;
  return false;
}

// Both colours are set in either case, so a box marked earlier returns to normal once its range is
// valid.
void PaintList(ComboBox& box, bool valid) {
  box.SetBackColor(valid ? ItemColors::kNormalBack : ItemColors::kInvalidBack);
  box.SetForeColor(valid ? ItemColors::kNormalFore : ItemColors::kInvalidFore);
}

}  // namespace

bool ValidateInputScale(ScreenState& screen) {
  if (ScaleLocked(screen)) return true;
  const double low = ItemNumber(screen, kScaleLowItem);
  const double high = ItemNumber(screen, kScaleHighItem);
  // The temperature models are tested first, so a model in both groups would get the temperature
  // rule alone.
  if (ModelIsOneOf(screen, kTemperatureInputModels)) return ValidateTemperatureScale(screen, high, low);
  if (IsRangeListModel(screen)) return ValidateVoltageScale(screen, high, low);
  return true;
}

bool ValidateTemperatureScale(ScreenState& screen, double high, double low) {
  const int row = FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem));
  if (row < 0) return true;
  const TextTable& types = InputTypes(screen);
  // A type without limits (straight, linearizer, square root) measures no temperature: the device
  // keeps whatever scale it holds, which UPLOAD shows and a later DOWNLOAD sends back unchanged.
  if (HasNoLimits(types, row)) return true;
  const TemperatureLimits limits = InShownUnit({{LeadingNumber(types.Cell(row, InputTypeField::kLowLimit)),
                                                 LeadingNumber(types.Cell(row, InputTypeField::kHighLimit))},
                                                LeadingNumber(types.Cell(row, InputTypeField::kLeastSpan))},
                                               ChosenTemperatureUnit(screen));
  // Only the end that breaks its limit is painted, and the colour of the other end stays as it
  // was.
  if (low < limits.scale.low) {
    PaintItem(screen, kItemGroup, kScaleLowItem, false);
    return false;
  }
  if (high > limits.scale.high) {
    PaintItem(screen, kItemGroup, kScaleHighItem, false);
    return false;
  }
  // This also catches ends in the wrong order, as their span is negative. With limits 0 to 400 and
  // a least span of 50, a scale of 300 to 320 keeps both limits but fails here with a span of 20.
  const bool valid = high - low >= limits.least_span;
  PaintScale(screen, valid);
  return valid;
}

bool ValidateVoltageScale(ScreenState& screen, double high, double low) {
  // For a low end above zero, the span must be at least a third of it: 3 to 4 passes, as 1 x 3
  // reaches 3, but 4 to 5 fails, as 3 is less than 4.
  const bool valid = (high - low) * 3 >= low;
  PaintScale(screen, valid);
  return valid;
}

bool ValidateFineAdjust(ScreenState& screen) {
  return ValidateFineAdjustPair(screen, kFineAdjustLimit, FineAdjustOrder::kSpanAboveZero);
}

bool ValidateScaleByRangeTable(ScreenState& screen) {
  const int type_row = FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem));
  if (type_row < 0) return true;
  const std::optional<ScaleLimits> limits = ChosenRangeLimits(screen, type_row);
  if (!limits || ScaleLocked(screen)) return true;
  // Each end is judged by itself, not against the other. Within limits of 0 to 10, a low of 5 and
  // a high of 1 pass here; ValidateVoltageScale rejects them, as -4 x 3 is below 5.
  return RunEveryRule([&] { return CheckItemRangeUnlessEmpty(screen, limits->high, limits->low, kScaleLowItem); },
                      [&] { return CheckItemRangeUnlessEmpty(screen, limits->high, limits->low, kScaleHighItem); });
}

bool ValidateRangeChoice(ScreenState& screen) {
  auto* box = ItemControl<ComboBox>(screen, "Combo", ItemProfileOf(screen).range_combo);
  if (!box || box->Locked() || box->ListCount() == 0) return true;
  // On these models the item behind kOutputItem holds the input range. The stored value is
  // compared, not the text the box shows.
  const std::string& range = screen.Image.Value(kItemGroup, kOutputItem);
  const bool valid = range.empty() || IsOffered(*box, range);
  PaintList(*box, valid);
  return valid;
}

}  // namespace virdal::QyConfigChecks
