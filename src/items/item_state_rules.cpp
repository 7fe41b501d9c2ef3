/*
 * Hands an item value to the model rule that the screen's profile names. The choice path first
 * compares the address with the rule's own item and then reads the value back from the image, so a
 * choice must be stored before it is called.
 */
#include "items/item_state_rules.h"

#include "items/first_generation_rules.h"
#include "items/item_rows.h"
#include "items/third_generation_rules.h"

namespace virdal {

void ApplyItemStateRule(ScreenState& screen, std::string_view value) {
  switch (ItemProfileOf(screen).item_state_rule.rule) {
    case ItemStateRule::kNone:
      break;
    case ItemStateRule::kFilterItems:
      ApplyFilterItemState(screen, value);
      break;
    case ItemStateRule::kAlarmItems:
      ApplyAlarmItemState(screen, value);
      break;
  }
}

void ApplyItemStateRuleOfChoice(ScreenState& screen, ItemAddress address) {
  const ItemStateRuleUse& use = ItemProfileOf(screen).item_state_rule;
  if (address.group == use.group && address.item == use.item)
    ApplyItemStateRule(screen, screen.Image.Value(use.group, use.item));
}

}  // namespace virdal
