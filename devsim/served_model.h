#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"
#include "devsim/family_device.h"
#include "devsim/personality.h"

namespace devsim {

// The family and model virdal-devsim serves, as the model list beside the program names them.
struct ServedModel {
  std::string family_tag;
  std::string def_file;
};

// The model to serve: the one named (its family from the model list unless one is given), else the
// family's first model in the list. nullopt when the list has no such model, or the model is not
// of the family given.
std::optional<ServedModel> ChooseServedModel(const std::filesystem::path& app_folder, const std::string& family_tag,
                                             const std::string& def_file);

// A running device of one model as it leaves the factory: the model's items, its live readings
// and, on the compact first generation, the EEPROM with the model data, calibration sets and sensor
// table number that its identity items follow.
class ServedDevice {
 public:
  // Throws std::runtime_error as FamilyDevice does.
  ServedDevice(const ServedModel& model, const std::filesystem::path& app_folder);
  ServedDevice(const ServedDevice&) = delete;
  ServedDevice& operator=(const ServedDevice&) = delete;

  Personality& device() { return *device_; }
  Eeprom& eeprom() { return eeprom_; }

 private:
  std::unique_ptr<Personality> device_;
  Eeprom eeprom_;
  EepromDialogue dialogue_{eeprom_};
};

}  // namespace devsim
