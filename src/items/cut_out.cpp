/*
 * Switches the cut-out item between an editable value and a disabled state when either of two
 * buttons is clicked. WireCutOutButtons attaches the handlers; each click looks up the item's box
 * anew and does nothing without one. An edit of the box stores its text, so a write to the image
 * after it has the last word.
 */
#include "items/cut_out.h"

#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_validation.h"

namespace virdal {

namespace {

constexpr int kCutOutItem = 11;
constexpr const char* kEditableValue = "0";
constexpr const char* kDisabledText = "Disable";
constexpr const char* kDisabledValue = "-10";

TextBox* CutOutBox(const ScreenState& screen) {
  return ItemControl<TextBox>(screen, "Text", ItemTextIndexByNumber(screen, kItemGroup, kCutOutItem));
}

}  // namespace

void WireCutOutButtons(ScreenState& screen) {
  // The handlers hold the screen by reference, so it must outlive their use.
  if (auto* set = screen.form().Find<CommandButton>("cmdSetCutOut"))
    set->OnClick = [&screen](Cause) { cmdSetCutOut_Click(screen); };
  if (auto* disable = screen.form().Find<CommandButton>("cmdDisableCutOut"))
    disable->OnClick = [&screen](Cause) { cmdDisableCutOut_Click(screen); };
}

void cmdSetCutOut_Click(ScreenState& screen) {
  TextBox* box = CutOutBox(screen);
  if (!box) return;
  ShowEditable(*box);
  box->SetForeColor(ItemColors::kNormalFore);
  box->SetText(kEditableValue);
}

void cmdDisableCutOut_Click(ScreenState& screen) {
  TextBox* box = CutOutBox(screen);
  if (!box) return;
  ShowLocked(*box);
  box->SetText(kDisabledText);
  // The box's edit stored its text; the device's value of a disabled cut-out replaces it.
  screen.Image.SetValue(kItemGroup, kCutOutItem, kDisabledValue);
}

}  // namespace virdal
