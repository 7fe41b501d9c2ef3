#pragma once

#include <string>
#include <vector>

#include "support/definition_lines.h"
#include "support/item_fixture.h"

namespace virdal::test_support {

// Small definitions of first-generation models, with the rows and sections their edit rules read,
// on the controls the installed models give those items.

// The scale ends 14 and 15 stand in value boxes 5 and 6 with unit labels 0 and 1.
inline constexpr int kScaleLowBox = 5;
inline constexpr int kScaleHighBox = 6;

inline const std::string& UnitCaption(const Form& screen, int label) {
  return screen.Get<Label>("lbl_unit", label).Caption();
}

// The temperature-unit group (item 21 in Frame 1) with its three units.
inline ItemLine TemperatureUnitLine() { return {.item = "21", .key = "$I21", .frame = "1", .last_button = "2"}; }
inline std::vector<std::string> TemperatureUnitSection() { return {"$I21", "0,deg C,deg C", "1,deg F,deg F", "2,K,K"}; }

// A row whose value is a temperature: marked to follow the temperature unit.
inline ItemLine TemperatureLine(const std::string& item, const std::string& text_box, const std::string& unit_label) {
  return {.item = item, .text_box = text_box, .unit_label = unit_label, .unit_mark = "Item21"};
}

// The same, labelled with the chosen temperature unit: the label of a row built after the unit
// row shows the unit only so.
inline ItemLine ChosenUnitLine(const std::string& item, const std::string& text_box, const std::string& unit_label) {
  ItemLine line = TemperatureLine(item, text_box, unit_label);
  line.unit = "$in";
  return line;
}

// The input-type list (item 10 in Combo 0), offering the types flagged "N".
inline ItemLine InputTypeLine() { return {.item = "10", .combo = "0", .key = "$I10", .read_only = "$I10"}; }

// A temperature-input model: the scale ends 14 and 15 (boxes 5 and 6, unit labels 0 and 1), the
// unit group, the input type, and further rows as given. Its types are two thermocouples with
// limits in deg C, one with blanks around them.
inline std::vector<std::string> TemperatureModel(const std::vector<ItemLine>& more_rows = {}) {
  std::vector<ItemLine> rows = {TemperatureLine("14", "5", "0"), TemperatureLine("15", "6", "1"),
                                TemperatureUnitLine(), InputTypeLine()};
  rows.insert(rows.end(), more_rows.begin(), more_rows.end());
  return DefinitionFile(rows, Joined({InputTypeSection({"01,Tc-1:  (PR),0,1760,100,N,Y,,deg C",
                                                        "02,Tc-2: K(CA), -200 , 1372 ,10,N,Y,,deg C"}),
                                      TemperatureUnitSection(),
                                      {"$SSTab", "True,True,True,False,False,True,True"}}));
}

// The filter (item 23 in Combo 2) and the items 24 to 30 it switches, in the boxes of the filter tab.
inline constexpr int kFilteredBoxes[] = {2, 3, 4, 11, 12, 13, 14};
inline std::vector<std::string> FilterModel() {
  std::vector<ItemLine> rows = {{.item = "23", .combo = "2", .key = "$I23"}};
  for (int at = 0; at < 7; ++at)
    rows.push_back({.item = std::to_string(24 + at), .text_box = std::to_string(kFilteredBoxes[at])});
  return DefinitionFile(rows,
                        {"$I23", "0,0:NO FILTER", "1,1:DIGITAL FILTER", "$SSTab", "True,True,True,False,True,True,True"});
}

}  // namespace virdal::test_support
