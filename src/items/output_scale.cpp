/*
 * Puts one default range text into two neighbouring output items, then refreshes the rows that
 * show the ends of those ranges. The values are stored first so that the labels and boxes are set
 * up with them in place.
 */
#include "items/output_scale.h"

#include <string_view>

#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "items/item_sections.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr std::string_view kGroup = "01";
constexpr int kFirstScaleItem = 12;
constexpr std::string_view kOutputTypeSection = "$I11";
constexpr std::string_view kScaleEndKeys[] = {"12_0", "12_100", "13_Min", "13_Max"};

// A key without a definition row gives a negative row and is skipped.
void ForEachScaleEnd(ScreenState& screen, void (*step)(ScreenState&, int)) {
  for (std::string_view key : kScaleEndKeys)
    if (const int row = FindItemRow(screen.Definition.Data, kGroup, key); row >= 0) step(screen, row);
}

}  // namespace

void ShowOutputScaleLabels(ScreenState& screen) {
  const std::string range = TypeRangePair(screen.Definition.Option(kOutputTypeSection), 0);
  screen.Image.SetValue(kItemGroup, kFirstScaleItem, range);
  screen.Image.SetValue(kItemGroup, kFirstScaleItem + 1, range);
  ForEachScaleEnd(screen, SetItemUnitLabel);
  ForEachScaleEnd(screen, SetupItemText);
}

}  // namespace virdal
