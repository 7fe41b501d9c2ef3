/*
 * Refuses a tag whose echo could pass for a device prompt, looking at the tag's row only once the
 * dialect and the tag's trimmed text make that possible.
 */
#include "items/tag_on_the_line.h"

#include "common/protocol/protocol_profile.h"
#include "common/protocol/reply_filters.h"
#include "items/item_rows.h"

namespace virdal {

namespace {

constexpr std::string_view kTagGroup = "01";

}  // namespace

bool TagTheLineCarries(const ScreenState& screen, std::string_view tag_item, std::string_view tag) {
  if (ProtocolProfileOf(screen.id()).dialect != Dialect::TextPrompt || !IsGroupPrompt(TrimBlanks(tag))) return true;
  const int row = FindItemRow(screen.Definition.Data, kTagGroup, tag_item);
  // A definition without the tag row is treated like a row without a label.
  return row >= 0 && !ItemRow(screen, row).Field(DefinitionColumn::kReplyPrefix).empty();
}

}  // namespace virdal
