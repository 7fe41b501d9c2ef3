/*
 * Picks a row of the model list and builds the running device for it. ChooseServedModel narrows
 * the list by family tag and definition file; the ServedDevice constructor then creates the
 * device, adds live readings and factory values from the model's definition, and for one screen
 * also fills the EEPROM and ties the device to it.
 */
#include "devsim/served_model.h"

#include "common/screen_id.h"
#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "devsim/compact_eeprom_items.h"
#include "devsim/factory_eeprom.h"
#include "devsim/factory_values.h"
#include "devsim/model_items.h"
#include "files/model_list.h"

namespace devsim {

std::optional<ServedModel> ChooseServedModel(const std::filesystem::path& app_folder, const std::string& family_tag,
                                             const std::string& def_file) {
  virdal::TextReaderState reader;
  virdal::ModelTable models;
  if (!virdal::ReadModelList(reader, virdal::ModelListPath(app_folder), models)) return std::nullopt;
  for (int row = 1; row < virdal::kModelRows; ++row) {
    const std::string& tag = models.FamilyTag(row);
    if (tag.empty() || models.DefFileName(row).empty()) continue;
    // An empty argument fits every row, so with both empty the first row with a tag and a file
    // wins.
    const bool family_fits = family_tag.empty() || tag == family_tag;
    const bool model_fits = def_file.empty() || models.DefFileName(row) == def_file;
    if (family_fits && model_fits) return ServedModel{tag, models.DefFileName(row)};
  }
  return std::nullopt;
}

ServedDevice::ServedDevice(const ServedModel& model, const std::filesystem::path& app_folder)
    : device_(FamilyDevice(model.family_tag, {app_folder, model.def_file})) {
  const auto screen = virdal::ScreenForFamilyTag(model.family_tag);
  const virdal::DefinitionData definition = ReadModelDefinition(*screen, app_folder, model.def_file);
  AddLiveItemReadings(*device_, definition);
  const std::string model_name = std::filesystem::path(model.def_file).stem().string();
  SetFactoryValues(*device_, *screen, definition, model_name);
  if (screen != virdal::ScreenId::g2QyConfig) return;
  // Seeding is handed the item store, so it has to come after the factory values are set.
  SeedFactoryEeprom(eeprom_, definition, device_->store(), model_name);
  FollowEepromModelData(*device_, dialogue_, eeprom_);
}

}  // namespace devsim
