#pragma once

#include <array>
#include <string>
#include <vector>

namespace virdal::test_support {

// One "$Data" line of a first-series definition file (layout A), by the fields the item screen
// reads; the others stay empty.
struct ItemLine {
  std::string group = "01";
  std::string item{};
  std::string number_label{};    // index into lbl_Item
  std::string number_caption{};
  std::string shown = "Y";
  std::string title_label{};     // index into Label
  std::string title{};
  std::string text_box{};        // index into Text
  std::string combo{};           // index into Combo
  std::string key{};             // option section of the list or option group
  std::string frame{};           // index into Frame
  std::string unit_label{};      // index into lbl_unit
  std::string unit{};            // unit text or "$in"
  std::string unit_source{};     // "$I10", "$I11QDE"
  std::string unit_mark{};       // "Item21"
  std::string last_button{};     // highest option button of a read-only row
  std::string read_only{};       // "Y", or the list modes "N" and "$I10"

  std::string Line() const {
    std::array<std::string, 26> fields{};
    fields[0] = group, fields[1] = item, fields[2] = number_label, fields[3] = number_caption;
    fields[5] = shown, fields[6] = title_label, fields[7] = title, fields[9] = text_box, fields[10] = combo;
    fields[11] = key, fields[12] = frame, fields[13] = unit_label, fields[14] = unit, fields[15] = unit_source;
    fields[16] = unit_mark, fields[17] = last_button, fields[19] = read_only;
    std::string line = fields[0];
    for (std::size_t field = 1; field < fields.size(); ++field) line += "," + fields[field];
    return line;
  }
};

// A definition file: "$Data" with the item lines, then further sections as given, then "$End".
inline std::vector<std::string> DefinitionFile(const std::vector<ItemLine>& items,
                                               const std::vector<std::string>& sections = {}) {
  std::vector<std::string> lines = {"$Data"};
  for (const ItemLine& item : items) lines.push_back(item.Line());
  lines.insert(lines.end(), sections.begin(), sections.end());
  lines.push_back("$End");
  return lines;
}

}  // namespace virdal::test_support
