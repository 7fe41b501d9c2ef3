#include "transfer/number_forms.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "files/definition_lookups.h"
#include "items/item_events.h"
#include "items/item_validation.h"
#include "platform/controls.h"
#include "transfer/definition_field.h"
#include "transfer/sent_rows.h"

namespace virdal {

namespace {

using Column = DefinitionColumn;

constexpr int kInvalid = 1;
// The items that hold a text, not a number: the tag, and the pulse models' tag behind its ROM part.
constexpr std::string_view kTextItems[] = {"02", "90_tag"};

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

bool IsTextItem(const DefinitionData& definition, int row) {
  return std::ranges::find(kTextItems, DefinitionField(definition, row, Column::kItem)) != std::end(kTextItems);
}

// The row's stored value, which DOWNLOAD sends, begins with no number, while its box may show one
// made from a part of it.
bool StoresNoNumber(const ScreenState& screen, int row) {
  const ItemAddress address = ItemAddressOf(screen.Definition.Data, row);
  return HoldsNoNumber(screen.Image.Value(address.group, address.item));
}

// The row's value box the user can type in; nullptr for none.
const TextBox* TypedBox(const ScreenState& screen, int box) {
  const auto* text_box = box < 0 ? nullptr : screen.form().Find<TextBox>("Text", box);
  return text_box && text_box->Visible() && text_box->Enabled() && !text_box->Locked() ? text_box : nullptr;
}

// A value box DOWNLOAD sends that holds a number: its row and box.
struct NumberBox {
  int row;
  int index;
  const TextBox& box;
};

// Every such box the user can type in, in row order.
std::vector<NumberBox> NumberBoxes(const ScreenState& screen) {
  const DefinitionData& definition = screen.Definition;
  const int text_column = ColumnIndex(definition.Profile.layout, Column::kTextIndex);
  std::vector<NumberBox> boxes;
  for (int row = 0; row < definition.Profile.data_rows; ++row) {
    if (!IsSentRow(definition, row) || IsTextItem(definition, row)) continue;
    const int index = ControlIndexAt(definition.Data, row, text_column);
    if (const TextBox* text_box = TypedBox(screen, index)) boxes.push_back({row, index, *text_box});
  }
  return boxes;
}

}  // namespace

void StoreNumberBoxes(ScreenState& screen) {
  for (const NumberBox& number : NumberBoxes(screen)) StoreShownNumber(screen, number.row, number.box.Text());
}

bool CheckNumberForms(ScreenState& screen) {
  bool plain = true;
  for (const NumberBox& number : NumberBoxes(screen)) {
    if (!IsNoPlainNumber(screen, number.row, number.box.Text()) && !StoresNoNumber(screen, number.row)) continue;
    MarkTextInvalid(screen, number.index, kInvalid);
    plain = false;
  }
  return plain;
}

}  // namespace virdal
