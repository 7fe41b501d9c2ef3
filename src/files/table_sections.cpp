#include "files/table_sections.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "common/texts/messages.h"
#include "files/config_file_format.h"
#include "files/section_reader.h"

namespace virdal {

namespace {

constexpr std::string_view kKeyTable = "$Table";
constexpr std::string_view kKeyTableSize = "$TableSize";
// Record kinds of "$Table": a field of the table tab, a point of the active table.
constexpr int kFieldKind = 5;
constexpr int kPointKind = 6;
// The recomposed items, the input type (10) and the linearizer choice (25) are items of group 01.
constexpr int kItemGroup = 1;
constexpr int kInputTypeItem = 10;
constexpr int kLinearizerItem = 25;

// Points of a table in a grid: point k in row k, its cells in columns 1 to cells_per_point. In the
// file, cell c of point k has the index (k - 1) * cells_per_point + (c - 1).
struct PointTable {
  std::string_view grid;
  int points;
  int cells_per_point;

  int cells() const { return points * cells_per_point; }
  int Row(int index) const { return index / cells_per_point + 1; }
  int Col(int index) const { return index % cells_per_point + 1; }
};

constexpr int kLinearizerPoints = 101;
constexpr PointTable kSecondCompactLinearizer{"LnrFlexGrid", 100, 2};

constexpr std::string_view kUniversalFields[] = {"txtBase", "txtStep", "txtSize", "cmbRange"};
constexpr std::string_view kMicroFields[] = {"txtBase", "txtStep", "txtSize"};
constexpr TableTabLayout kUniversalTableTab{kUniversalFields, 1001, ActiveTableRule::kByInputType};
constexpr TableTabLayout kMicroTableTab{kMicroFields, 300, ActiveTableRule::kByModel};

// How a save recomposes an item of group 01 from the item controls.
enum class ItemForm {
  kChoiceAndUnitIndex,    // row of the combo's text in the option table, index of the unit caption
  kChoiceAndUnitCaption,  // row of the combo's text in the option table, the unit caption itself
  kPair,                  // the texts of two boxes
};

struct RecomposedItem {
  int item;
  ItemForm form;
  std::string_view option_key;  // the option table of the choice forms
  int first;                    // choice forms: "Combo" index; pair: first "Text" box
  int second;                   // choice forms: "lbl_unit" index; pair: second "Text" box
};

constexpr RecomposedItem kMicroItems[] = {
    {10, ItemForm::kChoiceAndUnitIndex, "$I10", 0, 2},
    {14, ItemForm::kPair, "", 4, 5},
    {15, ItemForm::kPair, "", 20, 21},
    {11, ItemForm::kChoiceAndUnitIndex, "$I11", 1, 0},
    {12, ItemForm::kPair, "", 2, 3},
    {13, ItemForm::kPair, "", 6, 7},
    {41, ItemForm::kChoiceAndUnitIndex, "$I41", 3, 6},
    {42, ItemForm::kPair, "", 8, 9},
    {43, ItemForm::kPair, "", 10, 11},
};

constexpr RecomposedItem kSecondCompactItems[] = {
    {20, ItemForm::kChoiceAndUnitCaption, "$I20", 1, 15},
    {90, ItemForm::kPair, "", 0, 1},
    {9, ItemForm::kPair, "", 12, 11},
    {26, ItemForm::kPair, "", 16, 15},
};

struct TableSectionVariant {
  ScreenId screen;
  std::string_view key;
  std::span<const RecomposedItem> recomposed;
  // The "$Table" layout; none for the second compact screen's "$TableSize".
  const TableTabLayout* table_tab;
};

constexpr TableSectionVariant kVariants[] = {
    {ScreenId::g2UnivConfig, kKeyTable, {}, &kUniversalTableTab},
    {ScreenId::g8QyConfig, kKeyTable, kMicroItems, &kMicroTableTab},
    {ScreenId::g2QyConfig_V2, kKeyTableSize, kSecondCompactItems, nullptr},
};

const TableSectionVariant* VariantOf(ScreenId screen) {
  for (const auto& variant : kVariants)
    if (variant.screen == screen) return &variant;
  return nullptr;
}

std::optional<PointTable> ActivePointTable(const TableTabLayout& layout, ActiveTableKind kind) {
  switch (kind) {
    case ActiveTableKind::kLinearizer:
      return PointTable{"LnrFlexGrid", kLinearizerPoints, 2};
    case ActiveTableKind::kUserTc:
      return PointTable{"TCFlexGrid", layout.sensor_points, 1};
    case ActiveTableKind::kUserRtd:
      return PointTable{"RTDFlexGrid", layout.sensor_points, 1};
    case ActiveTableKind::kNone:
      break;
  }
  return std::nullopt;
}

// Calls `use` with the index and text of every cell of the table that is not empty, by index.
void ForEachFilledCell(const TableControls& controls, const PointTable& table,
                       const std::function<void(int index, const std::string& text)>& use) {
  for (int index = 0; index < table.cells(); ++index)
    if (const std::string text = controls.Cell(table.grid, table.Row(index), table.Col(index)); !text.empty())
      use(index, text);
}

// The first row (counted from 0) of the option table whose value column holds the text; the row
// count when none does.
int ChoiceRow(const TextTable& options, const std::string& text) {
  for (int row = 0; row < options.rows(); ++row)
    if (options.Cell(options.first_row() + row, 1) == text) return row;
  return options.rows();
}

// The first of the unit names 0 to 7 that equals the caption; 8 when none does.
int UnitIndex(std::span<const std::string> unit_names, const std::string& caption) {
  constexpr int kNamedUnits = 8;
  const int count = std::min(kNamedUnits, static_cast<int>(unit_names.size()));
  for (int index = 0; index < count; ++index)
    if (unit_names[index] == caption) return index;
  return kNamedUnits;
}

std::string RecomposedValue(const ConfigFileContext& screen, const RecomposedItem& item) {
  const TableControls& controls = screen.Controls;
  if (item.form == ItemForm::kPair) return controls.Text("Text", item.first) + " " + controls.Text("Text", item.second);
  const int row = ChoiceRow(screen.Definition.Option(item.option_key), controls.Text("Combo", item.first));
  const std::string unit = controls.Text("lbl_unit", item.second);
  return std::to_string(row) + " " +
         (item.form == ItemForm::kChoiceAndUnitIndex ? std::to_string(UnitIndex(screen.UnitNames, unit)) : unit);
}

// A field of the table tab as the user finds it: the caption of its label ("txtBase" has
// "lblBase").
CfgWriter::PlaceName FieldPlace(const ConfigFileContext& screen, std::string_view field) {
  return [&screen, field] { return screen.Controls.Text("lbl" + std::string(field.substr(3))); };
}

CfgWriter::PlaceName PointPlace(const PointTable& table, int index) {
  return [row = table.Row(index)] { return CfgTableRowPlace(row); };
}

void WriteTableTab(CfgWriter& out, const ConfigFileContext& screen, const TableTabLayout& layout) {
  out.WriteKeyLine(kKeyTable);
  for (int index = 0; index < std::ssize(layout.fields); ++index)
    if (const std::string text = screen.Controls.Text(layout.fields[index]); !text.empty())
      WriteCfgNumberedRecord(out, kFieldKind, index, text, FieldPlace(screen, layout.fields[index]));
  if (const std::optional<PointTable> table = ActivePointTable(layout, screen.ActiveTable))
    ForEachFilledCell(screen.Controls, *table, [&](int index, const std::string& text) {
      WriteCfgNumberedRecord(out, kPointKind, index, text, PointPlace(*table, index));
    });
}

// Groups 0 and 1 from the image, the grid's points as groups 2 and 3 (fifty points, a hundred
// cells, to a group), then "$TableSize" when the size box holds a text.
void WriteLinearizerAndTableSize(CfgWriter& out, const ConfigFileContext& screen) {
  constexpr int kGroupsFromImage = 2;
  WriteCfgValueRecords(out, screen.Image, kGroupsFromImage, screen.Definition, screen.TableRowOfItem);
  ForEachFilledCell(screen.Controls, kSecondCompactLinearizer, [&](int index, const std::string& text) {
    WriteCfgNumberedRecord(out, kGroupsFromImage + index / ConfigImage::kItems, index % ConfigImage::kItems, text,
                           PointPlace(kSecondCompactLinearizer, index));
  });
  if (const std::string size = screen.Controls.Text("txtSize"); !size.empty()) {
    out.WriteKeyLine(kKeyTableSize);
    WriteCfgNumberedRecord(out, kFieldKind, 0, size, FieldPlace(screen, "txtSize"));
  }
}

ActiveTableKind ActiveTableFromImage(const ConfigFileContext& screen, ActiveTableRule rule) {
  const std::string& input_type = screen.Image.Value(kItemGroup, kInputTypeItem);
  const std::string& linearizer = screen.Image.Value(kItemGroup, kLinearizerItem);
  if (rule == ActiveTableRule::kByInputType) {
    // A user table input type overrides the linearization choice, as on the table tab and in the
    // writer, so a user table saved with linearization on comes back as that user table.
    if (input_type == "User's TC") return ActiveTableKind::kUserTc;
    if (input_type == "User's RTD") return ActiveTableKind::kUserRtd;
    if (linearizer == "ON") return ActiveTableKind::kLinearizer;
    return ActiveTableKind::kNone;
  }
  if (screen.DefFileName == "G8YT2.def")
    return input_type.starts_with("13 ") ? ActiveTableKind::kUserTc : ActiveTableKind::kNone;
  if (screen.DefFileName == "G8YR2.def")
    return input_type.starts_with("8 ") ? ActiveTableKind::kUserRtd : ActiveTableKind::kNone;
  return linearizer == "1" ? ActiveTableKind::kLinearizer : ActiveTableKind::kNone;
}

// Puts a "$Table" record into its field or grid cell. Other kinds, other field indices and points
// while no table is active are ignored; a point outside the active table's grid is refused.
bool ApplyTableRecord(const CfgRecord& record, const ConfigFileContext& screen, const TableTabLayout& layout) {
  const std::optional<int> kind = CfgFieldNumber(record.fields[0]);
  const std::optional<int> index = CfgFieldNumber(record.fields[1]);
  const std::string& text = record.fields[2];
  if (kind == kFieldKind) {
    if (index && *index >= 0 && *index < std::ssize(layout.fields))
      screen.Controls.SetText(layout.fields[*index], text);
    return true;
  }
  const std::optional<PointTable> table = ActivePointTable(layout, screen.ActiveTable);
  if (kind != kPointKind || !table) return true;
  if (!index || *index < 0 || *index >= table->cells()) return false;
  screen.Controls.SetCell(table->grid, table->Row(*index), table->Col(*index), text);
  return true;
}

// One record at most; a second one is left for the file's key loop, which refuses it.
void ReadTableSize(TextReaderState& reader, MessageBoxHost& host, std::string& table_size_text) {
  const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kConfigFileNumber);
  if (!line) return;
  if (IsKeyLine(*line)) {
    PushBackLine(reader, *line);
    return;
  }
  const CfgRecord record = SplitCfgRecord(reader, *line);
  if (record.count == 3) table_size_text = record.fields[2];
  if (record.count < 3 || record.more) MsgCfgGroupItemFormatError(host);
}

}  // namespace

