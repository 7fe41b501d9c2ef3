#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "files/definition_profile.h"
#include "support/open_fixture.h"

namespace virdal::test_support {

// One "$Data" line of a frequency-screen definition file (layout B), by the fields its item screen
// reads; the others stay empty.
struct FrequencyLine {
  std::string group = "01";
  std::string item{};
  std::string number_label{};  // index into lbl_Item
  std::string shown = "Y";
  std::string title_label{};   // index into Label
  std::string title{};
  std::string text_box{};      // index into Text
  std::string combo{};         // index into Combo
  std::string key{};           // option section of the list or option group
  std::string frame{};         // index into Frame
  std::string unit_label{};    // index into lbl_unit
  std::string unit_list{};     // index into cbo_unit
  std::string unit{};
  std::string last_button{};   // highest option button of a read-only row
  std::string default_button{};
  std::string read_only{};     // "Y"; for a list box "N" offers its section's entries

  std::string Line() const {
    using C = DefinitionColumn;
    std::array<std::string, kDefinitionFields> fields{};
    const auto set = [&fields](C column, const std::string& text) {
      fields[static_cast<std::size_t>(ColumnIndex(DefinitionLayout::B, column))] = text;
    };
    set(C::kGroup, group), set(C::kItem, item), set(C::kItemLabelIndex, number_label);
    set(C::kItemLabelCaption, item), set(C::kShown, shown), set(C::kTitleIndex, title_label);
    set(C::kTitle, title), set(C::kTextIndex, text_box), set(C::kComboIndex, combo), set(C::kOptionKey, key);
    set(C::kFrameIndex, frame), set(C::kUnitLabelIndex, unit_label), set(C::kUnitComboIndex, unit_list);
    set(C::kUnit, unit), set(C::kLastOptionButton, last_button), set(C::kDefault, default_button);
    set(C::kDisplayOnly, read_only);
    std::string line = fields[0];
    for (std::size_t field = 1; field < fields.size(); ++field) line += "," + fields[field];
    return line;
  }
};

// A frequency-screen definition file: "$Data" with the lines, then further sections, then "$End".
inline std::vector<std::string> FrequencyDefinition(const std::vector<FrequencyLine>& items,
                                                    const std::vector<std::string>& sections = {}) {
  std::vector<std::string> lines = {"$Data"};
  for (const FrequencyLine& item : items) lines.push_back(item.Line());
  lines.insert(lines.end(), sections.begin(), sections.end());
  lines.push_back("$End");
  return lines;
}

// The alarm option group of item 26 in Frame(1), with its section.
inline FrequencyLine AlarmLine(const std::string& read_only = "", const std::string& last_button = "") {
  return {.item = "26", .number_label = "18", .title = "警報動作", .key = "$I26", .frame = "1",
          .last_button = last_button, .read_only = read_only};
}
inline std::vector<std::string> AlarmSection() { return {"$I26", "0,LOW", "1,HIGH"}; }

// A frequency item in value box 3 with unit label 1 and unit list 0.
inline FrequencyLine FrequencyItemLine(const std::string& item = "08") {
  return {.item = item, .number_label = "3", .title_label = "2", .text_box = "3", .unit_label = "1",
          .unit_list = "0", .unit = "Hz"};
}

// The program on frequency models whose definition files the test writes.
struct FrequencyFixture : OpenFixture {
  // Lists the model (when the fixture lacks it) and writes its file; before the program starts.
  void AddModel(const std::string& def_file, const std::vector<std::string>& definition) {
    if (RowOfModel(def_file) < 0) {
      models.push_back({def_file.substr(0, def_file.find('.')), def_file, "Second"});
      WriteModelList();
    }
    WriteDefinition(def_file, definition);
  }

  // Starts the program and chooses the model.
  ConfigScreen& StartOnModel(const std::vector<std::string>& definition, const std::string& def_file = "QEKD.def") {
    AddModel(def_file, definition);
    return StartOn(def_file);
  }
};

}  // namespace virdal::test_support
