/*
 * Collects control descriptions in a list and later turns that list into live controls on a form.
 * The Place calls end in Add, which stamps the place's container and tab page on a new entry;
 * callers refine the entry through the returned reference. BuildOn reads the finished list twice,
 * first to create and set up the controls, then to link buddies. List order is creation order, so
 * a frame or tab control has to be described before what stands in it.
 */
#include "shell/screen_description.h"

#include <stdexcept>

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

using Place = ScreenDescription::Place;

// Name and index together are the key: Label 14 and Label 15 can coexist, a second Label 14
// throws. The returned reference points into the vector, so the next Add may invalidate it by
// reallocation; set the properties before describing another control.
ControlDesign& Place::Add(ControlKind kind, const std::string& name, int index) {
  if (description_.Contains(name, index)) throw std::logic_error("control described twice: " + name);
  ControlDesign design;
  design.kind = kind;
  design.name = name;
  design.index = index;
  design.container = container_;
  design.container_index = container_index_;
  design.tab_page = tab_page_;
  description_.designs_.push_back(std::move(design));
  return description_.designs_.back();
}

ControlDesign& Place::Label(const std::string& name, int index, const std::string& caption) {
  ControlDesign& design = Add(ControlKind::Label, name, index);
  design.caption = caption;
  return design;
}

ControlDesign& Place::TextBox(const std::string& name, int index) { return Add(ControlKind::TextBox, name, index); }

ControlDesign& Place::ComboBox(const std::string& name, int index) { return Add(ControlKind::ComboBox, name, index); }

ControlDesign& Place::ListBox(const std::string& name) { return Add(ControlKind::ListBox, name); }

ControlDesign& Place::Option(const std::string& name, int index, const std::string& caption) {
  ControlDesign& design = Add(ControlKind::OptionButton, name, index);
  design.caption = caption;
  return design;
}

ControlDesign& Place::Button(const std::string& name, const std::string& caption, int index) {
  ControlDesign& design = Add(ControlKind::CommandButton, name, index);
  design.caption = caption;
  return design;
}

ControlDesign& Place::Frame(const std::string& name, int index, const std::string& caption) {
  ControlDesign& design = Add(ControlKind::Frame, name, index);
  design.caption = caption;
  return design;
}

ControlDesign& Place::Image(const std::string& name, int index) { return Add(ControlKind::Image, name, index); }

ControlDesign& Place::ProgressBar(const std::string& name) { return Add(ControlKind::ProgressBar, name); }

ControlDesign& Place::Grid(const std::string& name, int rows, int cols) {
  ControlDesign& design = Add(ControlKind::Grid, name);
  design.rows = rows;
  design.cols = cols;
  return design;
}

// Timers start disabled whatever the interval; a caller that wants one running from the start must
// set enabled on the returned entry.
ControlDesign& Place::Timer(const std::string& name, int interval) {
  ControlDesign& design = Add(ControlKind::Timer, name);
  design.interval = interval;
  design.enabled = false;
  return design;
}

// The page count is taken before the captions are moved out of the parameter. Taking both from one
// list keeps them equal (seven captions give seven pages), which ApplyKindProperties relies on
// when it indexes tab_captions by page.
ControlDesign& Place::Tabs(const std::string& name, std::vector<std::string> design_captions) {
  ControlDesign& design = Add(ControlKind::TabControl, name);
  design.tabs = static_cast<int>(design_captions.size());
  design.tab_captions = std::move(design_captions);
  return design;
}

// Both bounds are included: 3 to 5 adds three labels, and first > last adds none.
void Place::Labels(const std::string& name, int first, int last) {
  for (int i = first; i <= last; ++i) Label(name, i);
}

void Place::TextBoxes(const std::string& name, int first, int last) {
  for (int i = first; i <= last; ++i) TextBox(name, i);
}

void Place::ComboBoxes(const std::string& name, int first, int last) {
  for (int i = first; i <= last; ++i) ComboBox(name, i);
}

void Place::Options(const std::string& name, const std::vector<std::string>& captions) {
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) Option(name, i, captions[i]);
}

// Records just the innermost container. The page becomes -1 because the frame's own entry already
// carries the page it sits on. Whether the frame has been described is not checked here; BuildOn
// looks it up later.
Place Place::InFrame(const std::string& frame, int index) const { return Place(description_, frame, index, -1); }

