#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/definition_profile.h"

namespace virdal::test_support {

// One "$Data" line of a definition file, by the fields the item screen and the transfers read; the
// others stay empty. Written in layout A unless a layout is given.
struct ItemLine {
  std::string group = "01";
  std::string item{};
  std::string number_label{};    // index into lbl_Item
  std::string number_caption{};
  std::string upload{};          // "Y": read by UPLOAD
  std::string shown = "Y";
  std::string title_label{};     // index into Label
  std::string title{};
  std::string text_box{};        // index into Text
  std::string combo{};           // index into Combo
  std::string key{};             // option section of the list or option group
  std::string frame{};           // index into Frame
  std::string unit_label{};      // index into lbl_unit
  std::string unit_list{};       // index into cbo_unit (layout B only)
  std::string unit{};            // unit text or "$in"
  std::string unit_source{};     // "$I10", "$I11QDE"
  std::string unit_mark{};       // "Item21", or "VAL" for a value kept as its number
  std::string last_button{};     // highest option button of a read-only row
  std::string default_option{};  // option button chosen by default
  std::string read_only{};       // "Y", or the list modes "N" and "$I10"
  std::string condition{};       // when DOWNLOAD sends the row: "Y", "$I10", "$I10_CNECTI11"
  std::string kind{};            // "O" or "N" for an option, on the screens whose rows have a kind
  std::string reply_prefix{};    // text leading the device's reply ("TG:")
  std::string send_slot{};       // place in the DOWNLOAD order; "" when not sent
  std::string device_name{};     // the name the prompt device gives the item

  std::string Line(DefinitionLayout layout = DefinitionLayout::A) const {
    using C = DefinitionColumn;
    const std::pair<C, const std::string*> cells[] = {
        {C::kGroup, &group},           {C::kItem, &item},           {C::kItemLabelIndex, &number_label},
        {C::kItemLabelCaption, &number_caption}, {C::kUpload, &upload}, {C::kShown, &shown},
        {C::kTitleIndex, &title_label}, {C::kTitle, &title},         {C::kTextIndex, &text_box},
        {C::kComboIndex, &combo},       {C::kOptionKey, &key},       {C::kFrameIndex, &frame},
        {C::kUnitLabelIndex, &unit_label}, {C::kUnitComboIndex, &unit_list}, {C::kUnit, &unit},
        {C::kUnitOptionKey, &unit_source},
        {C::kValueForm, &unit_mark},    {C::kLastOptionButton, &last_button}, {C::kDefault, &default_option},
        {C::kDisplayOnly, &read_only},  {C::kDownloadCondition, &condition}, {C::kValueKind, &kind},
        {C::kReplyPrefix, &reply_prefix}, {C::kSendSlot, &send_slot}, {C::kDeviceItemName, &device_name},
    };
    std::vector<std::string> fields(kDefinitionFields);
    for (const auto& [column, text] : cells)
      if (const int field = ColumnIndex(layout, column); field >= 0) fields[field] = *text;
    std::string line = fields[0];
    for (std::size_t field = 1; field < fields.size(); ++field) line += "," + fields[field];
    return line;
  }
};

// A definition file: "$Data" with the item lines, then further sections as given, then "$End".
inline std::vector<std::string> DefinitionFile(const std::vector<ItemLine>& items,
                                               const std::vector<std::string>& sections = {},
                                               DefinitionLayout layout = DefinitionLayout::A) {
  std::vector<std::string> lines = {"$Data"};
  for (const ItemLine& item : items) lines.push_back(item.Line(layout));
  lines.insert(lines.end(), sections.begin(), sections.end());
  lines.push_back("$End");
  return lines;
}

}  // namespace virdal::test_support
