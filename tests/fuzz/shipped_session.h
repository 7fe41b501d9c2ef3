#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devsim/served_model.h"
#include "reply_alterations.h"
#include "shipped_world.h"
#include "support/installed_program.h"

namespace virdal::fuzz {

// What the device holds that a DOWNLOAD writes: item values, user tables, the linearizer's point
// table (its answers to the reads of size and points), EEPROM.
struct DeviceContents {
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::vector<std::map<int, std::string>> tables;
  std::vector<std::string> point_table;
  std::string eeprom;
  bool operator==(const DeviceContents&) const = default;
};

// The installed program on a shipped model's screen, with a user who lets every step go on and
// never saves when asked.
struct ShippedScreen : test_support::InstalledProgram {
  ConfigScreen* screen = nullptr;

  explicit ShippedScreen(const devsim::ServedModel& model);

  // Clicks the button the screen has, as the user; false when it has none or it was out of reach.
  bool Press(const std::string& button);
  bool Press(CommandButton& button);
  // Chooses the input type (group 01 item 10) `rows` rows after the one its list shows, counted
  // round; the row chosen, nothing when the screen has no such list or it was out of reach.
  std::optional<int> ChooseNextInputType(int rows);
  // True when the last box shown is the message's.
  bool LastBoxIs(void (*message)(MessageBoxHost&)) const;
  // OPEN and SAVE with the file dialog answered with the path; true when no failure was shown.
  bool Open(const std::filesystem::path& path);
  bool Save(const std::filesystem::path& path);

 private:
  bool PressWithFile(const std::string& button, const std::filesystem::path& path);
};

// The shipped model's screen with the model's device as it leaves the factory on the line.
struct Session : ShippedScreen {
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::ServedDevice> served;
  // The input type's row that UploadCheckDownload chose, if it chose one.
  std::optional<int> input_type_row;

  // The tables the session starts with: none, or (flags) linearization ON on the screen and in the
  // device (with a full linearizer table where the device keeps it as a user table, a valid one
  // where it keeps a point table), and a device that holds a full user thermocouple table as its
  // input type.
  static constexpr int kLinearizationOn = 0x1;
  static constexpr int kUserTable = 0x2;
  Session(const devsim::ServedModel& model, int tables);

  // UPLOAD under the device's own answers, the input type chosen that many rows on when given (see
  // ChooseNextInputType), CHECK, then the DOWNLOAD (its answers altered when given); true when the
  // DOWNLOAD reported its completion.
  bool UploadCheckDownload(ReplyAlterations* alterations, std::optional<int> next_input_type = std::nullopt);
  // The device's table number byte names no table, so that a DOWNLOAD of a sensor input writes its
  // type's table whole (as it does when it finds the device's input type changed).
  void ForgetSensorTableNumber();
  // Stops every loop that still runs: the monitor switches, and each START/STOP button showing STOP.
  void StopEverything();
  DeviceContents Contents();

 private:
  void ChooseLinearizationOn();
  void HoldLinearizerTable();
  void HoldLinearizerPointTable();
  std::vector<std::string> PointTable();
  void HoldUserThermocoupleTable();
};

// The screen's buttons that talk to the device (all but those of files and the program's end), in
// the order of the screen's controls.
std::vector<CommandButton*> DeviceButtons(const ConfigScreen& screen);

}  // namespace virdal::fuzz
