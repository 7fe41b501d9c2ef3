/*
 * Shows, hides and captions a screen's controls by model, applying the profile's default rule and
 * then at most one model rule over it.
 */
#include "items/model_controls.h"

#include <algorithm>
#include <string>

#include "items/item_rows.h"

namespace virdal {

namespace {

static_assert(kSingleControl == Control::kNoIndex);

Control* ControlOf(const ScreenState& screen, const ControlRef& ref) {
  return screen.form().FindControl(std::string(ref.name), ref.index);
}

// Hiding comes after showing, so a control named in both lists ends hidden.
void ApplyRule(ScreenState& screen, const ModelControlRule& rule) {
  for (const ControlRef& ref : rule.shown)
    if (Control* control = ControlOf(screen, ref)) control->SetVisible(true);
  for (const ControlRef& ref : rule.hidden)
    if (Control* control = ControlOf(screen, ref)) control->SetVisible(false);
  for (const ControlCaption& caption : rule.captions)
    if (Control* control = screen.form().FindControl(std::string(caption.name)))
      control->SetCaption(std::string(caption.caption));
}

}  // namespace

void ApplyModelControls(ScreenState& screen) {
  const ModelControls& controls = ItemProfileOf(screen).model_controls;
  ApplyRule(screen, controls.defaults);
  // The first matching rule wins, so a narrower rule must stand before a broader one; a model
  // without a match keeps the defaults.
  const auto rule = std::find_if(controls.rules.begin(), controls.rules.end(),
                                 [&](const ModelControlRule& r) { return ModelIsOneOf(screen, r.models); });
  if (rule != controls.rules.end()) ApplyRule(screen, *rule);
}

}  // namespace virdal