const TableTabLayout* TableTabLayoutOf(ScreenId screen) {
  const TableSectionVariant* variant = VariantOf(screen);
  return variant ? variant->table_tab : nullptr;
}

std::string_view TableSectionKey(ScreenId screen) {
  const TableSectionVariant* variant = VariantOf(screen);
  return variant ? variant->key : std::string_view();
}

void WriteCfgDataSection(CfgWriter& out, const ConfigFileContext& screen) {
  const TableSectionVariant* variant = VariantOf(screen.Definition.Profile.screen);
  if (variant) {
    for (const RecomposedItem& item : variant->recomposed)
      screen.Image.SetValue(kItemGroup, item.item, RecomposedValue(screen, item));
  }
  out.WriteKeyLine(kCfgKeyData);
  if (variant && !variant->table_tab) {
    WriteLinearizerAndTableSize(out, screen);
    return;
  }
  WriteCfgValueRecords(out, screen.Image, screen.Image.groups(), screen.Definition, screen.TableRowOfItem);
  if (variant) WriteTableTab(out, screen, *variant->table_tab);
}

void ReadCfgTableSection(TextReaderState& reader, MessageBoxHost& host, const ConfigFileContext& screen) {
  const TableSectionVariant* variant = VariantOf(screen.Definition.Profile.screen);
  if (!variant) return;
  if (!variant->table_tab) {
    ReadTableSize(reader, host, screen.TableSizeText);
    return;
  }
  const TableTabLayout& layout = *variant->table_tab;
  screen.ActiveTable = ActiveTableFromImage(screen, layout.rule);
  ReadCfgRecordSection(reader, host, [&](const CfgRecord& record) { return ApplyTableRecord(record, screen, layout); });
}

}  // namespace virdal
