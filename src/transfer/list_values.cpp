#include "transfer/list_values.h"

#include <string>

#include "items/item_colors.h"
#include "items/item_rows.h"
#include "platform/controls.h"
#include "transfer/qlb_input_types.h"
#include "transfer/sent_rows.h"

namespace virdal {

namespace {

using Column = DefinitionColumn;

// The row's list box that the user can choose in and that offers entries; nullptr for none.
ComboBox* ChoosableList(const ScreenState& screen, const ItemRow& row) {
  auto* box = ItemControl<ComboBox>(screen, "Combo", row.ControlIndex(Column::kComboIndex));
  return box && box->Visible() && box->Enabled() && !box->Locked() && box->ListCount() > 0 ? box : nullptr;
}

bool HoldsEntry(const ComboBox& box) {
  for (int entry = 0; entry < box.ListCount(); ++entry)
    if (box.List(entry) == box.Text()) return true;
  return false;
}

// A blank box is the blank test's, unless a stored value shows as that blank; a text must be one of
// the entries (or a name DOWNLOAD turns into the device's).
bool ShowsStoredEntry(const ScreenState& screen, const ItemRow& row, const ComboBox& box) {
  if (box.Text().empty()) return row.Value().empty();
  const ItemAddress address = row.Address();
  return HoldsEntry(box) || IsQlbInputTypeName(screen, address.group, address.item, box.Text());
}

void Paint(ComboBox& box, bool valid) {
  if (valid && box.BackColor() != ItemColors::kInvalidBack) return;
  box.SetBackColor(valid ? ItemColors::kNormalBack : ItemColors::kInvalidBack);
  box.SetForeColor(valid ? ItemColors::kNormalFore : ItemColors::kInvalidFore);
}

}  // namespace

bool CheckListValues(ScreenState& screen) {
  bool all_held = true;
  for (int number = 0; number < screen.Definition.Profile.data_rows; ++number) {
    const ItemRow row(screen, number);
    ComboBox* box = HasSendSlot(screen.Definition, number) ? ChoosableList(screen, row) : nullptr;
    if (!box) continue;
    const bool held = ShowsStoredEntry(screen, row, *box);
    Paint(*box, held);
    all_held = held && all_held;
  }
  return all_held;
}

}  // namespace virdal
