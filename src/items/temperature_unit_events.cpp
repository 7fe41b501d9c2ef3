/*
 * Handles the temperature-unit buttons and passes the choice on to the rows that show
 * temperatures. The click selects a path by the group's click kind; the path for the profile's
 * temperature rows stores the choice itself, while the others run after the store made here.
 * ApplyTemperatureUnit takes the old unit from a row's label, so label and value have to change
 * together. SetTempUnitOption works from the other end: it sets a button and leaves the rest to
 * the click.
 */
#include "items/temperature_unit_events.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "items/compact_units.h"
#include "items/first_generation_rules.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/option_events.h"
#include "items/temperature_conversion.h"
#include "items/temperature_rows.h"
#include "items/universal_input_units.h"

namespace virdal {

namespace {

constexpr std::string_view kScaleLowItem = "14";
constexpr std::string_view kScaleHighItem = "15";
constexpr std::string_view kCelsius = "deg C";

// The stored input type's limits in the chosen unit: whole numbers in deg F and K, as stored in
// deg C.
struct ScaleLimits {
  double low;
  double high;
};

// A limit of -200 is 73.2 in K and comes back as 73. In deg C, or when the unit is unknown, the
// stored number comes back unrounded.
double LimitInUnit(const std::string& limit, std::optional<TemperatureUnit> unit) {
  const double celsius = LeadingNumber(limit);
  if (!unit || *unit == TemperatureUnit::kCelsius) return celsius;
  return std::round(ExactTemperature(TemperatureUnit::kCelsius, *unit, celsius));
}

// The limits a scale end is rounded inward against: on the temperature-input models, when the
// stored input type is one of "$I10"; none otherwise, and such rows round to the nearest number.
std::optional<ScaleLimits> InwardRoundingLimits(const ScreenState& screen) {
  if (!ModelIsOneOf(screen, kTemperatureInputModels)) return std::nullopt;
  const int type = FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem));
  if (type < 0) return std::nullopt;
  // The limits are compared with converted values, so they are brought to the chosen unit too.
  const auto unit = TemperatureUnitOf(ChosenTemperatureUnit(screen));
  const TextTable& types = InputTypes(screen);
  return ScaleLimits{LimitInUnit(types.Cell(type, InputTypeField::kLowLimit), unit),
                     LimitInUnit(types.Cell(type, InputTypeField::kHighLimit), unit)};
}

// A converted value as a whole number; a scale end that rounds to the type's limit is rounded
// towards the inside of the range.
std::string WholeNumberText(const ItemRow& row, double converted, const std::optional<ScaleLimits>& limits) {
  if (limits) {
    // With a low limit of -200 deg C, a low end of -200 gives 73.2 in K; its nearest number 73
    // equals the limit and lies below the range, so ceil gives 74. A high end and limit of 37 deg
    // C give 98.6 in deg F, nearest 99, so floor gives 98.
    const double nearest = std::round(converted);
    if (row.FieldIs(DefinitionColumn::kItem, kScaleLowItem) && limits->low == nearest)
      return FormatWholeNumber(std::ceil(converted));
    if (row.FieldIs(DefinitionColumn::kItem, kScaleHighItem) && limits->high == nearest)
      return FormatWholeNumber(std::floor(converted));
  }
  return FormatWholeNumber(converted);
}

}  // namespace

void optTempUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index) {
  // The flag covers one click: this click clears it and stores nothing, and the next one is
  // handled in full.
  if (screen.UploadRunning) {
    screen.UploadRunning = false;
    return;
  }
  // Has to return before the store below, because on models that do not convert this click must
  // leave the stored unit alone.
  if (group.click == OptionClick::kTemperatureUnitOfTemperatureRows) {
    TemperatureRowsUnit_Click(screen, group, index);
    return;
  }
  StoreOptionValue(screen, group, index);
  if (group.click == OptionClick::kTemperatureUnitOfInputItems)
    ApplyInputTemperatureUnit(screen, TemperatureUnitCaption(screen, index));
  else if (group.click == OptionClick::kTemperatureUnitOfScaleItems)
    ApplyScaleTemperatureUnit(screen, TemperatureUnitCaption(screen, index));
  else if (screen.ItemBuildRunning)
    ShowTempUnitOptions(screen, index);
  else
    ApplyTemperatureUnit(screen, index);
}

void ApplyTemperatureUnit(ScreenState& screen, int index) {
  const std::string unit = TemperatureUnitCaption(screen, index);
  const std::optional<ScaleLimits> limits = InwardRoundingLimits(screen);
  for (int number = 0; number < DefinitionRows(screen); ++number) {
    const ItemRow row(screen, number);
    if (!ShowsTemperatureUnit(row)) continue;
    auto* label = ItemControl<Label>(screen, "lbl_unit", row.ControlIndex(DefinitionColumn::kUnitLabelIndex));
    auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
    if (!label || !box) continue;
    // Copied before ShowUnit changes the label, as the conversion below starts from the old unit.
    const std::string shown_unit = label->Caption();
    ShowUnit(*label, unit);
    // Comes before the unit test, so an empty box reads "0" even when its label showed no
    // temperature unit.
    if (box->Text().empty()) box->SetText("0");
    if (!TemperatureUnitOf(shown_unit)) continue;
    const double converted = ConvertTemperature(shown_unit, unit, LeadingNumber(box->Text()));
    box->SetText(WholeNumberText(row, converted, limits));
  }
}

void SetTempUnitOption(ScreenState& screen) {
  for (int index = 0; index < kTemperatureUnitButtons; ++index) {
    auto* button = ItemControl<OptionButton>(screen, kTemperatureUnitGroup, index);
    if (button && button->Caption() == kCelsius) {
      button->SetValue(true);
      return;
    }
  }
}

}  // namespace virdal
