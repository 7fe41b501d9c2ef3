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
  loaded_ = true;
  Form_Load();
}

void Form::Show() {
  EnsureLoaded();
  if (!loaded_) return;
  visible_ = true;
  if (manager_.OnChanged) manager_.OnChanged(*this, nullptr);
  manager_.Activate(*this);
}

void Form::ShowModal() {
  Form* owner = manager_.ActiveForm();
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
  if (manager_.EndProgramWhenAllUnloaded && !manager_.AnyLoaded()) runtime().EndProgram();
  return true;
}

void Form::Insert(std::unique_ptr<Control> control) {
  const auto key = std::make_pair(control->Name(), control->Index());
  if (controls_.count(key)) throw std::logic_error("control " + key.first + " added twice to " + name_);
  order_.push_back(control.get());
  controls_.emplace(key, std::move(control));
}

bool Form::Has(const std::string& name, int index) const { return controls_.count({name, index}) != 0; }

Control* Form::FindControl(const std::string& name, int index) const {
  auto found = controls_.find({name, index});
  return found == controls_.end() ? nullptr : found->second.get();
}

std::vector<int> Form::Indices(const std::string& name) const {
  std::vector<int> indices;
  for (auto it = controls_.lower_bound({name, Control::kNoIndex}); it != controls_.end() && it->first.first == name; ++it)
    if (it->first.second >= 0) indices.push_back(it->first.second);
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
  active_ = &form;
  form.Form_Activate();
}

void FormManager::FormGone(Form& form) {
  if (active_ == &form) active_ = nullptr;
}

}  // namespace virdal
