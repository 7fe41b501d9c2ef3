/*
 * Carries out what a list choice entails, driven by the rules in the screen's item profile. The
 * chosen text picks a row of a definition section, codes from that row go into the value image,
 * and then the dependent rows are shown from it. The follow-up comes last, when values and rows
 * are already up to date.
 */
#include "items/combo_lookup_rules.h"

#include <algorithm>

#include "common/protocol/reply_filters.h"
#include "items/fifth_input_type.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "items/table_tab.h"
#include "items/temperature_unit_events.h"

namespace virdal {

namespace {

// Points into the profile's own rule list. The first rule for the item wins, and an address
// outside the item group has none.
const ComboLookupRule* RuleOf(const ScreenState& screen, ItemAddress address) {
  if (address.group != kItemGroup) return nullptr;
  const auto& rules = ItemProfileOf(screen).combo_lookup_rules;
  const auto found =
      std::find_if(rules.begin(), rules.end(), [&](const ComboLookupRule& rule) { return rule.item == address.item; });
  return found == rules.end() ? nullptr : &*found;
}

// Joins two columns with one blank when the write names a second one: cells " 4" and "20 " give "4
// 20". A negative second column means that the first stands alone.
std::string WrittenValue(const TextTable& section, int row, const ItemWrite& write) {
  std::string value = TrimBlanks(section.Cell(row, write.column));
  if (write.second_column >= 0) value += " " + TrimBlanks(section.Cell(row, write.second_column));
  return value;
}

// The definition row of a key of group 1; a definition without it skips the key.
void ForEachRowOfKeys(ScreenState& screen, std::span<const std::string_view> keys, void (*show)(ScreenState&, int)) {
  for (std::string_view key : keys)
    if (const int row = FindItemRow(screen.Definition.Data, TwoDigitCode(kItemGroup), key); row >= 0) show(screen, row);
}

void RunFollowUp(ScreenState& screen, ComboFollowUp follow_up, const std::string& text) {
  switch (follow_up) {
    case ComboFollowUp::kNone: break;
    case ComboFollowUp::kFrameByValue:
      if (const FrameByValue* rule = ItemProfileOf(screen).frame_by_value) ShowFrameByValue(screen, *rule);
      break;
    case ComboFollowUp::kFifthInputType: InputTypeChosen(screen); break;
    case ComboFollowUp::kTableTabOfType: ApplyTableTabOfType(screen, text); break;
  }
}

}  // namespace

bool ApplyComboLookupRule(ScreenState& screen, ItemAddress address, const std::string& text) {
  const ComboLookupRule* rule = RuleOf(screen, address);
  if (!rule) return true;
  // Runs before the lookup, so a text found in no row still leaves the unit reset.
  if (rule->resets_temperature_unit) SetTempUnitOption(screen);
  if (!rule->section.empty()) {
    const TextTable& section = screen.Definition.Option(rule->section);
    const int row = FindOptionRow(section, text, rule->search_column);
    // Leaves before the first write, so a failed lookup cannot store part of a row's codes.
    if (row < 0) return false;
    for (const ItemWrite& write : rule->writes)
      screen.Image.SetValue(kItemGroup, write.item, WrittenValue(section, row, write));
  }
  // Both lists wait until all codes are written; otherwise a row could be shown from a mix of old
  // and new values.
  ForEachRowOfKeys(screen, rule->relabelled, SetItemUnitLabel);
  ForEachRowOfKeys(screen, rule->redrawn, SetupItemText);
  RunFollowUp(screen, rule->follow_up, text);
  return true;
}

}  // namespace virdal
