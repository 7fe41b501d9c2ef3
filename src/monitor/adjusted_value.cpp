#include "monitor/adjusted_value.h"

#include <string>
#include <vector>

#include "common/protocol/reply_code_dialect.h"
#include "common/text/numbers.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "transfer/upload_items.h"
#include "transfer/upload_profile.h"

namespace virdal {

namespace {

// The definition rows of the item: one, or the rows of its parts ("28_zero", "28_span").
std::vector<int> RowsOfItem(const ScreenState& screen, std::string_view group, std::string_view item) {
  const int group_number = static_cast<int>(LeadingNumber(group));
  const int item_number = static_cast<int>(LeadingNumber(item));
  std::vector<int> rows;
  for (int row = 0; row < screen.Definition.Data.rows(); ++row) {
    const ItemAddress address = ItemAddressOf(screen.Definition.Data, row);
    if (address.group == group_number && address.item == item_number) rows.push_back(row);
  }
  return rows;
}

// The reply as a read of the row's item answers: a write's echo may come without the reply prefix
// that leads the read's answer ("0.29" for "FINZER0.29"), which UPLOAD's rules cut off unread.
std::string AsReadReply(const ScreenState& screen, int row, std::string_view reply) {
  const std::string& prefix = ItemRow(screen, row).Field(DefinitionColumn::kReplyPrefix);
  const bool dialect_word = reply == ReplyCodeDialect::kRefused || reply == ReplyCodeDialect::kNotApplicable;
  if (prefix.empty() || dialect_word || reply.starts_with(prefix)) return std::string(reply);
  return prefix + std::string(reply);
}

}  // namespace

void KeepAdjustedValue(ScreenState& screen, std::string_view group, std::string_view item, std::string_view reply) {
  const std::vector<int> rows = RowsOfItem(screen, group, item);
  if (rows.empty()) return;
  const int first = rows.front();
  const ItemAddress address = ItemAddressOf(screen.Definition.Data, first);
  const std::string value = reply.empty() ? ""
                                          : UploadedValue(screen, UploadProfileOf(screen.id()), first,
                                                          AsReadReply(screen, first, reply));
  if (screen.Image.Value(address.group, address.item) != value) screen.DataModified = true;
  screen.Image.SetValue(address.group, address.item, value);
  for (int row : rows)
    if (const ItemRow shown(screen, row); shown.Shown())
      ShowItemTextValue(screen, row, shown.ControlIndex(DefinitionColumn::kTextIndex));
}

}  // namespace virdal
