#include "transfer/number_forms.h"

#include <string>
#include <string_view>

#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "files/definition_lookups.h"
#include "items/item_events.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "platform/controls.h"
#include "transfer/sent_rows.h"

namespace virdal {

namespace {

using Column = DefinitionColumn;

constexpr int kInvalid = 1;
// A text that begins with no number ("abc"), which the device would take as none or keep as a
// text. A blank box is the blank test's; "NEEDLESS" is the dialect's word for an item the device
// does not use, which the send loops skip.
bool HoldsNoNumber(std::string_view text) {
  const std::string trimmed = TrimBlanks(text);
  return !trimmed.empty() && trimmed != ReplyCodeDialect::kNotApplicable && DecimalNumberLength(trimmed) == 0;
}

// A text the device would read as another quantity than the one shown, or as none: anything but a
// number in the row's form (ReadRowNumber). A blank box is the blank test's, "NEEDLESS" the
// dialect's.
bool IsNoPlainNumber(const ScreenState& screen, int row, std::string_view text) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed == ReplyCodeDialect::kNotApplicable) return false;
  return !ReadRowNumber(screen, row, text);
}

// The row's stored value, which DOWNLOAD sends, begins with no number, while its box may show one
// made from it: a file's word shows in the fine span box as 100.00.
bool StoresNoNumber(const ScreenState& screen, int row) {
  const ItemAddress address = ItemAddressOf(screen.Definition.Data, row);
  return HoldsNoNumber(screen.Image.Value(address.group, address.item));
}

// The row's value box the user can type in; nullptr for none.
const TextBox* TypedBox(const ScreenState& screen, int box) {
  const auto* text_box = box < 0 ? nullptr : screen.form().Find<TextBox>("Text", box);
  return text_box && text_box->Visible() && text_box->Enabled() && !text_box->Locked() ? text_box : nullptr;
}

}  // namespace

bool CheckNumberForms(ScreenState& screen) {
  const DefinitionData& definition = screen.Definition;
  const int text_column = ColumnIndex(definition.Profile.layout, Column::kTextIndex);
  bool plain = true;
  for (int row = 0; row < definition.Profile.data_rows; ++row) {
    if (!IsSentRow(definition, row) || IsTextItemRow(screen, row)) continue;
    const int box = ControlIndexAt(definition.Data, row, text_column);
    const TextBox* text_box = TypedBox(screen, box);
    if (!text_box || !(IsNoPlainNumber(screen, row, text_box->Text()) || StoresNoNumber(screen, row))) continue;
    MarkTextInvalid(screen, box, kInvalid);
    plain = false;
  }
  return plain;
}

}  // namespace virdal
