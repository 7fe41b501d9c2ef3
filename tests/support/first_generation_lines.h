#pragma once

#include <string>
#include <vector>

#include "support/definition_lines.h"
#include "support/item_fixture.h"

namespace virdal::test_support {

// Small definitions of first-generation models, with the rows and sections their edit rules read,
// on the controls the screen gives those items.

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
// unit group, the input type, and further rows as given. Its types: thermocouples and an RTD in
// deg C (one with blanks around its limits), and the straight and linearizer inputs of QLB.
inline std::vector<std::string> TemperatureModel(const std::vector<ItemLine>& more_rows = {}) {
  std::vector<ItemLine> rows = {TemperatureLine("14", "5", "0"), TemperatureLine("15", "6", "1"),
                                TemperatureUnitLine(), InputTypeLine()};
  rows.insert(rows.end(), more_rows.begin(), more_rows.end());
  return DefinitionFile(rows, Joined({InputTypeSection({"01,Tc-1:  (PR),0,1760,100,N,Y,,deg C",
                                                        "02,Tc-2: K(CA), -200 , 1372 ,10,N,Y,,deg C",
                                                        "11,PS: Straight,,,,N,Y,,", "21,FX: Linearizer,,,,N,Y,,",
                                                        "31,RB-1: Pt100,-200,850,10,N,Y,,deg C"}),
                                      TemperatureUnitSection(),
                                      {"$SSTab", "True,True,True,False,False,True,True"}}));
}

// A model with range lists (QN, QHY and the QHW models): the scale ends 14 and 15 follow the
// input type's unit, the range list box is Combo 1. List 1 is in mA, list 2 in mV with a fifth
// entry in volts; the type "DC-3: 0-10V" has title 0, which has no list.
inline std::vector<std::string> RangeListModel() {
  const std::vector<ItemLine> rows = {
      {.item = "14", .text_box = "5", .unit_label = "0", .unit_source = "$I10"},
      {.item = "15", .text_box = "6", .unit_label = "1", .unit_source = "$I10"},
      InputTypeLine(),
      {.item = "11", .combo = "1", .key = "$I11"},
  };
  return DefinitionFile(
      rows, Joined({InputTypeSection({"1,DC-1: mV,,,,N,Y,VOLTAGE,mV", "2,DC-2: mA,,,,N,Y,CURRENT,mA",
                                      "4,DC-3: 0-10V,,,,N,Y,,V"}),
                    RangeSection(",CURRENT,VOLTAGE,RESISTANCE,CURRENT-LO,CURRENT-HI,VOLTAGE-LO,VOLTAGE-HI,R-LO,R-HI",
                                 {"0,0-1mA,0-10mV,0-100R,0,1,0,10,0,100", "1,0-5mA,0-20mV,0-200R,0,5,0,20,0,200",
                                  "2,0-10mA,0-50mV,0-500R,0,10,0,50,0,500",
                                  "3,0-20mA,0-100mV,0-1000R,0,20,0,100,0,1000",
                                  "4,4-20mA,0-1V,0-2000R,4,20, 0 , 1 ,0,2000"})}));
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

// The computing models QH and QHC: the input type, and the items 21 and 24 to 26 in boxes 22 and 25
// to 27.
inline std::vector<std::string> ComputingModel(const std::vector<std::string>& types) {
  const std::vector<ItemLine> rows = {InputTypeLine(),
                                      {.item = "21", .text_box = "22"},
                                      {.item = "24", .text_box = "25"},
                                      {.item = "25", .text_box = "26"},
                                      {.item = "26", .text_box = "27"}};
  return DefinitionFile(rows, InputTypeSection(types));
}
inline std::vector<std::string> QhModel() {
  return ComputingModel({"1,1:X1+X2,,,,N,Y,,", "2,2:X1-X2,,,,N,Y,,", "3,3:X1*X2,,,,N,Y,,", "4,4:X1/X2,,,,N,Y,,"});
}
inline std::vector<std::string> QhcModel() {
  return ComputingModel({"1,1:X1+X2+X3,,,,N,Y,,", "2,2:X1*X2,,,,N,Y,,", "3,3:X1/X2,,,,N,Y,,"});
}

// The tab flags with the linearizer tab's flag as given.
inline std::vector<std::string> TabFlags(bool linearizer) {
  return {"$SSTab", std::string("True,True,True,") + (linearizer ? "True" : "False") + ",False,True,True"};
}

// A 16-point linearizer model (QZ, QDE, QG, 10QKU): the choice "OFF"/"ON" of item 10 in Opt_Table.
inline std::vector<std::string> TableLinearizerModel(bool flag) {
  return DefinitionFile({{.item = "10", .key = "$I10", .frame = "4", .last_button = "1"}},
                        Joined({InputTypeSection({"0,OFF,,,,,Y,,", "1,ON,,,,,Y,,"}), TabFlags(flag)}));
}

// A 100-point linearizer model (QHWZ1, QHY1, QHWZ2): the choice "OFF"/"ON" of item 11 in Opt_Lnr.
inline std::vector<std::string> HundredPointModel() {
  return DefinitionFile({{.item = "11", .key = "$I11", .frame = "2", .last_button = "1"}},
                        Joined({RangeSection(",LINEARIZER,,,,,,,,", {"0,OFF", "1,ON"}), TabFlags(true)}));
}

// QH's square-root choice of item 11, shown in Opt_Root.
inline std::vector<std::string> RootExtractionModel() {
  return DefinitionFile({{.item = "11", .key = "$I11", .frame = "3", .last_button = "1"}},
                        RangeSection(",SQUARE ROOT,,,,,,,,", {"0,WITHOUT", "1,WITH"}));
}

// The setter models (QR, QR2, QR2E): backup (21), up/down key (23), alarm (25) and recovery (31).
inline std::vector<std::string> SetterModel() {
  return DefinitionFile({{.item = "21", .key = "$I21QR", .frame = "6", .last_button = "2"},
                         {.item = "23", .key = "$I23QR", .frame = "7", .last_button = "2"},
                         {.item = "25", .key = "$I25QR", .frame = "8", .last_button = "3"},
                         {.item = "31", .key = "$I31QR", .frame = "9", .last_button = "1"}},
                        {"$I21QR", "0,DIRECT", "1,TRACE BACK", "2,FIXED VALUE", "$I23QR", "0,UNIFORM", "1,ONE+UNIFORM",
                         "2,ACCELERATED", "$I25QR", "0,NONE", "1,LOW", "2,HIGH", "3,ALL", "$I31QR", "0,HOLD",
                         "1,FIXED"});
}

}  // namespace virdal::test_support
