#include "transfer/blank_fields.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "items/item_colors.h"
#include "items/item_validation.h"
#include "items/third_generation_rules.h"
#include "platform/controls.h"
#include "transfer/check_profile.h"

namespace virdal {

namespace {

constexpr std::string_view kItemGroup = "01";
constexpr int kItemGroupNumber = 1;
constexpr std::string_view kTenBlanks = "          ";
// The first point of the linearizer grid: row 1, X in column 1 and Y in column 2.
constexpr int kFirstPointRow = 1;
constexpr int kPointColumns[] = {1, 2};

const BlankTest& BlankTestOf(const ScreenState& screen) { return CheckProfileOf(screen.id()).blank; }

// The value box of a group-01 item by the screen's lookup; -1 when it has none.
int ValueBoxOf(const ScreenState& screen, std::string_view item) {
  const TextTable& data = screen.Definition.Data;
  return CheckProfileOf(screen.id()).lookup == ValueBoxLookup::kNotFirstRow ? GetItemTextIndex(data, kItemGroup, item)
                                                                            : FindItemTextIndex(data, kItemGroup, item);
}

// Items without a box never match.
bool IsBoxOfAny(const ScreenState& screen, int box, std::span<const std::string_view> items) {
  return box >= 0 && std::any_of(items.begin(), items.end(), [&](std::string_view item) { return ValueBoxOf(screen, item) == box; });
}

// The value box of a group-01 definition row; -1 for none.
int BoxOfRow(const ScreenState& screen, int row) {
  const TextTable& data = screen.Definition.Data;
  if (row >= data.rows() || data.Cell(row, static_cast<int>(DefinitionColumn::kGroup)) != kItemGroup) return -1;
  return ControlIndexAt(data, row, ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kTextIndex));
}

// The value box the test looks at in step i; -1 for none.
int ScannedBox(const ScreenState& screen, const BlankTest& test, int i) {
  const std::string key = std::to_string(i);
  switch (test.scan) {
    case BlankScan::kBoxes: return i;
    case BlankScan::kItemBoxes:
      return test.box_override && test.box_override->item == i ? test.box_override->box : ValueBoxOf(screen, key);
    case BlankScan::kRowBoxes: return BoxOfRow(screen, i);
    case BlankScan::kNone: break;
  }
  return -1;
}

// The last step of the test: its last index, or the last definition row.
int LastStep(const ScreenState& screen, const BlankTest& test) {
  return test.scan == BlankScan::kRowBoxes ? screen.Definition.Profile.data_rows - 1 : test.last;
}

// For the tag, blanks only count as empty: that is the emptied tag.
bool IsEmptyAndShown(const TextBox& box, const BlankTest& test, bool tag) {
  const bool empty = tag ? TrimBlanks(box.Text()).empty() : box.Text().empty();
  return box.Visible() && empty && (!test.enabled_boxes_only || box.Enabled());
}

// An empty tag is sent as ten blanks.
void BlankTag(ScreenState& screen, const BlankTest& test) {
  const int item = std::stoi(std::string(test.tag_item));
  const std::string value = test.tag_blanks == TagBlanks::kInFront
                                ? std::string(kTenBlanks) + screen.Image.Value(kItemGroupNumber, item)
                                : std::string(kTenBlanks);
  screen.Image.SetValue(kItemGroupNumber, item, value);
}

// The box of no item (no definition row names it), or of an item the model does not use.
bool IsBoxOfUnusedItem(const ScreenState& screen, int box) {
  const TextTable& data = screen.Definition.Data;
  const int text_column = ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kTextIndex);
  for (int row = 0; row < data.rows(); ++row)
    if (ControlIndexAt(data, row, text_column) == box)
      return !IsItemUsed(screen, data.Cell(row, static_cast<int>(DefinitionColumn::kGroup)),
                         data.Cell(row, static_cast<int>(DefinitionColumn::kItem)));
  return true;
}

bool MayStayEmpty(const ScreenState& screen, const BlankTest& test, int box) {
  return IsBoxOfAny(screen, box, test.cold_junction_items) || IsRowExcludedFromCheck(screen, box) ||
         (test.unused_items_pass && IsBoxOfUnusedItem(screen, box));
}

// The box the last blank test painted gets its normal colours back while it still shows that mark
// (a build since has painted it anew): filled meanwhile, it must not look refused, and still blank,
// it is marked again.
void UnmarkLastBlankBox(ScreenState& screen) {
  const auto* box = screen.BlankBoxMarked < 0 ? nullptr : screen.form().Find<TextBox>("Text", screen.BlankBoxMarked);
  if (box && box->BackColor() == ItemColors::kInvalidBack) MarkTextInvalid(screen, screen.BlankBoxMarked, 0);
  screen.BlankBoxMarked = -1;
}

bool ReportBlank(ScreenState& screen) {
  MsgBlankTextBox(screen.app().messages());
  return true;
}

}  // namespace

bool IsRowExcludedFromCheck(const ScreenState& screen, int box) {
  return IsBoxOfAny(screen, box, BlankTestOf(screen).excluded_items);
}

bool CheckBlankTexts(ScreenState& screen, int last_index) {
  const BlankTest& test = BlankTestOf(screen);
  UnmarkLastBlankBox(screen);
  const int tag_box = test.tag_item.empty() ? -1 : ValueBoxOf(screen, test.tag_item);
  for (int i = 0; i <= last_index; ++i) {
    const int index = ScannedBox(screen, test, i);
    const auto* box = index < 0 ? nullptr : screen.form().Find<TextBox>("Text", index);
    const bool tag = index == tag_box;
    if (!box || !IsEmptyAndShown(*box, test, tag)) continue;
    if (tag) {
      BlankTag(screen, test);
      continue;
    }
    if (MayStayEmpty(screen, test, index) || box->Locked()) continue;
    // The message names no box: the one it means is shown inverted, as a failing value is.
    MarkTextInvalid(screen, index, 1);
    screen.BlankBoxMarked = index;
    return ReportBlank(screen);
  }
  return false;
}

bool CheckBlankCombos(ScreenState& screen, int last_list) {
  const ListBlankTest& lists = BlankTestOf(screen).lists;
  for (int index = lists.first; index <= last_list; ++index) {
    const auto* list = screen.form().Find<ComboBox>("Combo", index);
    if (!list || !list->Text().empty()) continue;
    if (lists.visible_unlocked_only && (!list->Visible() || list->Locked())) continue;
    if (lists.enabled_only && !list->Enabled()) continue;
    return ReportBlank(screen);
  }
  return false;
}

bool CheckBlankLnrCells(ScreenState& screen) {
  const auto* grid = screen.form().Find<Grid>("LnrFlexGrid");
  if (!grid) return false;
  for (int column : kPointColumns)
    if (grid->TextMatrix(kFirstPointRow, column).empty()) return ReportBlank(screen);
  return false;
}

bool CheckBlankFields(ScreenState& screen, bool linearizer_in_use) {
  const BlankTest& test = BlankTestOf(screen);
  if (test.scan == BlankScan::kNone) return false;
  return CheckBlankCombos(screen, test.lists.last) || CheckBlankTexts(screen, LastStep(screen, test)) ||
         (test.first_linearizer_point && linearizer_in_use && CheckBlankLnrCells(screen));
}

}  // namespace virdal
