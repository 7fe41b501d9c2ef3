/*
 * Holds the state shared by the controls and reports changes of it to the owning form through
 * Changed(). The visible, enabled, caption and line setters stay silent when the value is the
 * same; the colour, font and position setters report each call. Reachable() and IsInside() both
 * climb the chain of containers that PlaceIn() links.
 */
#include "platform/control.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

Control::Control(Form& owner, std::string name, int index)
    : owner_(owner), name_(std::move(name)), index_(index) {}

void Control::PlaceIn(Control* container, int tab_page) {
  container_ = container;
  tab_page_ = tab_page;
  Changed();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // An equal value has returned above, so only a step from disabled to enabled counts: disabling
  // and enabling a new control gives 1.
  if (enabled) ++enablings_;
  Changed();
}

void Control::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed();
}

void Control::SetLine(ItemLine line) {
  if (line_ == line) return;
  line_ = line;
  Changed();
}

void Control::SetBackColor(std::uint32_t color) {
  back_color_ = color;
  Changed();
}

void Control::SetForeColor(std::uint32_t color) {
  fore_color_ = color;
  Changed();
}

void Control::SetFontName(const std::string& name) {
  font_name_ = name;
  Changed();
}

void Control::SetFontSize(double size) {
  font_size_ = size;
  Changed();
}

void Control::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

void Control::SetHeight(int height) {
  height_ = height;
  Changed();
}

bool Control::Reachable() const {
  if (!owner_.Loaded() || !owner_.Visible()) return false;
  const Form* modal = owner_.manager().ModalForm();
  if (modal && modal != &owner_) return false;
  const Control* at = this;
  while (at) {
    if (!at->visible_ || !at->enabled_) return false;
    const Control* container = at->container_;
    if (container && container->Kind() == ControlKind::TabControl) {
      // The page compared is that of `at`, the control directly on the tab control: a box in a
      // frame on page 1 is judged by the frame's page.
      const auto& tabs = static_cast<const TabControl&>(*container);
      // A disabled tab only keeps the user from choosing its page: the page shown stays usable
      // (the screen lock disables every tab while a monitor loop's OFF must still be clicked).
      if (tabs.Tab() != at->tab_page_) return false;
    }
    at = container;
  }
  return true;
}

bool Control::SetFocus() {
  if (!Reachable()) return false;
  owner_.FocusOn(*this);
  return true;
}

void Control::Changed() { owner_.ControlChanged(*this); }

bool IsInside(const Control& control, const Control& container, int tab_page) {
  const Control* at = &control;
  while (at->Container()) {
    // The walk starts at the container, so a control is not inside itself. A negative tab_page
    // accepts any page.
    if (at->Container() == &container) return tab_page < 0 || at->TabPage() == tab_page;
    at = at->Container();
  }
  return false;
}

}  // namespace virdal
