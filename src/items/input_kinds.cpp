/*
 * Follows the stored input kind through the definition's option tables: its "$I00" row names a
 * type section, and the stored input type names a row there. The lookups read the value image, not
 * the list boxes, so a choice has to be stored before they are asked.
 */
#include "items/input_kinds.h"

#include <algorithm>

#include "files/definition_lookups.h"
#include "items/item_lists.h"
#include "items/item_rows.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

constexpr int kKindSectionField = 2;
constexpr std::string_view kKindTypeSections[] = {"$I10DC", "$I10TC", "$I10RTD", "$I10PM"};

}  // namespace

std::optional<std::string> InputKindSection(const ScreenState& screen) {
  const TextTable& kinds = screen.Definition.Option(kInputKindSection);
  const int row = FindOptionRow(kinds, screen.Image.Value(kItemGroup, kInputKindItem), CompactTypeField::kName);
  // No such row gives nullopt, while a row with an empty column gives an empty text.
  if (row < 0) return std::nullopt;
  return kinds.Cell(row, kKindSectionField);
}

bool IsInputKindTypeSection(std::string_view section) {
  return std::find(std::begin(kKindTypeSections), std::end(kKindTypeSections), section) != std::end(kKindTypeSections);
}

std::string InputTypeSectionOf(const ScreenState& screen) {
  if (!ItemProfileOf(screen).input_types_by_kind) return std::string(kInputTypeSection);
  const std::optional<std::string> section = InputKindSection(screen);
  return section && IsInputKindTypeSection(*section) ? *section : std::string();
}

std::optional<std::string> StoredInputTypeUnit(const ScreenState& screen) {
  const std::string section = InputTypeSectionOf(screen);
  if (section.empty()) return std::nullopt;
  const TextTable& types = screen.Definition.Option(section);
  // StoredChoiceRow also finds a type stored as a row number, where the section's text rule allows
  // that.
  const int row = StoredChoiceRow(screen, section, screen.Image.Value(kItemGroup, kInputTypeItem));
  if (row < 0) return std::nullopt;
  return types.Cell(row, CompactTypeField::kUnit);
}

}  // namespace virdal
