#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "items/item_profile.h"
#include "platform/controls.h"

namespace virdal {

// How the item-screen routines read a definition row of the screen's model and reach the item
// controls it names. A row naming a control the screen does not have is skipped, never an error.

class ItemRow {
 public:
  ItemRow(const ScreenState& screen, int row) : screen_(screen), row_(row) {}

  int number() const { return row_; }
  // A field by its meaning, in the screen's column layout.
  const std::string& Field(DefinitionColumn column) const;
  bool FieldIs(DefinitionColumn column, std::string_view text) const { return Field(column) == text; }
  // The control the row names in an index field; -1 for none.
  int ControlIndex(DefinitionColumn column) const;
  // A count field as a whole number (0 when it begins with no number).
  int Number(DefinitionColumn column) const;
  // Built by the item screen.
  bool Shown() const { return FieldIs(DefinitionColumn::kShown, "Y"); }
  // Read-only: its box is locked, its option group keeps only the chosen button.
  bool ReadOnly() const { return FieldIs(DefinitionColumn::kDisplayOnly, "Y"); }
  ItemAddress Address() const { return ItemAddressOf(screen_.Definition.Data, row_); }
  // The row's value in the screen's value image.
  const std::string& Value() const;

 private:
  const ScreenState& screen_;
  int row_;
};

// The row's value is written by DOWNLOAD, by its download condition: "Y" always; "$I10" when the
// stored input type is settable, "$I10_CNECTI11" when it names a range list (the first-series
// screens, whose "$I10" rows carry those marks; a screen without them has only "Y" rows sent).
bool IsRowSendable(const ScreenState& screen, int row);

// The row's value is a text, not a number: the tag, and the pulse models' tag behind its ROM part.
// False for -1.
bool IsTextItemRow(const ScreenState& screen, int row);

// A group or item number as the definition writes it: two digits at least ("01", "43").
std::string TwoDigitCode(int number);

// The first definition row of group and item (numbers; the plain two-digit key); -1 when absent.
int FindItemRowByNumber(const ScreenState& screen, int group, int item);

// The number of rows of the screen's definition table.
inline int DefinitionRows(const ScreenState& screen) { return screen.Definition.Data.rows(); }

const ItemProfile& ItemProfileOf(const ScreenState& screen);

// The first definition row whose item code is `code`, whatever its group; -1 when none is.
int FindRowOfItemCode(const ScreenState& screen, std::string_view code);

// The first definition row whose index field names element `index` of the field's control array,
// written as a plain decimal number; -1 when none does.
int FindRowNaming(const ScreenState& screen, DefinitionColumn column, int index);

// Element `index` of a control array; nullptr for -1 or an element the screen does not have.
template <class T>
T* ItemControl(const ScreenState& screen, std::string_view array, int index) {
  return index < 0 ? nullptr : screen.form().Find<T>(std::string(array), index);
}

// The current model (definition name) is one of the names, or begins with one of the prefixes.
bool ModelIsOneOf(const ScreenState& screen, std::span<const std::string_view> names);
bool ModelBeginsWithOneOf(const ScreenState& screen, std::span<const std::string_view> prefixes);

// Puts the caption font on a control and shows it with a caption.
void ShowWithCaption(Control& control, const std::string& caption);

// The locked look of a value or list box, and the editable one (the back colour only).
template <class Box>
void ShowLocked(Box& box) {
  box.SetLocked(true);
  box.SetBackColor(ItemColors::kReadOnlyBack);
}
template <class Box>
void ShowEditable(Box& box) {
  box.SetLocked(false);
  box.SetBackColor(ItemColors::kNormalBack);
}

}  // namespace virdal
