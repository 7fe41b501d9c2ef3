#include "devsim/model_items.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/application.h"
#include "common/protocol/protocol_profile.h"
#include "common/text/numbers.h"
#include "devsim/adjustment_items.h"
#include "devsim/family_device.h"
#include "devsim/user_tables.h"
#include "devsim/linearizer_items.h"
#include "devsim/point_lists.h"
#include "devsim/point_table.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "items/item_sections.h"
#include "linearizer/linearizer_profile.h"
#include "platform/headless/headless_platform.h"

namespace devsim {

namespace {

using virdal::DefinitionColumn;
using virdal::ScreenId;

constexpr const char* kModeItemName = "maintenance sw";
constexpr const char* kStatusItemName = "Status";
constexpr const char* kTagPrefix = "TG:";
// The section that holds a title line and range-list rows where the screen has one, and the
// section of the input types that pick a list.
constexpr std::string_view kRangeListContainer = "$I11";
constexpr std::string_view kInputTypeSection = "$I10";
// The universal input's kinds: each row's text and, in this field, the section of its types.
constexpr const char* kInputKindSection = "$I00";
constexpr int kKindSectionField = 2;

// The item the communication test of these screens reads, other than the ROM version.
struct StatusItem {
  ScreenId screen;
  const char* group;
  const char* item;
};
constexpr StatusItem kStatusItems[] = {
    {ScreenId::g2UnivConfig, "00", "01"},
    {ScreenId::g8QyConfig, "00", "01"},
    {ScreenId::g2QyConfig_V2, "01", "01"},
};

// The cold-junction calibration items: the first series answers them after a label, the compact
// series with a unit after the value, the micro series holds both values in item 34.
struct CjmItem {
  ScreenId screen;
  const char* item;
  const char* name;
  const char* value;
  const char* prefix;
  const char* unit;
};
constexpr CjmItem kCjmItems[] = {
    {ScreenId::UnivConfig, "34", "", "-999.9", "TEMP:", ""},
    {ScreenId::UnivConfig, "35", "", "-999.9", "VOLT:", ""},
    {ScreenId::g2QyConfig, "34", "CJM Temp", "25.000", "", " degC"},
    {ScreenId::g2QyConfig, "35", "CJM Volt", "574.000", "", " mV"},
    {ScreenId::g2UnivConfig, "34", "CJM Temp", "25.000", "", " degC"},
    {ScreenId::g2UnivConfig, "35", "CJM Volt", "574.000", "", " mV"},
    {ScreenId::g8QyConfig, "34", "CJM Data", "25.000 574.000", "", ""},
};

// The Modbus settings of the universal compact device and its system reset: the address answers
// as two hex digits and a unit, the option items answer their display text and take a row
// number, "R" at group 00 item 88 restarts the device.
struct ModbusItem {
  const char* group;
  const char* item;
  const char* name;
  const char* value;
  const char* unit;
  std::vector<std::string> options;
  bool restarts = false;
};
const ModbusItem kModbusItems[] = {
    {"01", "81", "Slave Address", "01", " HEX", {}},
    {"01", "82", "Baud Rate", "38400", "", {"9600", "19200", "38400"}},
    {"01", "83", "Parity", "None", "", {"None", "Odd", "Even"}},
    {"01", "84", "Stop Bit", "Normal", "", {"Normal", "Swapped"}},
    {"00", "88", "System Reset", "", "", {}, true},
};

// The input types of model QLB, in the device's own names: the devices of ROM version
// "SYSVER   1.00" use the second list, all others the first; the codes stay those of the
// definition, row by row.
constexpr const char* kQlbModel = "QLB";
constexpr const char* kQlbSecondNamesRom = "SYSVER   1.00";
constexpr const char* kQlbFirstNames[] = {
    "Tc-1:  (PR)",  "Tc-2: K(CA)",  "Tc-3: E(CRC)", "Tc-4: J(IC)",   "Tc-5: T(CC)",   "Tc-6: B(RH)",
    "Tc-7: R",      "Tc-8: S",      "Tc-9: WRe5-26", "PS: Straight", "FX: Linearizer", "RB-1: Pt100",
    "RB-2: JPt100", "RB-3: Pt 50",  "RB-4: Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};
constexpr const char* kQlbSecondNames[] = {
    "Tc-1: (PR)",  "Tc-2:K(CA)",  "Tc-3:E(CRC)", "Tc-4:J(IC)",   "Tc-5:T(CC)",   "Tc-6:B(RH)",
    "Tc-7:R",      "Tc-8:S",      "Tc-9:WRe5-26", "DS:straight", "Fx:linearizer", "RB-1:Pt100",
    "RB-2:JPt100", "RB-3:Pt 50",  "RB-4:Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};

// Screens that read the name of group 00 item 99 as its value.
constexpr ScreenId kRomNamedAfterModel[] = {ScreenId::g2QyConfig, ScreenId::g2UnivConfig, ScreenId::g8QyConfig};

// The compact first generation names its model when group 01 item 00 is selected: the model code
// and the rest of its model text.
constexpr const char* kModelTextTail = "-AB-R";

// The micro devices hold their model's code at group 01 item 00, under a name every prompt screen
// knows.
struct ModelCode {
  const char* model;
  const char* code;
};
constexpr ModelCode kMicroModelCodes[] = {{"G8YV2", "0"}, {"G8YT2", "1"}, {"G8YR2", "2"}, {"G8YM2", "3"}};
constexpr const char* kModelCodeName = "Status 1";

// One answer of a family's device; group "" stands for every group that has the item.
struct FamilyAnswer {
  ScreenId screen;
  const char* group;
  const char* item;
  const char* value;
  const char* unit = "";
  // The item answers "D2" and "D5" with its two parts.
  bool answers_parts = false;
};
constexpr FamilyAnswer kFamilyAnswers[] = {
    {ScreenId::g2UnivConfig, "01", "90", "", "", true},
    {ScreenId::g8QyConfig, "01", "90", "", "", true},
    {ScreenId::g2QyConfig_V2, "01", "90", "", "", true},
    {ScreenId::g2UnivConfig, "", "81", "01", " HEX"},
    {ScreenId::g8QyConfig, "", "81", "01", " HEX"},
    {ScreenId::g8QyConfig, "01", "10", "1 0"},
    {ScreenId::g8QyConfig, "01", "11", "0 5"},
    {ScreenId::g8QyConfig, "01", "41", "0 3"},
    {ScreenId::g2QyConfig_V2, "01", "03", "1"},
    {ScreenId::g2QyConfig_V2, "01", "20", "0 39"},
    // The third generation's setpoints answer with their unit.
    {ScreenId::g2QyConfig_V3, "01", "38", "0", "V"},
    {ScreenId::g2QyConfig_V3, "01", "39", "0", "V"},
};
// Items whose write goes behind a code, or is answered with a text of the device's own.
struct WriteForm {
  ScreenId screen;
  const char* group;
  const char* item;
  const char* code;
  const char* reply = "";
};
constexpr WriteForm kWriteForms[] = {
    {ScreenId::g2QyConfig_V2, "01", "90", "5"},
    {ScreenId::g2QyConfig_V2, "01", "11", "D"},
    {ScreenId::g2QyConfig_V2, "01", "12", "D"},
    {ScreenId::g2QyConfig_V3, "01", "02", "", "SET_user_TAG"},
    {ScreenId::g2QyConfig_V3, "01", "18", "", "invalid data"},
};
// Item 90's parts by the code read: the ROM version, and the tag, which answers as the item holds it
// (empty text), "A0" from the factory.
const std::map<std::string, std::string> kTagParts = {{"2", "1.00"}, {"5", ""}};
constexpr const char* kFactoryTag = "A0";

// Items that answer with an option of a section of the model's definition other than their row's
// own: the universal compact device's input type, the micro device's range unit.
struct SectionAnswer {
  ScreenId screen;
  const char* group;
  const char* item;
  const char* section;
};
constexpr SectionAnswer kSectionAnswers[] = {
    {ScreenId::g2UnivConfig, "01", "00", "$I00"},
    {ScreenId::g8QyConfig, "01", "21", "$I21"},
};

// Option items whose device keeps the option's code (column 0 of its section) rather than its text:
// every option item of the second compact generation, the third generation's input code, the micro
// types (their row numbers). Item "" stands for every option item of the screen.
struct CodeStoredItem {
  ScreenId screen;
  const char* item;
};
constexpr CodeStoredItem kCodeStoredItems[] = {{ScreenId::g2QyConfig_V2, ""},
                                               {ScreenId::g2QyConfig_V3, "40"},
                                               {ScreenId::g8QyConfig, "10"},
                                               {ScreenId::g8QyConfig, "11"},
                                               {ScreenId::g8QyConfig, "41"}};

// The micro devices report their input type as its row and the index of its unit, each model a
// type of its own input: DC 4-20 mA in mA, a thermocouple J and an RTD Pt100 in deg C, a
// potentiometer in %.
struct ModelValue {
  const char* model;
  const char* item;
  const char* value;
};
constexpr ModelValue kModelValues[] = {
    {"G8YV2", "10", "0 3"}, {"G8YT2", "10", "1 0"}, {"G8YR2", "10", "0 0"}, {"G8YM2", "10", "0 6"}};

// Units that single models report after a value: the counters' input frequency and pulse duty.
struct ModelUnit {
  const char* model;
  const char* item;
  const char* unit;
};
constexpr ModelUnit kModelUnits[] = {
    {"QDK2", "06", "Hz"}, {"QDK2", "07", "%"}, {"QDZ3", "07", "Hz"}, {"QDZ3", "08", "%"}};

// The counters echo a write of their count direction with the code written.
struct CodeEcho {
  const char* model;
  const char* item;
};
constexpr CodeEcho kCodeEchoes[] = {{"QDK2", "09"}, {"QDZ3", "10"}};

// The models whose items act on the present input: the two-point model's zero and span capture,
// the micro models' sensor compensation.
struct InputCommands {
  ScreenId screen;
  const char* model;
  void (*add)(Personality&);
};
constexpr InputCommands kInputCommands[] = {{ScreenId::QyConfig_V3, "QWX2", AddZeroSpanCapture},
                                            {ScreenId::g8QyConfig, "G8YR2", AddSensorCompensation},
                                            {ScreenId::g8QyConfig, "G8YM2", AddSensorCompensation}};

const std::string& Column(const virdal::DefinitionData& definition, int row, DefinitionColumn column) {
  return definition.Data.Cell(row, virdal::ColumnIndex(definition.Profile.layout, column));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The device item a row addresses: its two leading digits; "" for a row that names none.
std::string AddressedItem(const std::string& code) {
  return code.size() >= 2 && IsDigit(code[0]) && IsDigit(code[1]) ? code.substr(0, 2) : "";
}

// Where a section's options are: a table of rows with a code and, in a given field, a text.
struct OptionTable {
  const virdal::TextTable& table;
  int text_field;
};

// The one range list a model's title line names, when it names exactly one; else 0 (a model with
// several lists picks one by its input type: FollowInputType).
int SoleRangeList(const virdal::DefinitionData& definition) {
  int sole = 0;
  for (int list = 1; list < definition.I11Title.fields(); ++list) {
    if (definition.I11Title.Cell(0, list).empty()) continue;
    if (sole != 0) return 0;
    sole = list;
  }
  return sole;
}

// The section's own table; for the title-and-body container, its sole range list (none without
// one).
OptionTable OptionsOf(const virdal::DefinitionData& definition, const std::string& section) {
  if (section != kRangeListContainer || !definition.Profile.i11_title_and_body) return {definition.Option(section), 1};
  const int list = SoleRangeList(definition);
  return list == 0 ? OptionTable{definition.Option(""), 1} : OptionTable{definition.I11Body, list};
}

// The option the row names as its default, counted from 0; -1 where it names none.
int DefaultIndex(const virdal::DefinitionData& definition, int row) {
  const std::string& text = Column(definition, row, DefinitionColumn::kDefault);
  int index = -1;
  std::from_chars(text.data(), text.data() + text.size(), index);
  return index;
}

// The display text of the section's option that the row names as default, else of its first; ""
// for a section without options.
std::string OptionText(const virdal::DefinitionData& definition, int row, const std::string& section) {
  const auto [options, text_field] = OptionsOf(definition, section);
  const int index = DefaultIndex(definition, row);
  if (index >= 0 && !options.Cell(options.first_row() + index, text_field).empty())
    return options.Cell(options.first_row() + index, text_field);
  for (int option = options.first_row(); option < options.end_row(); ++option)
    if (!options.Cell(option, text_field).empty()) return options.Cell(option, text_field);
  return "";
}

// The rows of the table that have a code and, in the field, a text.
std::vector<ItemOption> TableOptions(const virdal::TextTable& table, int text_field) {
  std::vector<ItemOption> options;
  for (int option = table.first_row(); option < table.end_row(); ++option)
    if (!table.Cell(option, 0).empty() && !table.Cell(option, text_field).empty())
      options.push_back({table.Cell(option, 0), table.Cell(option, text_field)});
  return options;
}

// The options of the row's section that have a code and a text.
std::vector<ItemOption> RowOptions(const virdal::DefinitionData& definition, const std::string& section) {
  const auto [table, text_field] = OptionsOf(definition, section);
  return TableOptions(table, text_field);
}

// A model's range lists where its input type picks one: each list's options by its title, and the
// title each input type names ("" for a type without a list).
struct RangeListsByType {
  std::map<std::string, std::vector<ItemOption>> lists;
  std::map<std::string, std::string> title_of_type;

  std::vector<ItemOption> Of(const std::string& type) const {
    const auto title = title_of_type.find(type);
    const auto list = title == title_of_type.end() ? lists.end() : lists.find(title->second);
    return list == lists.end() ? std::vector<ItemOption>() : list->second;
  }
};

RangeListsByType ReadRangeLists(const virdal::DefinitionData& definition) {
  RangeListsByType ranges;
  for (int list = 1; list < definition.I11Title.fields(); ++list)
    if (const std::string& title = definition.I11Title.Cell(0, list); !title.empty())
      ranges.lists[title] = TableOptions(definition.I11Body, list);
  const virdal::TextTable& types = definition.Option(kInputTypeSection);
  for (int row = types.first_row(); row < types.end_row(); ++row)
    ranges.title_of_type[types.Cell(row, virdal::InputTypeField::kName)] = types.Cell(row, virdal::InputTypeField::kRangeKey);
  return ranges;
}

// The row whose option section is the key; -1 for none.
int RowOfSection(const virdal::DefinitionData& definition, std::string_view key) {
  for (int row = 0; row < definition.Data.rows(); ++row)
    if (Column(definition, row, DefinitionColumn::kOptionKey) == key) return row;
  return -1;
}

StoredItem* ItemOfRow(Personality& device, const virdal::DefinitionData& definition, int row) {
  if (row < 0) return nullptr;
  return device.store().Find(Column(definition, row, DefinitionColumn::kGroup),
                             AddressedItem(Column(definition, row, DefinitionColumn::kItem)));
}

// On a model with several range lists, the range item takes the options of the list its input type
// names, as that type stands when the item is written, and starts at the default of that list.
void FollowInputType(Personality& device, const virdal::DefinitionData& definition) {
  if (!definition.Profile.i11_title_and_body || SoleRangeList(definition) != 0) return;
  const int range_row = RowOfSection(definition, kRangeListContainer);
  StoredItem* range = ItemOfRow(device, definition, range_row);
  const StoredItem* type = ItemOfRow(device, definition, RowOfSection(definition, kInputTypeSection));
  if (!range || !type) return;
  range->options_in_force = [ranges = ReadRangeLists(definition), type] { return ranges.Of(type->value); };
  range->options = range->options_in_force();
  const int index = DefaultIndex(definition, range_row);
  const int count = static_cast<int>(range->options.size());
  if (count > 0) range->value = range->options[index >= 0 && index < count ? index : 0].text;
}

// The universal compact device takes its input type (item 10) among the types of the input kind that
// item 00 holds, each kind's types in the section its "$I00" row names, and keeps the type's name.
void FollowInputKind(Personality& device, const virdal::DefinitionData& definition) {
  if (definition.Profile.screen != ScreenId::g2UnivConfig) return;
  StoredItem* type = device.store().Find("01", "10");
  const StoredItem* kind = device.store().Find("01", "00");
  if (!type || !kind) return;
  std::map<std::string, std::vector<ItemOption>> types_of_kind;
  const virdal::TextTable& kinds = definition.Option(kInputKindSection);
  for (int row = kinds.first_row(); row < kinds.end_row(); ++row)
    types_of_kind[kinds.Cell(row, 1)] = TableOptions(definition.Option(kinds.Cell(row, kKindSectionField)), 1);
  type->options_in_force = [types_of_kind = std::move(types_of_kind), kind] {
    const auto types = types_of_kind.find(kind->value);
    return types == types_of_kind.end() ? std::vector<ItemOption>() : types->second;
  };
}

// A micro device sets its input range (item 15) from the input type it holds (item 10, the type's
// row, perhaps followed by a unit index): the type's limits, "low high". A temperature type (no
// unit in field 5) keeps the range in the unit the device measures in, and a type it does not know
// leaves the range as it is.
constexpr int kMicroTypeUnitField = 5;

void FollowMicroInputType(Personality& device, const virdal::DefinitionData& definition) {
  if (definition.Profile.screen != ScreenId::g8QyConfig) return;
  StoredItem* range = device.store().Find("01", "15");
  const StoredItem* type = device.store().Find("01", "10");
  if (!range || !type) return;
  std::map<std::string, std::string> range_of_type;
  const virdal::TextTable& types = definition.Option(kInputTypeSection);
  for (int row = types.first_row(); row < types.end_row(); ++row) {
    const std::string& low = types.Cell(row, virdal::InputTypeField::kLowLimit);
    const std::string& high = types.Cell(row, virdal::InputTypeField::kHighLimit);
    if (!low.empty() && !high.empty() && !types.Cell(row, kMicroTypeUnitField).empty())
      range_of_type[types.Cell(row, virdal::InputTypeField::kCode)] = low + " " + high;
  }
  range->value_in_force = [range_of_type = std::move(range_of_type), type, range] {
    const auto found = range_of_type.find(type->value.substr(0, type->value.find(' ')));
    return found == range_of_type.end() ? range->value : found->second;
  };
}

// A micro device reports each of its types (input, first and second output) as the type's row, a
// blank and the index of the unit it measures or puts out in, from the device's unit names: the
// type's unit (field 5 of its section), or for a temperature type (no unit there) the temperature
// unit the device holds (item 21). It reports them so however the type was written, a row alone
// included.
constexpr const char* kMicroUnitNames[] = {"deg C", "deg F", "K", "mA", "mV", "V", "%", "Ohm"};
struct MicroTypeItem {
  const char* item;
  const char* section;
};
constexpr MicroTypeItem kMicroTypeItems[] = {{"10", "$I10"}, {"11", "$I11"}, {"41", "$I41"}};
constexpr const char* kTemperatureUnitItem = "21";
constexpr const char* kTemperatureUnitSection = "$I21";

// The index of the unit name, a temperature unit also by its code in the section; the first unit
// when the device has no such unit.
int MicroUnitIndex(const std::string& unit, const virdal::TextTable& temperature_units) {
  std::string name = unit;
  for (int row = temperature_units.first_row(); row < temperature_units.end_row(); ++row)
    if (!unit.empty() && temperature_units.Cell(row, 0) == unit) name = temperature_units.Cell(row, 1);
  const auto found = std::ranges::find(kMicroUnitNames, name);
  return found == std::end(kMicroUnitNames) ? 0 : static_cast<int>(found - std::begin(kMicroUnitNames));
}

void FollowMicroTypeUnits(Personality& device, const virdal::DefinitionData& definition) {
  if (definition.Profile.screen != ScreenId::g8QyConfig) return;
  const StoredItem* temperature = device.store().Find("01", kTemperatureUnitItem);
  for (const MicroTypeItem& type_item : kMicroTypeItems) {
    StoredItem* type = device.store().Find("01", type_item.item);
    if (!type) continue;
    std::map<std::string, std::string> unit_of_row;
    const virdal::TextTable& types = definition.Option(type_item.section);
    for (int row = types.first_row(); row < types.end_row(); ++row)
      if (!types.Cell(row, 0).empty()) unit_of_row[types.Cell(row, 0)] = types.Cell(row, kMicroTypeUnitField);
    type->value_in_force = [unit_of_row = std::move(unit_of_row), temperature, type,
                            temperature_units = definition.Option(kTemperatureUnitSection)] {
      const std::string row = type->value.substr(0, type->value.find(' '));
      const auto unit = unit_of_row.find(row);
      if (unit == unit_of_row.end()) return type->value;
      const std::string& name = unit->second.empty() && temperature ? temperature->value : unit->second;
      return row + " " + std::to_string(MicroUnitIndex(name, temperature_units));
    };
  }
}

bool KeepsOptionCode(const virdal::DefinitionData& definition, const std::string& item) {
  for (const CodeStoredItem& stored : kCodeStoredItems)
    if (stored.screen == definition.Profile.screen && (!*stored.item || item == stored.item)) return true;
  return false;
}

// An option kept as its code: the code stands for itself.
void KeepCodes(StoredItem& item) {
  for (ItemOption& option : item.options)
    if (option.text == item.value) item.value = option.code;
  for (ItemOption& option : item.options) option.text = option.code;
}

StoredItem RowItem(const virdal::DefinitionData& definition, int row) {
  StoredItem item;
  item.name = Column(definition, row, DefinitionColumn::kDeviceItemName);
  item.prefix = Column(definition, row, DefinitionColumn::kReplyPrefix);
  item.tag = item.prefix == kTagPrefix;
  const std::string& section = Column(definition, row, DefinitionColumn::kOptionKey);
  const std::string option = OptionText(definition, row, section);
  item.value = item.tag ? "" : option.empty() ? "0" : option;
  item.options = RowOptions(definition, section);
  if (!item.options.empty() && KeepsOptionCode(definition, AddressedItem(Column(definition, row, DefinitionColumn::kItem))))
    KeepCodes(item);
  return item;
}

void AddRows(Personality& device, const virdal::DefinitionData& definition, bool flagged) {
  for (int row = 0; row < definition.Data.rows(); ++row) {
    if ((Column(definition, row, DefinitionColumn::kUpload) == "Y") != flagged) continue;
    const std::string& group = Column(definition, row, DefinitionColumn::kGroup);
    const std::string item = AddressedItem(Column(definition, row, DefinitionColumn::kItem));
    if (group.empty() || item.empty() || device.store().Has(group, item)) continue;
    device.store().Define(group, item, RowItem(definition, row));
  }
}

// The item as the family has it: defined when the definition gave none, named when it gave no name.
StoredItem& EnsureItem(Personality& device, const std::string& group, const std::string& item,
                       const std::string& name, const std::string& value) {
  if (!device.store().Has(group, item)) device.store().Define(group, item, {name, value});
  StoredItem& stored = *device.store().Find(group, item);
  if (stored.name.empty()) stored.name = name;
  return stored;
}

template <class Rows>
bool ListsScreen(const Rows& rows, ScreenId screen) {
  for (const auto& row : rows)
    if (row == screen) return true;
  return false;
}

// What tells the device's model at group 01 item 00, on the screens that check it.
void AddModelIdentity(Personality& device, ScreenId screen, const std::string& model_name) {
  if (model_name.empty()) return;
  if (screen == ScreenId::g2QyConfig) EnsureItem(device, "01", "00", "", "0").name = model_name + kModelTextTail;
  if (screen != ScreenId::g8QyConfig) return;
  for (const ModelCode& model : kMicroModelCodes)
    if (model_name == model.model) EnsureItem(device, "01", "00", kModelCodeName, model.code).value = model.code;
}

void AddCjmItems(Personality& device, ScreenId screen) {
  for (const CjmItem& cjm : kCjmItems) {
    if (cjm.screen != screen) continue;
    StoredItem& item = EnsureItem(device, "01", cjm.item, cjm.name, cjm.value);
    item.value = cjm.value;
    item.prefix = cjm.prefix;
    item.unit = cjm.unit;
  }
}

void AddModbusItems(Personality& device) {
  for (const ModbusItem& modbus : kModbusItems) {
    StoredItem& item = EnsureItem(device, modbus.group, modbus.item, modbus.name, modbus.value);
    item.value = modbus.value;
    item.unit = modbus.unit;
    // A row number written selects the text itself; the definition's codes must not refuse it.
    item.option_texts = modbus.options;
    item.options.clear();
    item.restarts = modbus.restarts;
  }
}

void Apply(Personality& device, const FamilyAnswer& answer, const std::string& group) {
  StoredItem* item = device.store().Find(group, answer.item);
  if (!item) return;
  item->value = answer.value;
  item->unit = answer.unit;
  if (!answer.answers_parts) return;
  item->part_reads = kTagParts;
  item->value = kFactoryTag;
}

const std::vector<std::string> kLiveCycle = {"12.50", "12.75", "13.00", "12.75"};

// The output trim of the frequency devices: item 28 holds the zero and span trims as fractions
// ("0 1": 0 % and 100 %); item 29 takes "Z" or "S" and a step in hundredths of a percent, or "C0",
// which resets both.
constexpr ScreenId kOutputTrimScreen = ScreenId::g2QyConfig_V2;
constexpr const char* kUntrimmed = "0 1";
constexpr double kHundredthsPerFraction = 10000.0;

void AddOutputTrim(Personality& device) {
  // Untrimmed, also where a definition row gave the item a single value.
  EnsureItem(device, "01", "28", "Output Trim Value", kUntrimmed).value = kUntrimmed;
  ItemStore& store = device.store();
  EnsureItem(device, "01", "29", "Output Trim", "").dialogue =
      [&store](const std::string& data) -> std::optional<std::string> {
    if (data.empty()) return std::nullopt;
    const std::string trims = store.Value("01", "28");
    const auto blank = trims.find(' ');
    double zero = virdal::LeadingNumber(trims.substr(0, blank));
    double span = blank == std::string::npos ? 1.0 : virdal::LeadingNumber(trims.substr(blank + 1));
    const double step = virdal::LeadingNumber(data.substr(1)) / kHundredthsPerFraction;
    if (data.starts_with("Z")) zero += step;
    if (data.starts_with("S")) span += step;
    if (data.starts_with("C")) {
      zero = 0;
      span = 1.0;
    }
    store.SetValue("01", "28", virdal::FormatNumber(zero) + " " + virdal::FormatNumber(span));
    return "D" + data;
  };
}

// The micro devices' second output: its fine zero and span corrections (items 44 and 45, in
// percent, the span as the deviation from 100 %), which no row of the micro models' definitions
// names. The device names them as the first output's, the only names a micro model's definition
// gives these adjustments.
constexpr ScreenId kTwoOutputScreen = ScreenId::g8QyConfig;

void AddSecondOutputFineAdjust(Personality& device) {
  EnsureItem(device, "01", "44", "Zero Adjust", "0");
  EnsureItem(device, "01", "45", "Span Adjust", "0");
}

}  // namespace

namespace {

virdal::DefinitionData ReadDefinitionAsTheProgram(ScreenId screen, const std::filesystem::path& app_folder,
                                                  const std::string& def_file) {
  virdal::HeadlessPlatform headless;
  headless.messages.AcceptOkBoxes(true);
  virdal::Application app(headless.platform, app_folder);
  virdal::DefinitionData definition(virdal::DefinitionProfileOf(screen));
  virdal::ReadDefinitionFile(app, def_file, definition);
  if (!headless.messages.Log().empty())
    throw std::runtime_error(def_file + ": " + headless.messages.Log().front().prompt);
  return definition;
}

// A definition file as it was read: by screen and path, kept while the file keeps its time and size
// (a test may write another definition under the same name).
struct ReadDefinition {
  std::filesystem::file_time_type time;
  std::uintmax_t size;
  virdal::DefinitionData definition;
};

}  // namespace

// Every device of a model reads the same definition; it is parsed once per process.
virdal::DefinitionData ReadModelDefinition(ScreenId screen, const std::filesystem::path& app_folder,
                                           const std::string& def_file) {
  const std::optional<std::filesystem::path> path =
      virdal::BuildDefinitionFilePath(app_folder, virdal::DefinitionProfileOf(screen), def_file);
  std::error_code missing;
  const auto time = path ? std::filesystem::last_write_time(*path, missing) : std::filesystem::file_time_type{};
  const auto size = path && !missing ? std::filesystem::file_size(*path, missing) : 0;
  if (!path || missing) return ReadDefinitionAsTheProgram(screen, app_folder, def_file);

  static std::mutex guard;
  static std::map<std::pair<ScreenId, std::filesystem::path>, ReadDefinition> read;
  const auto key = std::make_pair(screen, *path);
  {
    const std::lock_guard lock(guard);
    if (const auto found = read.find(key); found != read.end() && found->second.time == time && found->second.size == size)
      return found->second.definition;
  }
  virdal::DefinitionData definition = ReadDefinitionAsTheProgram(screen, app_folder, def_file);
  const std::lock_guard lock(guard);
  read.erase(key);
  read.emplace(key, ReadDefinition{time, size, definition});
  return definition;
}

void AddDefinitionItems(Personality& device, const virdal::DefinitionData& definition) {
  AddRows(device, definition, true);
  AddRows(device, definition, false);
  FollowInputType(device, definition);
  FollowInputKind(device, definition);
  FollowMicroInputType(device, definition);
  FollowMicroTypeUnits(device, definition);
}

void AddFamilyItems(Personality& device, ScreenId screen, const std::string& model_name) {
  const auto& protocol = virdal::ProtocolProfileOf(screen);
  EnsureItem(device, std::string(protocol.mode_group), std::string(protocol.mode_item), kModeItemName, "0").value =
      "0";
  const bool named_after_model = !model_name.empty() && ListsScreen(kRomNamedAfterModel, screen);
  StoredItem& rom = EnsureItem(device, "00", "99", "ROM VER", kRomText);
  rom.value = kRomText;
  if (named_after_model) rom.name = model_name;
  for (const StatusItem& status : kStatusItems)
    if (status.screen == screen) EnsureItem(device, status.group, status.item, kStatusItemName, "0");
  AddModelIdentity(device, screen, model_name);
  AddCjmItems(device, screen);
  if (screen == ScreenId::g2UnivConfig) {
    AddUserTables(device, TableSeries::kCompact);
    AddModbusItems(device);
  }
  if (screen == ScreenId::g8QyConfig) AddUserTables(device, TableSeries::kMicro);
  const auto transfer = virdal::LinearizerProfileOf(screen).transfer;
  if (transfer == virdal::LinearizerTransfer::kDeviceItems || transfer == virdal::LinearizerTransfer::kTableButtons)
    AddLinearizerItems(device);
  if (transfer == virdal::LinearizerTransfer::kPointLists) AddPointLists(device);
  if (transfer == virdal::LinearizerTransfer::kPointTable) AddPointTable(device);
  if (screen == kOutputTrimScreen) AddOutputTrim(device);
  if (screen == kTwoOutputScreen) AddSecondOutputFineAdjust(device);
}

void AddModelAnswers(Personality& device, ScreenId screen, const virdal::DefinitionData& definition,
                     const std::string& model_name) {
  for (const SectionAnswer& answer : kSectionAnswers) {
    StoredItem* item = answer.screen == screen ? device.store().Find(answer.group, answer.item) : nullptr;
    if (!item) continue;
    const int row = virdal::FindItemRow(definition.Data, answer.group, answer.item);
    if (std::string option = OptionText(definition, row, answer.section); !option.empty())
      item->value = std::move(option);
  }
  for (const ModelValue& value : kModelValues) {
    StoredItem* item = model_name == value.model ? device.store().Find("01", value.item) : nullptr;
    if (item) item->value = value.value;
  }
  for (const ModelUnit& unit : kModelUnits) {
    StoredItem* item = model_name == unit.model ? device.store().Find("01", unit.item) : nullptr;
    if (item) item->unit = unit.unit;
  }
  for (const CodeEcho& echo : kCodeEchoes) {
    StoredItem* item = model_name == echo.model ? device.store().Find("01", echo.item) : nullptr;
    if (item) item->echoes_code = true;
  }
  for (const InputCommands& commands : kInputCommands)
    if (commands.screen == screen && model_name == commands.model) commands.add(device);
  if (model_name == kQlbModel) {
    if (const StoredItem* rom = device.store().Find("00", "99")) NameQlbInputTypes(device, rom->value);
  }
}

void NameQlbInputTypes(Personality& device, const std::string& rom_version) {
  StoredItem* type = device.store().Find("01", "10");
  if (!type) return;
  const auto& names = rom_version == kQlbSecondNamesRom ? kQlbSecondNames : kQlbFirstNames;
  bool value_named = false;
  for (std::size_t row = 0; row < type->options.size() && row < std::size(names); ++row) {
    if (!value_named && type->value == type->options[row].text) {
      type->value = names[row];
      value_named = true;
    }
    type->options[row].text = names[row];
  }
}

void AddLiveItemReadings(Personality& device, const virdal::DefinitionData& definition) {
  // An item is measured when every row that addresses it only shows it, neither read by UPLOAD nor
  // sent by DOWNLOAD: a row that sets it (the simulated output's "03_set"), a list shown read-only
  // or a setting UPLOAD reads makes it a setting.
  std::map<std::string, bool> measured;
  for (int row = 0; row < definition.Data.rows(); ++row) {
    if (Column(definition, row, DefinitionColumn::kGroup) != "01") continue;
    const std::string item = AddressedItem(Column(definition, row, DefinitionColumn::kItem));
    if (item.empty()) continue;
    const bool shown_only = Column(definition, row, DefinitionColumn::kDisplayOnly) == "Y" &&
                            Column(definition, row, DefinitionColumn::kUpload) != "Y" &&
                            Column(definition, row, DefinitionColumn::kSendSlot).empty();
    const auto [at, first] = measured.emplace(item, shown_only);
    if (!first) at->second = at->second && shown_only;
  }
  for (const auto& [item, live] : measured)
    if (live && device.store().Has("01", item)) device.store().SetReadings("01", item, kLiveCycle);
}

void AddFamilyAnswers(Personality& device, ScreenId screen) {
  for (const FamilyAnswer& answer : kFamilyAnswers) {
    if (answer.screen != screen) continue;
    if (*answer.group) {
      Apply(device, answer, answer.group);
    } else {
      for (const char* group : {"00", "01", "02", "03"}) Apply(device, answer, group);
    }
  }
  for (const WriteForm& form : kWriteForms) {
    StoredItem* item = form.screen == screen ? device.store().Find(form.group, form.item) : nullptr;
    if (!item) continue;
    if (*form.code) item->write_codes.push_back(form.code);
    item->write_reply = form.reply;
  }
}

}  // namespace devsim
