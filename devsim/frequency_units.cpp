#include "devsim/frequency_units.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "files/definition_lookups.h"
#include "files/definition_profile.h"

namespace devsim {

namespace {

using virdal::DefinitionColumn;

constexpr const char* kUnitGroup = "01";
constexpr const char* kUnitItem = "11";

struct UnitCode {
  std::string_view code;
  std::string_view unit;
};

struct FamilyCodes {
  virdal::ScreenId screen;
  UnitCode codes[3];
};

constexpr FamilyCodes kFamilyCodes[] = {
    {virdal::ScreenId::QyConfig_V2, {{"0", "Hz"}, {"1", "kHz"}, {"2", "mHz"}}},
    {virdal::ScreenId::g2QyConfig_V3, {{"1", "Hz"}, {"2", "kHz"}, {"0", "mHz"}}},
};

bool IsFrequencyUnit(const std::string& unit) { return unit == "Hz" || unit == "kHz" || unit == "mHz"; }

const std::string& Column(const virdal::DefinitionData& definition, int row, DefinitionColumn column) {
  return definition.Data.Cell(row, virdal::ColumnIndex(definition.Profile.layout, column));
}

}  // namespace

void BindFrequencyUnits(Personality& device, virdal::ScreenId screen, const virdal::DefinitionData& definition) {
  const auto family = std::ranges::find(kFamilyCodes, screen, &FamilyCodes::screen);
  StoredItem* unit_item = device.store().Find(kUnitGroup, kUnitItem);
  if (family == std::end(kFamilyCodes) || !unit_item) return;
  auto bound = std::make_shared<std::vector<StoredItem*>>();
  for (int row = 0; row < definition.Data.rows(); ++row) {
    const std::string& unit = Column(definition, row, DefinitionColumn::kUnit);
    StoredItem* item = IsFrequencyUnit(unit) ? device.store().Find(Column(definition, row, DefinitionColumn::kGroup),
                                                                   Column(definition, row, DefinitionColumn::kItem))
                                             : nullptr;
    if (!item || item == unit_item) continue;
    item->unit = unit;
    bound->push_back(item);
  }
  unit_item->dialogue = [&device, family, bound](const std::string& data) -> std::optional<std::string> {
    const auto code = std::ranges::find(family->codes, data, &UnitCode::code);
    if (code != std::end(family->codes) && device.Mode() == "1")
      for (StoredItem* item : *bound) item->unit = std::string(code->unit);
    return std::nullopt;
  };
}

}  // namespace devsim
