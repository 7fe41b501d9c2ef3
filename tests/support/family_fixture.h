#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devsim/family_device.h"
#include "devsim/sim_device.h"
#include "support/shell_fixture.h"

namespace virdal::test_support {

// The program on the headless platform with the device of one family behind its port, answering
// at the family's line speed, and that family's screen showing the fixture's model.
struct FamilyFixture : ShellFixture {
  ScreenId id;
  std::string tag{IdentityOf(id).family_tag};
  std::unique_ptr<devsim::Personality> personality = devsim::FamilyDevice(tag);
  devsim::SimDevice device{headless.port, *devsim::FamilyBaud(tag)};

  explicit FamilyFixture(ScreenId screen) : id(screen) { personality->AttachTo(device); }

  std::int64_t Now() const { return headless.runtime.Now(); }

  // Replaces the "$Data" rows (and, when given, the option sections' lines and the "$SSTab" line)
  // of the family's model's definition file; to be called before Show.
  void WriteDefinition(const std::vector<std::string>& data_rows, const std::string& tab_flags = "",
                       const std::vector<std::string>& sections = {}) {
    const DefinitionProfile& profile = DefinitionProfileOf(id);
    const std::string name =
        profile.fixed_file.empty() ? FixtureModels()[RowOf(tag)].def_file : std::string(profile.fixed_file);
    std::vector<std::string> lines = {"$Data"};
    lines.insert(lines.end(), data_rows.begin(), data_rows.end());
    lines.insert(lines.end(), sections.begin(), sections.end());
    if (!tab_flags.empty()) lines.insert(lines.end(), {"$SSTab", tab_flags});
    lines.push_back("$End");
    WriteCp932File(folder.path() / profile.folder / name, lines);
  }

  // Starts the program and chooses the family's model on the start screen. The device's mode item
  // carries a name the text-prompt dialect knows only from the model's definition; it is made
  // known here, after the choice has published the definition's names.
  ConfigScreen& Show() {
    Start();
    StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(RowOf(tag));
    app.device_item_names()[0] = "MODE";
    device.ClearTranscript();
    return Screen(id);
  }
};

// A definition row with the group, the item key and the given cells (column -> text).
inline std::string DefinitionRow(const std::string& group, const std::string& key,
                                 const std::vector<std::pair<int, std::string>>& cells) {
  std::vector<std::string> fields(kDefinitionFields);
  fields[0] = group;
  fields[1] = key;
  for (const auto& [column, text] : cells) fields[column] = text;
  std::string row = fields[0];
  for (std::size_t field = 1; field < fields.size(); ++field) row += "," + fields[field];
  return row;
}

}  // namespace virdal::test_support
