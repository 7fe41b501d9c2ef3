/*
 * Makes frequency items answer with the unit last chosen through the unit item. Two kinds of
 * dialogue share one string: the unit item's dialogue stores the chosen unit there, and each
 * frequency item's dialogue copies it into its own item when data arrives. Both act only in
 * programming mode and return nothing, so the command goes on to be answered as for an item
 * without a dialogue. The device must outlive its items' dialogues, which hold a reference to it.
 */
#include "devsim/frequency_units.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "files/definition_lookups.h"
#include "files/definition_profile.h"

namespace devsim {

namespace {

using virdal::DefinitionColumn;

constexpr const char* kUnitGroup = "01";
constexpr const char* kUnitItem = "11";
constexpr const char* kUnitItemName = "unit frequency";
constexpr const char* kProgrammingMode = "1";
// "$in", "$ou": units the screen takes from the input or output type, which the device does not say.
constexpr const char* kUnitPlaceholder = "$";

struct UnitCode {
  std::string_view code;
  std::string_view unit;
};

struct FamilyCodes {
  virdal::ScreenId screen;
  UnitCode codes[3];
};

// The first code of a row is also the value an added unit item starts with: "0" for QyConfig_V2,
// "1" for g2QyConfig_V3. The same code differs between families: "0" is Hz in the first row and
// mHz in the second.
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
  if (family == std::end(kFamilyCodes)) return;
  if (!device.store().Has(kUnitGroup, kUnitItem))
    device.store().Define(kUnitGroup, kUnitItem, {kUnitItemName, std::string(family->codes[0].code)});
  StoredItem* unit_item = device.store().Find(kUnitGroup, kUnitItem);
  // The unit of the last code written; "" until one is.
  auto chosen = std::make_shared<std::string>();
  // Takes the place of any dialogue the unit item had. A code outside the family's table leaves
  // the earlier choice standing. The captured iterator stays good because the table is static.
  unit_item->dialogue = [&device, family, chosen](const std::string& data) -> std::optional<std::string> {
    const auto code = std::ranges::find(family->codes, data, &UnitCode::code);
    if (code != std::end(family->codes) && device.Mode() == kProgrammingMode) *chosen = code->unit;
    return std::nullopt;
  };
  for (int row = 0; row < definition.Data.rows(); ++row) {
    const std::string& unit = Column(definition, row, DefinitionColumn::kUnit);
    StoredItem* item = device.store().Find(Column(definition, row, DefinitionColumn::kGroup),
                                           Column(definition, row, DefinitionColumn::kItem));
    // The unit item itself is passed over, so its dialogue and unit are not overwritten by its own
    // row.
    if (!item || item == unit_item || unit.empty() || unit.starts_with(kUnitPlaceholder)) continue;
    item->unit = unit;
    // An item with a dialogue of its own keeps it and gets only the row's unit. This also stops an
    // item named by two rows from being bound twice, though the later row's unit wins.
    if (!IsFrequencyUnit(unit) || item->dialogue) continue;
    // The item pointer stays good because a std::map does not move its entries. With QyConfig_V2,
    // code "1" and then data "5" for this item turn its unit to kHz; other frequency items keep
    // theirs until data reaches them.
    item->dialogue = [&device, item, chosen](const std::string& data) -> std::optional<std::string> {
      if (!data.empty() && !chosen->empty() && device.Mode() == kProgrammingMode) item->unit = *chosen;
      return std::nullopt;
    };
  }
}

}  // namespace devsim
