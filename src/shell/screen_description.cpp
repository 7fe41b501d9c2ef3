#include "shell/screen_description.h"

#include <stdexcept>

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

using Place = ScreenDescription::Place;

ControlSpec& Place::Add(ControlKind kind, const std::string& name, int index) {
  if (description_.Contains(name, index)) throw std::logic_error("control described twice: " + name);
  ControlSpec spec;
  spec.kind = kind;
  spec.name = name;
  spec.index = index;
  spec.container = container_;
  spec.container_index = container_index_;
  spec.tab_page = tab_page_;
  description_.specs_.push_back(std::move(spec));
  return description_.specs_.back();
}

ControlSpec& Place::Label(const std::string& name, int index, const std::string& caption) {
  ControlSpec& spec = Add(ControlKind::Label, name, index);
  spec.caption = caption;
  return spec;
}

ControlSpec& Place::TextBox(const std::string& name, int index) { return Add(ControlKind::TextBox, name, index); }

ControlSpec& Place::ComboBox(const std::string& name, int index) { return Add(ControlKind::ComboBox, name, index); }

ControlSpec& Place::ListBox(const std::string& name) { return Add(ControlKind::ListBox, name); }

ControlSpec& Place::Option(const std::string& name, int index, const std::string& caption) {
  ControlSpec& spec = Add(ControlKind::OptionButton, name, index);
  spec.caption = caption;
  return spec;
}

ControlSpec& Place::Button(const std::string& name, const std::string& caption, int index) {
  ControlSpec& spec = Add(ControlKind::CommandButton, name, index);
  spec.caption = caption;
  return spec;
}

ControlSpec& Place::Frame(const std::string& name, int index, const std::string& caption) {
  ControlSpec& spec = Add(ControlKind::Frame, name, index);
  spec.caption = caption;
  return spec;
}

ControlSpec& Place::Image(const std::string& name, int index) { return Add(ControlKind::Image, name, index); }

ControlSpec& Place::ProgressBar(const std::string& name) { return Add(ControlKind::ProgressBar, name); }

ControlSpec& Place::Grid(const std::string& name, int rows, int cols) {
  ControlSpec& spec = Add(ControlKind::Grid, name);
  spec.rows = rows;
  spec.cols = cols;
  return spec;
}

ControlSpec& Place::Timer(const std::string& name, int interval) {
  ControlSpec& spec = Add(ControlKind::Timer, name);
  spec.interval = interval;
  spec.enabled = false;
  return spec;
}

ControlSpec& Place::Tabs(const std::string& name, std::vector<std::string> design_captions) {
  ControlSpec& spec = Add(ControlKind::TabControl, name);
  spec.tabs = static_cast<int>(design_captions.size());
  spec.tab_captions = std::move(design_captions);
  return spec;
}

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

Place Place::InFrame(const std::string& frame, int index) const { return Place(description_, frame, index, -1); }

Place Place::OnPage(const std::string& tabs, int page) const {
  return Place(description_, tabs, Control::kNoIndex, page);
}

ControlSpec& ScreenDescription::Spec(const std::string& name, int index) {
  for (auto& spec : specs_)
    if (spec.name == name && spec.index == index) return spec;
  throw std::out_of_range("no described control " + name);
}

bool ScreenDescription::Contains(const std::string& name, int index) const {
  for (const auto& spec : specs_)
    if (spec.name == name && spec.index == index) return true;
  return false;
}

namespace {

Control& Create(Form& form, const ControlSpec& spec) {
  switch (spec.kind) {
    case ControlKind::Label: return form.Add<Label>(spec.name, spec.index);
    case ControlKind::TextBox: return form.Add<TextBox>(spec.name, spec.index);
    case ControlKind::ComboBox: return form.Add<ComboBox>(spec.name, spec.index);
    case ControlKind::ListBox: return form.Add<ListBox>(spec.name, spec.index);
    case ControlKind::OptionButton: return form.Add<OptionButton>(spec.name, spec.index);
    case ControlKind::CheckBox: return form.Add<CheckBox>(spec.name, spec.index);
    case ControlKind::CommandButton: return form.Add<CommandButton>(spec.name, spec.index);
    case ControlKind::Frame: return form.Add<Frame>(spec.name, spec.index);
    case ControlKind::Image: return form.Add<Image>(spec.name, spec.index);
    case ControlKind::ProgressBar: return form.Add<ProgressBar>(spec.name, spec.index);
    case ControlKind::TabControl: return form.Add<TabControl>(spec.name, spec.index);
    case ControlKind::Grid: return form.Add<Grid>(spec.name, spec.index);
    case ControlKind::Timer: return form.Add<TimerControl>(spec.name, spec.index);
  }
  throw std::logic_error("unknown control kind");
}

void ApplyKindProperties(Control& control, const ControlSpec& spec) {
  if (auto* text = dynamic_cast<TextBox*>(&control)) {
    text->SetLocked(spec.locked);
    text->SetMaxLength(spec.max_length);
    text->SetMultiLine(spec.multi_line);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    combo->SetLocked(spec.locked);
    for (const auto& item : spec.items) combo->AddItem(item);
  } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
    tabs->SetTabs(spec.tabs);
    for (int page = 0; page < spec.tabs; ++page) tabs->SetTabCaption(page, spec.tab_captions[page]);
  } else if (auto* grid = dynamic_cast<Grid*>(&control)) {
    grid->SetRows(spec.rows);
    grid->SetCols(spec.cols);
  } else if (auto* timer = dynamic_cast<TimerControl*>(&control)) {
    timer->SetInterval(spec.interval);
  } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
    if (spec.value) option->SetValue(true);
  }
}

}  // namespace

void ScreenDescription::BuildOn(Form& form) const {
  form.SetClientSize(client_width, client_height);
  for (const auto& spec : specs_) {
    Control& control = Create(form, spec);
    if (!spec.container.empty()) control.PlaceIn(&form.Get<Control>(spec.container, spec.container_index), spec.tab_page);
    control.SetCaption(spec.caption);
    control.SetVisible(spec.visible);
    if (!spec.font_name.empty()) control.SetFontName(spec.font_name);
    if (spec.font_size > 0) control.SetFontSize(spec.font_size);
    if (spec.back_color) control.SetBackColor(*spec.back_color);
    ApplyKindProperties(control, spec);
    control.SetEnabled(spec.enabled);
  }
}

}  // namespace virdal
