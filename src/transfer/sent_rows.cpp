/*
 * Sorts definition rows into those DOWNLOAD sends and the rest, from their group, download
 * condition, send slot and item code. A row qualifies by its own slot or through another row of
 * the same item, but its own condition must be set either way.
 */
#include "transfer/sent_rows.h"

#include <string>

#include "files/definition_lookups.h"
#include "transfer/definition_field.h"

namespace virdal {

namespace {

using Column = DefinitionColumn;

// The row's group is "01" and its condition is set.
bool HasSendCondition(const DefinitionData& definition, int row) {
  const std::string& condition = DefinitionField(definition, row, Column::kDownloadCondition);
  return DefinitionField(definition, row, Column::kGroup) == "01" && !condition.empty() && condition != "N";
}

// For "12_100" this looks for another row of item 12 that has a send slot. Comparing the item
// number alone is enough, because HasSendSlot admits only rows of group "01".
bool IsPartOfSentItem(const DefinitionData& definition, int row) {
  if (DefinitionField(definition, row, Column::kItem).find('_') == std::string::npos) return false;
  const int item = ItemAddressOf(definition.Data, row).item;
  for (int other = 0; other < definition.Profile.data_rows; ++other)
    if (other != row && ItemAddressOf(definition.Data, other).item == item && HasSendSlot(definition, other)) return true;
  return false;
}

}  // namespace

bool HasSendSlot(const DefinitionData& definition, int row) {
  return HasSendCondition(definition, row) && !DefinitionField(definition, row, Column::kSendSlot).empty();
}

bool IsSentRow(const DefinitionData& definition, int row) {
  return HasSendSlot(definition, row) || (HasSendCondition(definition, row) && IsPartOfSentItem(definition, row));
}

}  // namespace virdal
