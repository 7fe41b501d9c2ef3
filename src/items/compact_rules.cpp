/*
 * Applies the consequences of a choice in a compact screen's list. A choice of input kind is
 * handed over whole; a type choice runs through unit reset, default scale, table tab and renewed
 * display, in that order. The profile decides which items have type defaults and whether input
 * types depend on a kind. Later steps rely on the scale already being in the value image.
 */
#include "items/compact_rules.h"

#include <algorithm>
#include <string>

#include "items/input_kind_rules.h"
#include "items/input_kinds.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/temperature_unit_events.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

// The table a user-table input type puts on the table tab; any other type of the four kinds shows
// the linearizer.
struct UserTable {
  std::string_view section;
  std::string_view type;
  void (*select)(ScreenState&);
};
constexpr UserTable kUserTables[] = {
    {"$I10TC", kUserTcInputType, SelectTcTableTab},
    {"$I10RTD", kUserRtdInputType, SelectRtdTableTab},
};

// A null result means that a choice of this item carries no default scale, which the caller treats
// as nothing to do.
const TypeDefaults* DefaultsOf(const ScreenState& screen, int item) {
  const auto& defaults = ItemProfileOf(screen).type_defaults;
  const auto found =
      std::find_if(defaults.begin(), defaults.end(), [item](const TypeDefaults& d) { return d.item == item; });
  return found == defaults.end() ? nullptr : &*found;
}

// Section and type must both match an entry for a user table to be selected. The type is taken
// from the list box itself, found by its control index, and the linearizer stays selected when no
// entry matches.
void ChooseTableTab(ScreenState& screen, const std::string& section, int combo) {
  const auto* list = ItemControl<ComboBox>(screen, "Combo", combo);
  const std::string type = list ? list->Text() : std::string();
  void (*select)(ScreenState&) = SelectLinearizerTableTab;
  for (const UserTable& table : kUserTables)
    if (table.section == section && table.type == type) select = table.select;
  select(screen);
}

// The unit labels, then the value boxes, of the pair of items from `low_item` on.
void ShowScaleAgain(ScreenState& screen, int low_item) {
  // With low_item 12 the pair is items 12 and 13. An item without a row yields a negative number
  // and is passed over, while the other is still shown.
  int rows[2];
  for (int offset = 0; offset < 2; ++offset)
    rows[offset] = FindItemRowByNumber(screen, kItemGroup, low_item + offset);
  for (int row : rows)
    if (row >= 0) SetItemUnitLabel(screen, row);
  for (int row : rows)
    if (row >= 0) SetupItemText(screen, row);
}

void ResetUnitFreedItem(ScreenState& screen) {
  const UnitFreedBox& freed = ItemProfileOf(screen).unit_freed_box;
  const int row = FindItemRow(screen.Definition.Data, "01", freed.item);
  // An item that is not shown on the screen keeps its stored value, as does a screen whose profile
  // names no such item.
  if (freed.item.empty() || row < 0 || !ItemRow(screen, row).Shown()) return;
  const ItemAddress address = ItemRow(screen, row).Address();
  screen.Image.SetValue(address.group, address.item, std::string(freed.reset_value));
  SetupItemText(screen, row);
}

}  // namespace

bool ApplyCompactComboRules(ScreenState& screen, ItemAddress address, int combo) {
  if (address.group != kItemGroup) return true;
  const bool by_kind = ItemProfileOf(screen).input_types_by_kind;
  if (by_kind && address.item == kInputKindItem) {
    SwitchInputKind(screen);
    return true;
  }
  const TypeDefaults* defaults = DefaultsOf(screen, address.item);
  if (!defaults) return true;
  const bool input_type = address.item == kInputTypeItem;
  // Must precede the default scale. The unit choice converts the values still in the boxes and
  // their change is stored, which would overwrite the new type's scale if it came later.
  if (input_type) SetTempUnitOption(screen);
  // An empty section in the profile entry means that it depends on the screen's input. If that
  // yields none either, no defaults are written and the pair is only shown again.
  const std::string section = defaults->section.empty() ? InputTypeSectionOf(screen) : std::string(defaults->section);
  if (!section.empty()) {
    // An unknown type stops here, before the table tab, the two scale rows or the unit-freed item
    // are touched.
    if (!SetScaleFromType(screen, combo, section, defaults->low_item)) return false;
    if (by_kind && input_type) ChooseTableTab(screen, section, combo);
  }
  ShowScaleAgain(screen, defaults->low_item);
  if (input_type) ResetUnitFreedItem(screen);
  return true;
}

}  // namespace virdal
