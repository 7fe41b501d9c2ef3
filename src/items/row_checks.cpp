/*
 * Judges one definition row's value box and paints the verdict. The row gives the box index and
 * the item key, the screen's profile gives the rule for that key, and the rule's one result
 * decides both the paint and the return value.
 */
#include "items/row_checks.h"

#include <algorithm>

#include "items/item_rows.h"
#include "items/item_validation.h"
#include "items/row_check_profile.h"

namespace virdal {

namespace {

KeyRule RuleOfKey(std::span<const KeyCheck> keys, std::string_view key) {
  const auto check =
      std::find_if(keys.begin(), keys.end(), [key](const KeyCheck& candidate) { return candidate.key == key; });
  return check == keys.end() ? nullptr : check->rule;
}

// A rule in own_keys hides one for the same key in the shared table; nullptr means that neither
// table has the key, which ValidateItemRow takes as valid.
KeyRule RuleOfKey(const RowCheckProfile& profile, std::string_view key) {
  const KeyRule own = RuleOfKey(profile.own_keys, key);
  return own ? own : RuleOfKey(profile.keys, key);
}

}  // namespace

bool ValidateItemRow(ScreenState& screen, int row_number) {
  const ItemRow row(screen, row_number);
  const int box_index = row.ControlIndex(DefinitionColumn::kTextIndex);
  if (box_index < 0 || !row.FieldIs(DefinitionColumn::kDownloadCondition, "Y")) return true;
  const auto* box = ItemControl<TextBox>(screen, "Text", box_index);
  if (!box || box->Locked()) return true;
  const RowCheckProfile& profile = RowCheckProfileOf(screen.id());
  const std::string& key = row.Field(DefinitionColumn::kItem);
  const KeyRule rule = RuleOfKey(profile, key);
  const bool valid = !rule || rule(screen, key);
  MarkTextInvalid(screen, box_index, valid ? 0 : 1, profile.valid_mark);
  return valid;
}

}  // namespace virdal
