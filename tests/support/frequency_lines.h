#pragma once

#include <string>
#include <vector>

#include "support/definition_lines.h"
#include "support/item_fixture.h"

namespace virdal::test_support {

// A frequency-screen definition file (layout B): "$Data" with the lines, then further sections,
// then "$End".
inline std::vector<std::string> FrequencyDefinition(const std::vector<ItemLine>& items,
                                                    const std::vector<std::string>& sections = {}) {
  return DefinitionFile(items, sections, DefinitionLayout::B);
}

// The alarm option group of item 26 in Frame(1), with its section.
inline ItemLine AlarmLine(const std::string& read_only = "", const std::string& last_button = "") {
  return {.item = "26",
          .number_label = "18",
          .title = "警報動作",
          .key = "$I26",
          .frame = "1",
          .last_button = last_button,
          .read_only = read_only};
}
inline std::vector<std::string> AlarmSection() { return {"$I26", "0,LOW", "1,HIGH"}; }

// A frequency item in value box 3 with unit label 1 and unit list 0.
inline ItemLine FrequencyItemLine(const std::string& item = "08") {
  return {.item = item,
          .number_label = "3",
          .title_label = "2",
          .text_box = "3",
          .unit_label = "1",
          .unit_list = "0",
          .unit = "Hz"};
}

// The user chooses a unit in unit list box `list`.
inline void UserChooseUnit(ConfigScreen& screen, int list, const std::string& unit) {
  UserChooseText(screen.Get<ComboBox>("cbo_unit", list), unit);
}

// Starts the program and chooses a frequency model whose definition file the test writes.
inline ConfigScreen& StartOnFrequencyModel(ItemFixture& f, const std::vector<std::string>& definition,
                                           const std::string& def_file = "QEKD.def") {
  return f.StartOnModel(def_file, definition, ScreenId::QyConfig_V2);
}

}  // namespace virdal::test_support
