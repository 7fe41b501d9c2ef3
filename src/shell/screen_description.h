#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace virdal {

class Form;

// What one control of a screen is at design time: kind, name and array index, where it sits
// (form, frame or tab page) and the design properties that differ from the control's defaults.
struct ControlDesign {
  ControlKind kind = ControlKind::Label;
  std::string name;
  int index = Control::kNoIndex;
  std::string container;  // "" = directly on the form
  int container_index = Control::kNoIndex;
  int tab_page = -1;
  std::string caption;
  bool visible = true;
  bool enabled = true;
  bool locked = false;
  bool multi_line = false;
  int max_length = 0;
  InputMethodMode input_mode = InputMethodMode::kAny;  // text box
  std::string font_name;
  double font_size = 0;  // 0 = the screen's font size
  std::optional<std::uint32_t> back_color;
  int tabs = 0;          // tab control: number of pages
  int interval = 0;      // timer
  int rows = 0, cols = 0;  // grid
  std::vector<std::string> tab_captions;  // tab control: design captions
  bool value = false;    // option button chosen at design
  std::vector<std::string> items;  // list or combo box: design entries
  std::string buddy;     // label: the control it names ("" = none), on the same form
  int buddy_index = Control::kNoIndex;
  BuddySide buddy_side = BuddySide::kBefore;
  bool floats = false;  // stands over the other controls (Control::Floats)
  // The place in its container, in twips; none (0 wide): the front end's layout places it.
  int left = 0, top = 0, width = 0, height = 0;
  ControlDesign& At(int at_left, int at_top, int at_width, int at_height) {
    left = at_left, top = at_top, width = at_width, height = at_height;
    return *this;
  }
  // A label that stands beside the control it names.
  ControlDesign& Names(std::string control, int control_index, BuddySide side = BuddySide::kBefore) {
    buddy = std::move(control), buddy_index = control_index, buddy_side = side;
    return *this;
  }
};

// A screen's controls as data, in creation order (containers before their contents). Screens are
// described from shared blocks (file tab, port tab, notices ...) plus their own frames, and
// `BuildOn` creates the controls on a form.
class ScreenDescription {
 public:
  // A place to put controls: the form itself, a frame (by name and index) or a tab page.
  class Place {
   public:
    Place(ScreenDescription& description, std::string container, int container_index, int tab_page)
        : description_(description), container_(std::move(container)), container_index_(container_index),
          tab_page_(tab_page) {}

    ControlDesign& Add(ControlKind kind, const std::string& name, int index = Control::kNoIndex);
    ControlDesign& Label(const std::string& name, int index = Control::kNoIndex, const std::string& caption = "");
    ControlDesign& TextBox(const std::string& name, int index = Control::kNoIndex);
    ControlDesign& ComboBox(const std::string& name, int index = Control::kNoIndex);
    ControlDesign& ListBox(const std::string& name);
    ControlDesign& Option(const std::string& name, int index, const std::string& caption);
    ControlDesign& Button(const std::string& name, const std::string& caption, int index = Control::kNoIndex);
    ControlDesign& Frame(const std::string& name, int index, const std::string& caption);
    ControlDesign& Image(const std::string& name, int index = Control::kNoIndex);
    ControlDesign& ProgressBar(const std::string& name);
    ControlDesign& Grid(const std::string& name, int rows, int cols);
    ControlDesign& Timer(const std::string& name, int interval = 0);
    ControlDesign& Tabs(const std::string& name, std::vector<std::string> design_captions);

    // Elements first..last of a control array of labels, text boxes or the like.
    void Labels(const std::string& name, int first, int last);
    void TextBoxes(const std::string& name, int first, int last);
    void ComboBoxes(const std::string& name, int first, int last);
    // An option group: one button per caption, indices from 0.
    void Options(const std::string& name, const std::vector<std::string>& captions);

    // Places inside a frame or on a page of a tab control placed here or elsewhere.
    Place InFrame(const std::string& frame, int index = Control::kNoIndex) const;
    Place OnPage(const std::string& tabs, int page) const;

   private:
    ScreenDescription& description_;
    std::string container_;
    int container_index_;
    int tab_page_;
  };

  // The window's client area in twips.
  int client_width = 8880;
  int client_height = 6345;

  Place OnForm() { return Place(*this, "", Control::kNoIndex, -1); }
  Place InFrame(const std::string& frame, int index = Control::kNoIndex) { return OnForm().InFrame(frame, index); }
  Place OnPage(const std::string& tabs, int page) { return OnForm().OnPage(tabs, page); }

  // The description of an added control, to change a design property after a shared block added it.
  ControlDesign& Design(const std::string& name, int index = Control::kNoIndex);
  bool Contains(const std::string& name, int index = Control::kNoIndex) const;
  const std::vector<ControlDesign>& Designs() const { return designs_; }

  // Sizes the form and creates every control on it, in order, with its design properties.
  void BuildOn(Form& form) const;

 private:
  std::vector<ControlDesign> designs_;
};

}  // namespace virdal