// Tabs adds its control without an array index, so kNoIndex is what finds it again.
Place Place::OnPage(const std::string& tabs, int page) const {
  return Place(description_, tabs, Control::kNoIndex, page);
}

ControlDesign& ScreenDescription::Design(const std::string& name, int index) {
  for (auto& design : designs_)
    if (design.name == name && design.index == index) return design;
  throw std::out_of_range("no described control " + name);
}

bool ScreenDescription::Contains(const std::string& name, int index) const {
  for (const auto& design : designs_)
    if (design.name == name && design.index == index) return true;
  return false;
}

namespace {

// Form::Add takes the control class as a template argument, so the runtime kind has to be mapped
// to a type here. A new ControlKind needs its own case, or building a screen that uses it throws.
Control& Create(Form& form, const ControlDesign& design) {
  switch (design.kind) {
    case ControlKind::Label: return form.Add<Label>(design.name, design.index);
    case ControlKind::TextBox: return form.Add<TextBox>(design.name, design.index);
    case ControlKind::ComboBox: return form.Add<ComboBox>(design.name, design.index);
    case ControlKind::ListBox: return form.Add<ListBox>(design.name, design.index);
    case ControlKind::OptionButton: return form.Add<OptionButton>(design.name, design.index);
    case ControlKind::CheckBox: return form.Add<CheckBox>(design.name, design.index);
    case ControlKind::CommandButton: return form.Add<CommandButton>(design.name, design.index);
    case ControlKind::Frame: return form.Add<Frame>(design.name, design.index);
    case ControlKind::Image: return form.Add<Image>(design.name, design.index);
    case ControlKind::ProgressBar: return form.Add<ProgressBar>(design.name, design.index);
    case ControlKind::TabControl: return form.Add<TabControl>(design.name, design.index);
    case ControlKind::Grid: return form.Add<Grid>(design.name, design.index);
    case ControlKind::Timer: return form.Add<TimerControl>(design.name, design.index);
  }
  throw std::logic_error("unknown control kind");
}

// The first branch whose class matches is taken; a kind without a branch gets nothing here.
void ApplyKindProperties(Control& control, const ControlDesign& design) {
  if (auto* text = dynamic_cast<TextBox*>(&control)) {
    text->SetLocked(design.locked);
    text->SetMaxLength(design.max_length);
    text->SetMultiLine(design.multi_line);
    text->SetInputMode(design.input_mode);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    combo->SetLocked(design.locked);
    for (const auto& item : design.items) combo->AddItem(item);
  } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
    tabs->SetTabs(design.tabs);
    for (int page = 0; page < design.tabs; ++page) tabs->SetTabCaption(page, design.tab_captions[page]);
  } else if (auto* grid = dynamic_cast<Grid*>(&control)) {
    grid->SetRows(design.rows);
    grid->SetCols(design.cols);
  } else if (auto* timer = dynamic_cast<TimerControl*>(&control)) {
    timer->SetInterval(design.interval);
  } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
    // False is not written, so this touches just the button chosen at design.
    if (design.value) option->SetValue(true);
  }
}

}  // namespace

void ScreenDescription::BuildOn(Form& form) const {
  form.SetClientSize(client_width, client_height);
  for (const auto& design : designs_) {
    Control& control = Create(form, design);
    // The container is fetched from the form, so an earlier entry must have created it; an empty
    // name leaves the control directly on the form.
    if (!design.container.empty()) control.PlaceIn(&form.Get<Control>(design.container, design.container_index), design.tab_page);
    control.SetCaption(design.caption);
    control.SetVisible(design.visible);
    control.SetFloats(design.floats);
    if (!design.font_name.empty()) control.SetFontName(design.font_name);
    if (design.font_size > 0) control.SetFontSize(design.font_size);
    if (design.back_color) control.SetBackColor(*design.back_color);
    // Width alone tells whether a place was given: at 0, left and top are ignored too.
    if (design.width > 0) control.Move(design.left, design.top, design.width, design.height);
    ApplyKindProperties(control, design);
    // Comes after the kind properties, so a timer has its interval before it can be enabled.
    control.SetEnabled(design.enabled);
  }
  // Needs a pass of its own: a control may name a buddy described after it, which does not exist
  // yet while the first loop runs.
  for (const auto& design : designs_)
    if (!design.buddy.empty())
      form.Get<Control>(design.name, design.index)
          .SetBuddy(&form.Get<Control>(design.buddy, design.buddy_index), design.buddy_side);
}

}  // namespace virdal
