#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/control.h"
#include "platform/runtime.h"

namespace virdal {

class FormManager;

// A screen: its controls, and the Load / Activate / Unload events the program hangs its behaviour
// on. One instance per screen class (see FormManager).
class Form {
 public:
  Form(FormManager& manager, std::string name);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Runtime& runtime() const;
  FormManager& manager() const { return manager_; }

  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The client area in twips, as the screen is designed; 0 when the form gives none.
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientSize(int width, int height);

  // Runs Form_Load once when the form is not loaded.
  void EnsureLoaded();
  // Loads when needed, makes the form visible and active (Activate runs when the active form
  // changes), all before returning.
  void Show();
  // Shows the form as a modal dialog: returns once it has unloaded or hidden itself; the form that
  // was active before becomes active again (and so runs its Activate).
  void ShowModal();
  void Hide();
  // Runs Form_Unload; false when the handler cancelled (the form stays). A second unload requested
  // while one is in progress is ignored and reports false.
  bool Unload();

  // Controls, created by the screen description or the form itself. A name with an index is a
  // member of a control array; arrays may have gaps.
  template <class T>
  T& Add(const std::string& name, int index = Control::kNoIndex) {
    auto control = std::make_unique<T>(*this, name, index);
    T& ref = *control;
    Insert(std::move(control));
    return ref;
  }
  bool Has(std::string_view name, int index = Control::kNoIndex) const;
  Control* FindControl(std::string_view name, int index = Control::kNoIndex) const;
  template <class T>
  T* Find(std::string_view name, int index = Control::kNoIndex) const {
    return dynamic_cast<T*>(FindControl(name, index));
  }
  // Like Find, but a missing control is a programming error.
  template <class T>
  T& Get(std::string_view name, int index = Control::kNoIndex) const {
    T* control = Find<T>(name, index);
    if (!control) throw std::out_of_range("no control " + std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : "") + " on " + name_);
    return *control;
  }
  // The indices of a control array, ascending.
  std::vector<int> Indices(std::string_view name) const;
  // Every control in creation order.
  const std::vector<Control*>& Controls() const { return order_; }

  // The control that has the focus (nullptr: none was given it), and how often the program has
  // given a control the focus: a front end moves its keyboard focus when that count grows.
  Control* ActiveControl() const { return active_control_; }
  int FocusRequests() const { return focus_requests_; }

  // Called by controls.
  void ControlChanged(Control& control);
  void FocusOn(Control& control);
  void ClearOptionSiblings(Control& chosen);

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Unload(bool& /*cancel*/) {}

 private:
  friend class FormManager;
  void Insert(std::unique_ptr<Control> control);

  // Names are hashed as views, so a lookup copies no string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  FormManager& manager_;
  std::string name_;
  std::string caption_;
  int client_width_ = 0;
  int client_height_ = 0;
  bool loaded_ = false;
  bool visible_ = false;
  bool unloading_ = false;
  // The controls by name, and under a name by index (kNoIndex for one outside a control array).
  std::unordered_map<std::string, std::map<int, std::unique_ptr<Control>>, NameHash, std::equal_to<>> controls_;
  std::vector<Control*> order_;
  Control* active_control_ = nullptr;
  int focus_requests_ = 0;
};

// Keeps the single instance of every screen class and tracks the active form. Only a change of the
// active form within the program runs Activate; message boxes and file dialogs do not.
class FormManager {
 public:
  explicit FormManager(Runtime& runtime) : runtime_(runtime) {}

  Runtime& runtime() const { return runtime_; }

  // The one instance of a screen class, created (not loaded) on first use.
  template <class T, class... Args>
  T& Instance(Args&&... args) {
    auto& slot = forms_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(std::forward<Args>(args)...);
      order_.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* Existing() const {
    auto found = forms_.find(std::type_index(typeid(T)));
    return found == forms_.end() ? nullptr : static_cast<T*>(found->second.get());
  }
  // Every created form, in creation order.
  const std::vector<Form*>& Forms() const { return order_; }
  bool AnyLoaded() const;

  Form* ActiveForm() const { return active_; }
  void Activate(Form& form);
  // The modal form being shown, if any: while it is, the user reaches no other form.
  Form* ModalForm() const { return modal_.empty() ? nullptr : modal_.back(); }

  // When set, the unload of the last loaded form ends the program.
  bool EndProgramWhenAllUnloaded = false;

  // A front end listens here to redraw what changed.
  std::function<void(Form&, Control*)> OnChanged;

 private:
  friend class Form;
  void FormGone(Form& form);

  Runtime& runtime_;
  std::map<std::type_index, std::unique_ptr<Form>> forms_;
  std::vector<Form*> order_;
  Form* active_ = nullptr;
  std::vector<Form*> modal_;
};

}  // namespace virdal
