/*
 * Drives the program's screens through the control calls that stand for a user's actions, after
 * bringing the right tab page forward. ChooseModel comes first, as it yields the screen that Click
 * then works on; LetTheScreenSettle goes between them when drawing must not count in a
 * measurement.
 */
#include "bench/program_steps.h"

#include <cstdint>
#include <stdexcept>

#include "common/application.h"
#include "files/definition_lookups.h"
#include "files/model_list.h"
#include "gui/views/window_host.h"
#include "shell/screen_registry.h"

namespace virdal::bench {

void ShowTabOf(const Control& control) {
  // Climbs through all containers to the outermost, so a control inside nested tab controls has
  // the page set at every level.
  for (const Control* at = &control; at; at = at->Container())
    if (at->Container() && at->Container()->Kind() == ControlKind::TabControl)
      static_cast<TabControl*>(at->Container())->SetTab(at->TabPage());
}

void Click(ConfigScreen& screen, const std::string& button) {
  auto& control = screen.Get<CommandButton>(button);
  ShowTabOf(control);
  control.UserClick();
}

ConfigScreen& ChooseModel(Application& app, const std::string& family, const std::string& model) {
  ModelTable models;
  LoadModelList(app, models);
  const int row = FindModelRowByDef(models, model);
  const auto id = ScreenForFamilyTag(family);
  // Checked before any screen is touched; a negative row means the model is not in the list.
  if (row < 0 || !id) throw std::runtime_error("no model " + model + " of family " + family);
  ListBox& list = ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect");
  ShowTabOf(list);
  // The row found in the model table is used as the row of the list box, so both must keep the
  // same order.
  list.UserChoose(row);
  return ScreenInstance(app, *id);
}

void LetTheScreenSettle(Application& app, WindowHost& windows) {
  constexpr int kSettleMs = 500;
  windows.Flush();
  // With the clock at 1000, events are handled until it reaches 1500.
  const std::int64_t until = app.runtime().Now() + kSettleMs;
  app.runtime().ScheduleAt(until, [] {});
  while (app.runtime().Now() < until) app.runtime().DoEvents();
}

}  // namespace virdal::bench
