/*
 * Finds the text of the unit in which the device measures its input. A profile per screen says
 * whether its rules are matched by definition name or by input kind; the first matching rule names
 * a source, and the source says whether to ask the device, return a fixed text or read a label.
 * The input kind comes from the stored value image, while the unit itself is read live from the
 * device. Whatever cannot be resolved ends as "".
 */
#include "transfer/input_range_unit.h"

#include <span>
#include <string_view>

#include "common/application.h"
#include "common/eeprom/model_families.h"
#include "common/protocol/prompt_dialect.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "transfer/input_kind.h"

namespace virdal {

namespace {

// Repeats after the first attempt, so a silent device is asked six times.
constexpr int kRetries = 5;
constexpr const char* kUnitGroup = "01";
// Device replies are matched against this field in whichever option section the source names.
constexpr int kReplyField = 1;
// The stored input type whose kind chooses the universal compact screen's unit.
constexpr int kInputKindGroup = 1;
constexpr int kInputKindItem = 0;

// Where a model's unit comes from.
enum class UnitFrom { kNothing, kDeviceItem, kFixedText, kUnitLabel };

// Only the fields that belong to the value of from are used; the others keep their defaults.
struct UnitSource {
  UnitFrom from = UnitFrom::kNothing;
  // kDeviceItem: the item read, and the section and field of the row that holds its reply.
  std::string_view item = {};
  std::string_view section = {};
  int field = 0;
  // kFixedText: the unit.
  std::string_view text = {};
  // kUnitLabel: the `lbl_unit` element whose caption is the unit.
  int label = -1;
};

// Two lookups in one: the reply to item 21 is searched in field 1 of "$I21", and field 2 of the
// row found is the unit.
constexpr UnitSource kTemperatureUnit{.from = UnitFrom::kDeviceItem, .item = "21", .section = "$I21", .field = 2};
constexpr UnitSource kPercent{.from = UnitFrom::kFixedText, .text = "%"};

// What the keys of a screen's rules match: the definition name (as a pattern, "#" one digit, "?"
// one character) or the input kind.
enum class UnitKey { kModelPattern, kInputKind };

struct UnitRule {
  std::span<const std::string_view> keys;
  UnitSource source;
};

struct RangeUnitProfile {
  ScreenId screen;
  UnitKey key;
  std::span<const UnitRule> rules;
  // When no rule's key matches.
  UnitSource otherwise = {};
};

// "#" stands for exactly one digit and the rest is literal, so "G2YT.def" matches the first
// pattern but "G2YT2.def" needs the second.
constexpr std::string_view kCompactTemperatureModels[] = {"G#YT.def", "G#YT2.def", "G#YR.def", "G#YR2.def"};
constexpr std::string_view kCompactTypedModels[] = {"G#YM.def",  "G#YM2.def", "G#YV.def",
                                                    "G#YV2.def", "G#YF.def",  "G#YF2.def"};
constexpr UnitRule kCompactRules[] = {
    {kCompactTemperatureModels, kTemperatureUnit},
    {kCompactTypedModels, {.from = UnitFrom::kDeviceItem, .item = "10", .section = "$I10", .field = 5}},
};

constexpr std::string_view kTemperatureKinds[] = {"$I10TC", "$I10RTD"};
constexpr std::string_view kDcKind[] = {"$I10DC"};
constexpr std::string_view kPotentiometerKind[] = {"$I10PM"};
// DC types have their own section, "$I10DC", so their reply is searched there and not in "$I10" as
// on the compact screen.
constexpr UnitRule kUniversalRules[] = {
    {kTemperatureKinds, kTemperatureUnit},
    {kDcKind, {.from = UnitFrom::kDeviceItem, .item = "10", .section = "$I10DC", .field = 5}},
    {kPotentiometerKind, kPercent},
};

constexpr std::string_view kMicroVoltageModel[] = {"G8YV2.def"};
constexpr std::string_view kMicroPotentiometerModel[] = {"G8YM2.def"};
constexpr UnitRule kMicroRules[] = {
    {kMicroVoltageModel, {.from = UnitFrom::kUnitLabel, .label = 2}},
    {kMicroPotentiometerModel, kPercent},
};

// Only the last profile has a fallback: a micro model with no rule of its own reads the
// temperature unit. On the other two screens an unmatched name or kind keeps kNothing and gives
// "".
constexpr RangeUnitProfile kProfiles[] = {
    {ScreenId::g2QyConfig, UnitKey::kModelPattern, kCompactRules},
    {ScreenId::g2UnivConfig, UnitKey::kInputKind, kUniversalRules},
    {ScreenId::g8QyConfig, UnitKey::kModelPattern, kMicroRules, kTemperatureUnit},
};

// Kinds are compared whole; only definition names are treated as patterns.
bool KeyMatches(UnitKey key, const std::string& subject, std::string_view rule_key) {
  return key == UnitKey::kInputKind ? subject == rule_key : MatchesNamePattern(subject, rule_key);
}

const UnitSource& SourceOf(const ScreenState& screen) {
  const RangeUnitProfile& profile = RowForScreen(kProfiles, screen.id());
  const std::string subject = profile.key == UnitKey::kInputKind
                                  ? InputKindOf(screen, screen.Image.Value(kInputKindGroup, kInputKindItem))
                                  : screen.DefFileName;
  // Rules are tried in table order and the first matching key wins, so a narrower pattern would
  // have to stand before a wider one.
  for (const UnitRule& rule : profile.rules)
    for (std::string_view key : rule.keys)
      if (KeyMatches(profile.key, subject, key)) return rule.source;
  return profile.otherwise;
}

// Talks to the device on each call and keeps nothing, so a unit changed on the device shows at the
// next call. A missing or unknown reply finds no row and gives "".
std::string DeviceUnit(ScreenState& screen, const UnitSource& source) {
  Application& app = screen.app();
  const std::string reply = PromptDialect(app.link(), app.device_item_names())
                                .PromptReadItemRetry(kRetries, kUnitGroup, std::string(source.item));
  const TextTable& rows = screen.Definition.Option(source.section);
  return rows.Cell(FindOptionRow(rows, reply, kReplyField), source.field);
}

}  // namespace

std::string GetInputRangeUnit(ScreenState& screen) {
  const UnitSource& source = SourceOf(screen);
  switch (source.from) {
    case UnitFrom::kNothing:
      return "";
    case UnitFrom::kDeviceItem:
      return DeviceUnit(screen, source);
    case UnitFrom::kFixedText:
      return std::string(source.text);
    case UnitFrom::kUnitLabel: {
      const auto* label = screen.form().Find<Label>("lbl_unit", source.label);
      // A form without that label gives "".
      return label ? label->Caption() : "";
    }
  }
  // Each enumerator returns above; this line gives a result for a value outside the enumeration.
  return "";
}

}  // namespace virdal
