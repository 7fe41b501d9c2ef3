#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/definition_lookups.h"
#include "support/definition_lines.h"
#include "support/upload_fixture.h"

namespace virdal::test_support {

// A screen on a model whose definition the test writes, its device on the line, driven through the
// monitoring buttons. Every command the device hears is kept with its virtual time, and the test
// can act (as the user would, from the event loop) when a command arrives.
struct MonitorFixture : UploadFixture {
  struct Heard {
    std::string command;
    std::int64_t at;
  };
  std::vector<Heard> heard;

  ConfigScreen& StartMonitorModel(ScreenId id, const std::vector<ItemLine>& rows,
                                  const std::vector<std::string>& sections = {}, const std::string& def_file = "") {
    if (!def_file.empty() && RowOfModel(def_file) < 0) AddFirstSeriesModel(def_file, id);
    ConfigScreen& screen =
        StartOnModel(id, DefinitionFile(rows, sections, DefinitionProfileOf(id).layout), def_file);
    line.SetResponder([this](const std::string& command) {
      heard.push_back({command, headless.runtime.Now()});
      RunActions(command);
      return device->Answer(command);
    });
    headless.runtime.SetTimeLimit(headless.runtime.Now() + 600'000);
    return screen;
  }

  // The n-th arrival (1-based) of the command makes the user act, from the event loop.
  void When(const std::string& command, int occurrence, std::function<void()> action) {
    actions_.push_back({command, occurrence, std::move(action)});
  }

  // The user clicks ON; OFF when the command arrives for the n-th time.
  void MonitorUntil(ConfigScreen& screen, const std::string& command, int occurrence = 1) {
    When(command, occurrence, [&screen] { screen.Get<CommandButton>("cmdMonitorOFF").UserClick(); });
    Click(screen, "cmdMonitorON");
  }

  // The item commands ("I04") the device heard, in order.
  std::vector<std::string> ItemCommands() const {
    std::vector<std::string> items;
    for (const Heard& each : heard)
      if (each.command.starts_with("I")) items.push_back(each.command);
    return items;
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const Heard& each : heard) commands.push_back(each.command);
    return commands;
  }

  // Shows the control and the frames around it, as the screen's build would for its model.
  static void ShowInFrames(Control& control) {
    for (Control* at = &control; at && at->Kind() != ControlKind::TabControl; at = at->Container())
      at->SetVisible(true);
  }

  // The element of a control array an item's definition row names.
  static int ItemIndex(const ConfigScreen& screen, const std::string& item, DefinitionColumn column) {
    const int row = FindItemRow(screen.Definition.Data, "01", item);
    return ControlIndexAt(screen.Definition.Data, row, ColumnIndex(screen.Definition.Profile.layout, column));
  }
  static TextBox& Box(const ConfigScreen& screen, const std::string& item) {
    return screen.Get<TextBox>("Text", ItemIndex(screen, item, DefinitionColumn::kTextIndex));
  }
  static Label& UnitLabel(const ConfigScreen& screen, const std::string& item) {
    return screen.Get<Label>("lbl_unit", ItemIndex(screen, item, DefinitionColumn::kUnitLabelIndex));
  }

 private:
  struct Action {
    std::string command;
    int occurrence;
    std::function<void()> action;
  };
  void RunActions(const std::string& command) {
    int arrivals = 0;
    for (const Heard& each : heard) arrivals += each.command == command;
    for (const Action& action : actions_)
      if (action.command == command && action.occurrence == arrivals)
        headless.runtime.At(headless.runtime.Now(), action.action);
  }
  std::vector<Action> actions_;
};

// A monitored item's definition row: its box, unit label and unit, and the name its prompt device
// gives it.
inline ItemLine MonitoredRow(const std::string& item, int box, int unit_label, const std::string& unit = "",
                             const std::string& condition = "") {
  return {.item = item, .shown = "Y", .text_box = std::to_string(box), .unit_label = std::to_string(unit_label),
          .unit = unit, .condition = condition, .device_name = "Item" + item};
}

// A row the device has but the screen shows nothing for, with the option section it answers from.
inline ItemLine DeviceRow(const std::string& item, const std::string& key = "") {
  return {.item = item, .shown = "N", .key = key, .device_name = "Item" + item};
}

// Where a screen shows a monitored item: its box and unit label.
struct Place {
  const char* item;
  int box;
  int unit;
};

// The monitored items of a screen on one of its models, the rows and sections its unit reads need.
struct ScreenModel {
  ScreenId screen;
  const char* def_file;
  std::vector<Place> places;
  std::vector<ItemLine> device_rows = {};
  std::vector<std::string> sections = {};
  // The stored input type (group 01 item 00) whose kind chooses the universal compact units.
  std::string input_type = "";
};

inline std::vector<ItemLine> RowsOf(const ScreenModel& model, const std::string& condition = "") {
  std::vector<ItemLine> rows;
  for (const Place& place : model.places) rows.push_back(MonitoredRow(place.item, place.box, place.unit, "u", condition));
  rows.insert(rows.end(), model.device_rows.begin(), model.device_rows.end());
  return rows;
}

// The monitored boxes and labels of the hand-made rows shown on every screen alike, whatever each
// screen's build makes of such rows, and the labels the unit step leaves alone carry a unit. The
// shipped models' own builds are met in the tests on the installed files.
inline ConfigScreen& StartOn(MonitorFixture& f, const ScreenModel& model, const std::string& condition = "") {
  ConfigScreen& screen = f.StartMonitorModel(model.screen, RowsOf(model, condition), model.sections, model.def_file);
  if (!model.input_type.empty()) screen.Image.SetValue(1, 0, model.input_type);
  for (const Place& place : model.places) {
    MonitorFixture::ShowInFrames(screen.Get<TextBox>("Text", place.box));
    Label& unit = screen.Get<Label>("lbl_unit", place.unit);
    unit.SetVisible(true);
    unit.SetCaption("u");
  }
  return screen;
}

}  // namespace virdal::test_support
