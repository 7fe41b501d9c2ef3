/*
 * Drives a form through load, show, hide and unload, and keeps its controls findable by name and
 * index. Show loads the form first and then activates it through the manager, whose Activate runs
 * the form's handler; Hide and Unload give up the active place through FormGone. Changes are
 * reported through the manager's OnChanged when one is set.
 */
#include "platform/form.h"

#include "platform/controls.h"

namespace virdal {

Form::Form(FormManager& manager, std::string name) : manager_(manager), name_(std::move(name)) {}

Runtime& Form::runtime() const { return manager_.runtime(); }

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
}

void Form::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
}

void Form::EnsureLoaded() {
  if (loaded_) return;
  // Set before Form_Load runs, so a Show made inside that handler does not load the form again.
  loaded_ = true;
  Form_Load();
}

void Form::Show() {
  EnsureLoaded();
  // Form_Load may have unloaded the form, which is then neither shown nor activated.
  if (!loaded_) return;
  visible_ = true;
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
  manager_.Activate(*this);
}

void Form::ShowModal() {
  Form* owner = manager_.ActiveForm();
  // Pushed before Show, so ModalForm already names this form while its Load and Activate handlers
  // run.
  manager_.modal_.push_back(this);
  try {
    Show();
    while (loaded_ && visible_) runtime().DoEvents();
  } catch (...) {
    manager_.modal_.pop_back();
    throw;
  }
  manager_.modal_.pop_back();
  if (owner && owner != this && owner->Loaded()) manager_.Activate(*owner);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  manager_.FormGone(*this);
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
}

bool Form::Unload() {
  if (!loaded_ || unloading_) return false;
  unloading_ = true;
  bool cancel = false;
  try {
    Form_Unload(cancel);
  } catch (...) {
    unloading_ = false;
    throw;
  }
  unloading_ = false;
  if (cancel) return false;
  loaded_ = false;
  visible_ = false;
  manager_.FormGone(*this);
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
  // loaded_ is already false here, so AnyLoaded finds only other forms.
  if (manager_.EndProgramWhenAllUnloaded && !manager_.AnyLoaded()) runtime().EndProgram();
  return true;
}

void Form::Insert(std::unique_ptr<Control> control) {
  Control* added = control.get();
  // When the index is taken, try_emplace does not move from control, so added still points to a
  // live object for the message.
  if (!controls_[added->Name()].try_emplace(added->Index(), std::move(control)).second)
    throw std::logic_error("control " + added->Name() + " added twice to " + name_);
  order_.push_back(added);
}

bool Form::Has(std::string_view name, int index) const { return FindControl(name, index) != nullptr; }

Control* Form::FindControl(std::string_view name, int index) const {
  const auto named = controls_.find(name);
  if (named == controls_.end()) return nullptr;
  const auto found = named->second.find(index);
  return found == named->second.end() ? nullptr : found->second.get();
}

std::vector<int> Form::Indices(std::string_view name) const {
  std::vector<int> indices;
  const auto named = controls_.find(name);
  if (named == controls_.end()) return indices;
  for (const auto& [index, control] : named->second)
    if (index >= 0) indices.push_back(index);
  return indices;
}

void Form::ControlChanged(Control& control) {
  if (manager_.OnChanged) manager_.OnChanged(*this, &control);
}

void Form::FocusOn(Control& control) {
  active_control_ = &control;
  ++focus_requests_;
  ControlChanged(control);
}

void Form::ClearOptionSiblings(Control& chosen) {
  for (Control* control : order_) {
    if (control == &chosen || control->Kind() != ControlKind::OptionButton) continue;
    if (control->Container() != chosen.Container() || control->TabPage() != chosen.TabPage()) continue;
    auto& option = static_cast<OptionButton&>(*control);
    // Written directly instead of through SetValue, so a sibling loses its choice without a Click.
    if (option.value_) {
      option.value_ = false;
      ControlChanged(option);
    }
  }
}

bool FormManager::AnyLoaded() const {
  for (const Form* form : order_)
    if (form->Loaded()) return true;
  return false;
}

void FormManager::Activate(Form& form) {
  if (active_ == &form) return;
  // Set before the handler runs, so a Show of the same form from Form_Activate does not recurse.
  active_ = &form;
  form.Form_Activate();
}

void FormManager::FormGone(Form& form) {
  // No other form takes the place here; ShowModal reactivates its owner itself.
  if (active_ == &form) active_ = nullptr;
}

}  // namespace virdal
