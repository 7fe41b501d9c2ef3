/*
 * Finds the value box of a definition row and lets a timer flip its background between two
 * colours; WireBlinkTimer sets the tick's action and EnableBlinkTimer switches the ticks on and
 * off.
 */
#include "monitor/item_blink.h"

#include <string>

#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "transfer/check_profile.h"

namespace virdal {

TextBox* ItemBox(const ScreenState& screen, std::string_view group, std::string_view code) {
  const TextTable& data = screen.Definition.Data;
  const int index = CheckProfileOf(screen.id()).lookup == ValueBoxLookup::kNotFirstRow
                        ? GetItemTextIndex(data, group, code)
                        : FindItemTextIndex(data, group, code);
  return ItemControl<TextBox>(screen, "Text", index);
}

void BlinkItemBox(const ScreenState& screen, std::string_view group, std::string_view code) {
  TextBox* box = ItemBox(screen, group, code);
  if (!box) return;
  // The box's colour is the only record of the blink phase, so stopping the timer leaves whichever
  // colour was painted last.
  const bool highlighted = box->BackColor() == ItemColors::kReadingBack;
  box->SetBackColor(highlighted ? ItemColors::kReadOnlyBack : ItemColors::kReadingBack);
}

// The handler keeps code as a view, so its characters must outlive the timer, as those of a string
// literal do.
void WireBlinkTimer(ScreenState& screen, std::string_view timer, std::string_view code) {
  if (auto* control = screen.form().Find<TimerControl>(std::string(timer)))
    control->OnTimer() = [&screen, code] { BlinkItemBox(screen, "01", code); };
}

void EnableBlinkTimer(const ScreenState& screen, std::string_view timer, bool enabled) {
  if (auto* control = screen.form().Find<TimerControl>(std::string(timer))) control->SetEnabled(enabled);
}

}  // namespace virdal
