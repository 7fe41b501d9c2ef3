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
// made from a part of it.
bool StoresNoNumber(const ScreenState& screen, int row) {
  const ItemAddress address = ItemAddressOf(screen.Definition.Data, row);
  return HoldsNoNumber(screen.Image.Value(address.group, address.item));
}

// A value box DOWNLOAD sends that holds a number, in view: its row and box, and whether the user
// can type in it.
struct NumberBox {
  int row;
  int index;
  const TextBox& box;

  bool Typed() const { return box.Enabled() && !box.Locked(); }
};

// Every such box, in row order.
std::vector<NumberBox> NumberBoxes(const ScreenState& screen) {
  const DefinitionData& definition = screen.Definition;
  const int text_column = ColumnIndex(definition.Profile.layout, Column::kTextIndex);
  std::vector<NumberBox> boxes;
  for (int row = 0; row < definition.Profile.data_rows; ++row) {
    if (!IsSentRow(definition, row) || IsTextItemRow(screen, row)) continue;
    const int index = ControlIndexAt(definition.Data, row, text_column);
    const auto* box = index < 0 ? nullptr : screen.form().Find<TextBox>("Text", index);
    if (box && box->Visible()) boxes.push_back({row, index, *box});
  }
  return boxes;
}

// A box the user can type in holds a number in its row's form, and its stored value begins with
// one. A box the screen fills (a fixed output's scale, a value its type locks) is judged when it
// shows digits: they must read as its number, since that is sent; a word it shows for its stored
// value ("Disable" for a cut-out off) is the screen's own.
bool HoldsPlainNumber(const ScreenState& screen, const NumberBox& number) {
  const std::string& text = number.box.Text();
  if (number.Typed()) return !IsNoPlainNumber(screen, number.row, text) && !StoresNoNumber(screen, number.row);
  return std::ranges::none_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
         !IsNoPlainNumber(screen, number.row, text);
}

}  // namespace

void StoreNumberBoxes(ScreenState& screen) {
  for (const NumberBox& number : NumberBoxes(screen)) StoreShownNumber(screen, number.row, number.box.Text());
}

bool CheckNumberForms(ScreenState& screen) {
  bool plain = true;
  for (const NumberBox& number : NumberBoxes(screen)) {
    if (HoldsPlainNumber(screen, number)) continue;
    MarkTextInvalid(screen, number.index, kInvalid);
    plain = false;
  }
  return plain;
}

}  // namespace virdal
