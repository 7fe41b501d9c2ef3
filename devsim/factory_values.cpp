#include "devsim/factory_values.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/text/numbers.h"
#include "devsim/item_write.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"

namespace devsim {

namespace {

using virdal::ScreenId;

// A group 01 item's value, and the unit the device answers after it where it has one.
struct FactoryValue {
  const char* item;
  const char* value;
  const char* unit = nullptr;
};

// The values of every model of a screen, or of one model ("" for every model).
struct FactorySettings {
  ScreenId screen;
  const char* model;
  std::vector<FactoryValue> values;
};

const FactorySettings kFactorySettings[] = {
    {ScreenId::QyConfig, "", {{"19", "0"}, {"20", "100"}}},
    {ScreenId::QyConfig, "QK", {{"14", "0"}, {"15", "1000"}}},
    {ScreenId::QyConfig, "QW", {{"14", "0"}, {"15", "100"}}},
    {ScreenId::QyConfig, "QLB", {{"14", "0"}, {"15", "1000"}}},
    {ScreenId::QyConfig, "QDE", {{"18", "1"}}},
    // A thermocouple K over 0 to 200 deg C, a 0-5 V output, the first alarm at 50 in engineering units.
    {ScreenId::UnivConfig,
     "",
     {{"10", "Tc-2: K(CA)"},
      {"11", "V-1: 0-5V"},
      {"15", "200"},
      {"20", "100"},
      {"38", "AL1SET REAL"},
      {"26", "50"},
      {"82", "2"},
      {"83", "2"}}},
    {ScreenId::QyConfig_V2,
     "",
     {{"08", "0"}, {"09", "1"}, {"12", "10"}, {"13", "100"}, {"14", "0"}, {"15", "1000"}, {"18", "100"},
      {"19", "100"}, {"20", "100"}, {"21", "50"}, {"22", "50"}, {"24", "50"}, {"25", "10"}, {"33", "1"}}},
    {ScreenId::QyConfig_V3, "QDE2", {{"15", "1"}, {"18", "1"}}},
    {ScreenId::QyConfig_V3, "QKD2", {{"15", "1"}, {"18", "1"}}},
    {ScreenId::QyConfig_V3, "QHK2", {{"15", "1"}, {"18", "1"}}},
    {ScreenId::QyConfig_V3, "QEDL2", {{"20", "100"}}},
    {ScreenId::QyConfig_V3, "QEKD2", {{"20", "100"}}},
    {ScreenId::QyConfig_V3, "QKJ2", {{"15", "1000"}}},
    {ScreenId::QyConfig_V3, "QDJ2", {{"15", "1000"}}},
    {ScreenId::QyConfig_V3, "QWX2", {{"08", "10"}, {"24", "10"}, {"26", "1"}}},
    // The counters count one to one, up to 1 kHz.
    {ScreenId::QyConfig_V3, "QDK2", {{"04", "1"}, {"05", "1"}, {"06", "1000"}, {"07", "50"}}},
    {ScreenId::QyConfig_V3, "QDZ3", {{"05", "1"}, {"06", "1"}, {"07", "1000"}, {"08", "50"}}},
    // A DC input of 4 to 20 mA, the linearization off, both outputs over their ranges.
    {ScreenId::g2UnivConfig,
     "",
     {{"00", "DC"},
      {"10", "DC 4-20mA"},
      {"14", "4.000"},
      {"15", "20.000"},
      {"25", "OFF"},
      {"11", "DC 4-20mA"},
      {"12", "4.000"},
      {"13", "20.000"},
      {"41", "DC 0-10V"},
      {"42", "0"},
      {"43", "10"}}},
    {ScreenId::g8QyConfig, "", {{"12", "1 5"}, {"13", "0.8 5.2"}, {"42", "4 20"}, {"43", "3.2 20.8"}}},
    {ScreenId::g8QyConfig, "G8YV2", {{"14", "4 20"}}},
    {ScreenId::g8QyConfig, "G8YT2", {{"14", "0 500"}}},
    {ScreenId::g8QyConfig, "G8YR2", {{"14", "0 100"}}},
    {ScreenId::g8QyConfig, "G8YM2", {{"14", "0 100"}}},
    {ScreenId::g2QyConfig_V2, "", {{"09", "10000 0"}, {"26", "20 4"}, {"12", "100"}, {"11", "110"}, {"30", "1.5"}}},
    {ScreenId::g2QyConfig_V3,
     "",
     {{"20", "1000"},
      {"21", "500"},
      {"12", "10", "Hz"},
      {"13", "1", "kHz"},
      {"43", "4.000", "mA"},
      {"44", "20.000", "mA"},
      {"18", "0"},
      {"19", "100"}}},
    {ScreenId::g2QyConfig_V4,
     "",
     {{"14", "0"}, {"15", "20"}, {"13", "10"}, {"18", "5"}, {"09", "0.5"}, {"22", "4"}, {"23", "20"}, {"19", "0"},
      {"20", "100"}}},
    {ScreenId::g2QyConfig_V5,
     "",
     {{"14", "0"}, {"15", "100"}, {"13", "50"}, {"18", "10"}, {"09", "1.0"}, {"22", "4"}, {"23", "20"}, {"19", "0"},
      {"20", "100"}}},
};

// The compact first generation's scales: the limits of its type's row (fields 2 and 3), answered
// with two decimals and the type's unit (field 5; a temperature in deg C).
struct TypeScale {
  const char* section;
  const char* item;
  const char* low_item;
  const char* high_item;
};
constexpr TypeScale kCompactScales[] = {{"$I10", "10", "14", "15"}, {"$I11", "11", "12", "13"}};
constexpr int kTextField = 1;
constexpr int kLowField = 2;
constexpr int kHighField = 3;
constexpr int kUnitField = 5;
constexpr const char* kTemperatureUnit = "deg C";

void SetTypeScales(Personality& device, const virdal::DefinitionData& definition) {
  for (const TypeScale& scale : kCompactScales) {
    const virdal::TextTable& types = definition.Option(scale.section);
    const int row = virdal::FindOptionRow(types, device.store().Value("01", scale.item), kTextField);
    if (row < 0) continue;
    const std::string& unit = types.Cell(row, kUnitField);
    for (const auto& [item, field] : {std::pair{scale.low_item, kLowField}, {scale.high_item, kHighField}}) {
      StoredItem* stored = device.store().Find("01", item);
      if (!stored) continue;
      stored->value = virdal::FormatFixedDecimals(virdal::LeadingNumber(types.Cell(row, field)), 2);
      stored->unit = unit.empty() ? kTemperatureUnit : unit;
    }
  }
}

// The decimals a family's device writes the numbers of the items its definition keeps as numbers
// with: the compact first generation answers its scales with two ("4.00"), the universal compact
// with three ("4.000").
struct FamilyDecimals {
  ScreenId screen;
  int decimals;
};
constexpr FamilyDecimals kFamilyDecimals[] = {{ScreenId::g2QyConfig, 2}, {ScreenId::g2UnivConfig, 3}};
constexpr const char* kNumberForm = "VAL";

int FamilyNumberDecimals(ScreenId screen) {
  for (const FamilyDecimals& family : kFamilyDecimals)
    if (family.screen == screen) return family.decimals;
  return 0;
}

// The item of a row the user types a value into, where the device keeps it as a number: no option,
// no tag, not a reading, no table or dialogue of its own.
StoredItem* TypedNumberItem(Personality& device, const virdal::DefinitionData& definition, int row) {
  const auto cell = [&](virdal::DefinitionColumn column) -> const std::string& {
    return definition.Data.Cell(row, virdal::ColumnIndex(definition.Profile.layout, column));
  };
  using C = virdal::DefinitionColumn;
  if (cell(C::kTextIndex).empty() || !cell(C::kOptionKey).empty() || cell(C::kDisplayOnly) == "Y") return nullptr;
  StoredItem* item = device.store().Find(cell(C::kGroup), cell(C::kItem));
  if (!item || item->tag || item->table || item->dialogue || !item->options.empty() || !item->option_texts.empty())
    return nullptr;
  return item;
}

// A device keeps each number setting in one format, the decimals it leaves the factory with: a
// number written is kept, and answered, in that format ("5" as "5.00"). An item its definition
// keeps as a number takes at least its family's decimals; any other item keeps a whole number as
// sent.
void KeepNumberFormats(Personality& device, ScreenId screen, const virdal::DefinitionData& definition) {
  for (int row = 0; row < definition.Data.rows(); ++row) {
    StoredItem* item = TypedNumberItem(device, definition, row);
    const std::optional<int> shown = item ? ShownDecimals(item->value) : std::nullopt;
    if (!shown) continue;
    const bool number_form =
        definition.Data.Cell(row, virdal::ColumnIndex(definition.Profile.layout, virdal::DefinitionColumn::kValueForm)) ==
        kNumberForm;
    const int decimals = number_form ? std::max(*shown, FamilyNumberDecimals(screen)) : *shown;
    if (decimals == 0) continue;
    item->decimals = std::max(item->decimals, decimals);
    item->value = InNumberFormat(item->value, item->decimals);
  }
}

}  // namespace

void SetFactoryValues(Personality& device, ScreenId screen, const virdal::DefinitionData& definition,
                      const std::string& model_name) {
  if (screen == ScreenId::g2QyConfig) SetTypeScales(device, definition);
  for (const FactorySettings& factory : kFactorySettings) {
    if (factory.screen != screen || (*factory.model && model_name != factory.model)) continue;
    for (const FactoryValue& value : factory.values) {
      StoredItem* item = device.store().Find("01", value.item);
      if (!item) continue;
      item->value = value.value;
      if (value.unit) item->unit = value.unit;
    }
  }
  KeepNumberFormats(device, screen, definition);
}

}  // namespace devsim
