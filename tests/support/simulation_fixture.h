#pragma once

#include <string>
#include <vector>

#include "support/monitor_fixture.h"

namespace virdal::test_support {

// A screen's output simulation on a model whose definition names only the set and monitor boxes.
struct SimulationScreen {
  ScreenId screen;
  std::string def_file;
  int set_box;
  int shown_box;
  std::string set_code = "03_set";
  std::string shown_code = "03_mon";
  // The device's mode item and the item the value goes to.
  std::string mode_item = "01";
  std::string item = "03";
};

// The first row is the ROM version's, as in every model's definition.
inline std::vector<ItemLine> SimulationRows(const SimulationScreen& screen) {
  return {{.group = "00", .item = "99", .shown = "N"},
          {.item = screen.set_code, .text_box = std::to_string(screen.set_box), .device_name = "Simulation"},
          {.item = screen.shown_code, .text_box = std::to_string(screen.shown_box), .device_name = "Simulation"}};
}

// The program on such a model with its device on the line, driven through OUTPUT and OFF.
struct SimulationFixture : MonitorFixture {
  ConfigScreen& StartSimulation(const SimulationScreen& model, const std::vector<ItemLine>& more_rows = {}) {
    std::vector<ItemLine> rows = SimulationRows(model);
    rows.insert(rows.end(), more_rows.begin(), more_rows.end());
    ConfigScreen& screen = StartMonitorModel(model.screen, rows, {}, model.def_file);
    // The frame is shown by the build of a model whose rows name it.
    ShowInFrames(screen.Get<CommandButton>("cmdSet"));
    return screen;
  }

  // The user types the value into the set box and presses OUTPUT.
  static void Output(ConfigScreen& screen, const SimulationScreen& model, const std::string& typed) {
    screen.Get<TextBox>("Text", model.set_box).SetText(typed);
    Click(screen, "cmdSet");
  }
};

}  // namespace virdal::test_support
