#include "items/compact_checks.h"

#include <array>
#include <cmath>
#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "items/row_check_profile.h"
#include "items/type_limits.h"
#include "items/typed_scale_checks.h"

namespace virdal::CompactChecks {

namespace {

constexpr int kInputGroupItem = 0;
constexpr int kInputLowItem = 14;
constexpr int kInputHighItem = 15;
// Lowest value, highest value and least span stand from this column on in every type section.
constexpr int kFirstLimitColumn = 2;
// The column of a "$I00" input group's row that names its input-type section.
constexpr int kInputSectionColumn = 2;
constexpr double kFineAdjustLimit = 5;

constexpr TypedScale kOutputScale = {"$I11", TypeSource::kItem, kOutputItem, kFirstLimitColumn,
                                     ScaleStorage::kTwoItems, 12, 13};
constexpr TypedScale kSecondOutputScale = {"$I41", TypeSource::kItem, 41, kFirstLimitColumn,
                                           ScaleStorage::kTwoItems, 42, 43};

// How an input type's limits are applied.
enum class InputKind { kTemperature, kDirectCurrent, kPotentiometer };

// The input scale within the limits of the input type's row of `section`: the absolute span at
// least the least span (the potentiometer's scale must also rise), the key's own end in range.
bool CheckInputScale(ScreenState& screen, std::string_view key, const TextTable& section, InputKind kind) {
  auto limits = LimitsOfType(section, ItemValue(screen, kInputTypeItem), kFirstLimitColumn);
  if (!limits) return false;
  if (kind == InputKind::kTemperature) limits = InShownTemperatureUnit(screen, *limits);
  const double low = ItemNumber(screen, kInputLowItem);
  const double high = ItemNumber(screen, kInputHighItem);
  if (std::fabs(high - low) < limits->least_span) return false;
  if (kind == InputKind::kPotentiometer && !(high > low)) return false;
  return IsInRange(limits->high, limits->low, ItemOfKey(key) == kInputLowItem ? low : high);
}

bool InputTypeIs(const ScreenState& screen, std::string_view type) {
  return TrimBlanks(ItemValue(screen, kInputTypeItem)) == type;
}

// The models of the compact first generation by their definition files.
struct ModelInputs {
  std::array<std::string_view, 6> files;
  InputKind kind;
};

constexpr ModelInputs kModelInputs[] = {
    {{"G2YT.def", "G2YT2.def", "G2YR.def", "G2YR2.def", "G8YT.def", "G8YR.def"}, InputKind::kTemperature},
    {{"G2YV.def", "G2YV2.def", "G2YF.def", "G2YF2.def", "G8YV.def", "G8YF.def"}, InputKind::kDirectCurrent},
    {{"G2YM.def", "G2YM2.def", "G8YM.def"}, InputKind::kPotentiometer},
};

constexpr std::string_view kUserDefinedType = "User's Define";

// The input-type sections of the universal compact screen's input groups.
struct SectionInputs {
  std::string_view section;
  InputKind kind;
  // A type of this name has a user table and no fixed limits ("" for none).
  std::string_view exempt_type;
};

constexpr SectionInputs kSectionInputs[] = {
    {"$I10TC", InputKind::kTemperature, "User's TC"},
    {"$I10RTD", InputKind::kTemperature, "User's RTD"},
    {"$I10DC", InputKind::kDirectCurrent, ""},
    {"$I10PM", InputKind::kPotentiometer, ""},
};

}  // namespace

bool CheckTag(ScreenState& screen, std::string_view) { return ValidateTagItem(screen); }

bool CheckScaleAgainstType(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, kOutputScale);
}

bool CheckScale2AgainstType(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, kSecondOutputScale);
}

bool ValidateInputRangeByModel(ScreenState& screen, std::string_view key) {
  if (ItemValue(screen, ItemOfKey(key)).empty()) return false;
  for (const ModelInputs& models : kModelInputs)
    for (std::string_view file : models.files)
      if (!file.empty() && file == screen.DefFileName) {
        if (models.kind == InputKind::kTemperature && InputTypeIs(screen, kUserDefinedType)) return true;
        return CheckInputScale(screen, key, InputTypes(screen), models.kind);
      }
  return false;
}

bool ValidateInputRange(ScreenState& screen, std::string_view key) {
  if (ItemValue(screen, ItemOfKey(key)).empty()) return false;
  const TextTable& groups = screen.Definition.Option("$I00");
  const int group_row = FindOptionRow(groups, ItemValue(screen, kInputGroupItem), 1);
  if (group_row < 0) return false;
  const std::string& section = groups.Cell(group_row, kInputSectionColumn);
  for (const SectionInputs& inputs : kSectionInputs)
    if (inputs.section == section) {
      if (!inputs.exempt_type.empty() && InputTypeIs(screen, inputs.exempt_type)) return true;
      return CheckInputScale(screen, key, screen.Definition.Option(inputs.section), inputs.kind);
    }
  return false;
}

bool CheckFineAdjustRange(ScreenState& screen, std::string_view key) {
  const std::string& value = ItemValue(screen, ItemOfKey(key));
  return !value.empty() && IsInRange(kFineAdjustLimit, -kFineAdjustLimit, LeadingNumber(value));
}

}  // namespace virdal::CompactChecks
