#include "items/type_units.h"

#include <optional>
#include <string_view>

#include "files/definition_lookups.h"
#include "items/compact_units.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr std::string_view kInputMarker = "$in";
constexpr std::string_view kOutputMarker = "$ou";
constexpr std::string_view kVoltOutputSource = "$I11";
constexpr std::string_view kSecondOutputSection = "$I41";
constexpr int kSecondOutputItem = 41;
constexpr int kTypeUnitField = 5;

// Column 5 of the section's row the stored value of the item names (its name, or its row number as
// the device and the files keep it); nothing for none.
std::optional<std::string> StoredTypeUnit(const ScreenState& screen, std::string_view section, int item) {
  const TextTable& types = screen.Definition.Option(section);
  const int row = StoredChoiceRow(screen, section, screen.Image.Value(kItemGroup, item));
  if (row < 0) return std::nullopt;
  return types.Cell(row, kTypeUnitField);
}

}  // namespace

std::string GetInputUnit(const ScreenState& screen, int) { return GetCompactInputUnit(screen); }

std::string GetOutputUnit(const ScreenState& screen, int row) {
  if (ItemRow(screen, row).FieldIs(DefinitionColumn::kUnitOptionKey, kVoltOutputSource)) return "V";
  return StoredTypeUnit(screen, kSecondOutputSection, kSecondOutputItem).value_or("");
}

std::string TypeUnitText(const ScreenState& screen, int row) {
  const std::string& unit = ItemRow(screen, row).Field(DefinitionColumn::kUnit);
  if (unit == kInputMarker) return GetInputUnit(screen, row);
  if (unit == kOutputMarker) return GetOutputUnit(screen, row);
  return unit;
}

}  // namespace virdal
