/*
 * Marks from the form manager pile up in one set per form until Flush hands them to the form
 * windows. Flush runs before each wait, after each forwarded action and before a dialog gets its
 * owner. The callbacks capture this and are cleared on destruction.
 */
#include "gui/window_host.h"

#include <utility>

#include "gui/qt_platform.h"

namespace virdal {

WindowHost::WindowHost(FormManager& forms, QtPlatform& platform) : forms_(forms), platform_(platform) {
  forms_.OnChanged = [this](Form& form, Control* control) { changed_[&form].insert(control); };
  platform_.runtime.BeforeWait = [this] { Flush(); };
  platform_.messages.PrepareOwner = [this] { return DialogOwner(); };
  platform_.files.PrepareOwner = [this] { return DialogOwner(); };
}

WindowHost::~WindowHost() {
  forms_.OnChanged = nullptr;
  platform_.runtime.BeforeWait = nullptr;
  platform_.messages.PrepareOwner = nullptr;
  platform_.files.PrepareOwner = nullptr;
}

void WindowHost::Forward(const std::function<void()>& action) {
  platform_.runtime.RunGuarded(action);
  Flush();
}

void WindowHost::Flush() {
  if (flushing_) return;
  flushing_ = true;
  // A nested call returns above, so marks made during an update stay in the emptied map for the
  // next flush.
  const auto changed = std::exchange(changed_, {});
  for (Form* form : forms_.Forms()) {
    // The lookup leaves an empty entry for a form not yet shown; WindowOf returns nullptr for it.
    auto& window = windows_[form];
    if (!window && !(form->Loaded() && form->Visible())) continue;
    const auto found = changed.find(form);
    std::set<Control*> form_changes = found == changed.end() ? std::set<Control*>{} : found->second;
    if (!window) {
      window = std::make_unique<FormWindow>(*form, *this, gate_);
      form_changes.insert(nullptr);
    }
    window->Update(form_changes);
  }
  flushing_ = false;
}

FormWindow* WindowHost::WindowOf(const Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.get();
}

QWidget* WindowHost::DialogOwner() {
  Flush();
  const Form* active = forms_.ActiveForm();
  FormWindow* window = active ? WindowOf(*active) : nullptr;
  return window && window->isVisible() ? window : nullptr;
}

}  // namespace virdal
