/*
 * Gathers the model's change marks in one set per form, where a null control stands for the form
 * itself, and hands them to the form windows in Flush. User actions and dialogs flush at once;
 * waits go through FlushWhenFrameDue, which may hold control changes back. The callbacks set in
 * the constructor capture this, so the destructor takes them out again.
 */
#include "gui/views/window_host.h"

#include <algorithm>
#include <utility>

#include "gui/platform/qt_platform.h"

namespace virdal {

WindowHost::WindowHost(FormManager& forms, QtPlatform& platform) : forms_(forms), platform_(platform) {
  forms_.OnChanged = [this](Form& form, Control* control) { changed_[&form].insert(control); };
  platform_.runtime.BeforeWait = [this] { FlushWhenFrameDue(); };
  platform_.messages.PrepareOwner = [this] { return DialogOwner(); };
  platform_.files.PrepareOwner = [this] { return DialogOwner(); };
}

WindowHost::~WindowHost() {
  if (frame_due_) platform_.runtime.Cancel(*frame_due_);
  forms_.OnChanged = nullptr;
  platform_.runtime.BeforeWait = nullptr;
  platform_.messages.PrepareOwner = nullptr;
  platform_.files.PrepareOwner = nullptr;
}

void WindowHost::Forward(const std::function<void()>& action) {
  platform_.runtime.RunGuarded(action);
  Flush();
}

// A form shown, hidden or changed itself is drawn at once: a window must appear when its form
// does. Changes of controls alone wait for their frame.
bool WindowHost::FormChanged() const {
  return std::any_of(changed_.begin(), changed_.end(), [](const auto& form) { return form.second.count(nullptr) > 0; });
}

void WindowHost::FlushWhenFrameDue() {
  const std::int64_t now = platform_.runtime.Now();
  // With the last drawing at 1000, a wait at 1040 schedules a wake-up for 1100, and a wait at 1100
  // or later draws.
  if (changed_.empty() || FormChanged() || !last_drawn_ || now >= *last_drawn_ + kFrameMs) {
    Flush();
    return;
  }
  if (frame_due_) return;
  // The wake-up draws nothing itself: it clears the id, so that a later wait can draw or schedule
  // again.
  frame_due_ = platform_.runtime.ScheduleAt(*last_drawn_ + kFrameMs, [this] { frame_due_.reset(); });
}

bool WindowHost::Drawable() { return !display_lost_ && !(DisplayGone && DisplayGone()); }

void WindowHost::Flush() {
  if (flushing_ || display_lost_) return;
  flushing_ = true;
  // Marks made while the windows update go into the emptied map and stay for the next flush.
  const auto changed = std::exchange(changed_, {});
  if (!changed.empty()) last_drawn_ = platform_.runtime.Now();
  for (Form* form : forms_.Forms()) {
    auto& window = windows_[form];
    if (!window && !(form->Loaded() && form->Visible())) continue;
    // Asked for each window: drawing those before took time in which the display may have gone.
    if (!Drawable()) break;
    const auto found = changed.find(form);
    std::set<Control*> form_changes = found == changed.end() ? std::set<Control*>{} : found->second;
    if (!window) {
      window = std::make_unique<FormWindow>(*form, *this, gate_, place_);
      form_changes.insert(nullptr);
    }
    window->Update(form_changes);
  }
  flushing_ = false;
}

void WindowHost::LoseDisplay() {
  display_lost_ = true;
  changed_.clear();
  // Flush now returns early and would never empty the map, so no more marks are gathered.
  forms_.OnChanged = nullptr;
}

FormWindow* WindowHost::WindowOf(const Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.get();
}

QWidget* WindowHost::DialogOwner() {
  // Flushing first gives a form shown just now its window; it may also find the display lost,
  // hence the test below.
  Flush();
  const Form* active = forms_.ActiveForm();
  FormWindow* window = active ? WindowOf(*active) : nullptr;
  return !display_lost_ && window && window->isVisible() ? window : nullptr;
}

}  // namespace virdal
