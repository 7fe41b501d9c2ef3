/*
 * Reads the input-type table and the range lists of the screen definition, mostly by chained
 * lookups: a type name leads to its row, the row's range key to a list title, and the list number
 * to entries and scale ends. Failed searches hand back a marker instead of a usable row: -1, the
 * table's end row or kRangeLists, depending on the function. Only the scale setter at the end
 * writes, and it writes to the value image.
 */
#include "items/item_sections.h"

#include "common/protocol/reply_filters.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_validation.h"

namespace virdal {

namespace {

constexpr int kFirstListWithEnds = 1;
constexpr int kLastListWithEnds = 3;

const std::string& StoredInputTypeField(const ScreenState& screen, int field) {
  // The row is searched again by the stored type name at each call, so the answer follows the
  // image as it stands now.
  return InputTypes(screen).Cell(FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem)), field);
}

}  // namespace

const TextTable& InputTypes(const ScreenState& screen) { return screen.Definition.Option(kInputTypeSection); }

bool InputTypeAllowsRow(const ScreenState& screen) {
  return StoredInputTypeField(screen, InputTypeField::kSettable) == "Y";
}

bool InputTypeHasOutputLink(const ScreenState& screen) {
  return !StoredInputTypeField(screen, InputTypeField::kRangeKey).empty();
}

int FirstRowHolding(const TextTable& table, std::string_view text, int field) {
  for (int row = table.first_row(); row < table.end_row(); ++row)
    if (table.Cell(row, field) == text) return row;
  return table.end_row();
}

int InputTypeRowWithCode(const ScreenState& screen, std::string_view name) {
  const TextTable& types = InputTypes(screen);
  const int row = FirstRowHolding(types, name, InputTypeField::kName);
  // The first row with the name decides alone. If its code is empty the result is -1, even when a
  // later row of the same name has a code.
  return row < types.end_row() && !types.Cell(row, InputTypeField::kCode).empty() ? row : -1;
}

int RangeListTitled(const ScreenState& screen, std::string_view key) {
  for (int list = 0; list < kRangeLists; ++list)
    if (screen.Definition.I11Title.Cell(0, list) == key) return list;
  return kRangeLists;
}

int RangeListOfInputType(const ScreenState& screen, std::string_view name) {
  return RangeListTitled(screen,
                         InputTypes(screen).Cell(InputTypeRowWithCode(screen, name), InputTypeField::kRangeKey));
}

const std::string& RangeEntry(const ScreenState& screen, int list, int entry) {
  return screen.Definition.I11Body.Cell(entry, list);
}

std::optional<RangeEnds> RangeListEnds(const ScreenState& screen, int list, std::string_view range) {
  if (list < kFirstListWithEnds || list > kLastListWithEnds) return std::nullopt;
  const TextTable& body = screen.Definition.I11Body;
  for (int entry = 0; entry < kRangeEntries; ++entry)
    if (RangeEntry(screen, list, entry) == range)
      return RangeEnds{body.Cell(entry, 2 * list + 2), body.Cell(entry, 2 * list + 3)};
  return std::nullopt;
}

std::string TypeRangePair(const TextTable& types, int row) {
  return TrimBlanks(types.Cell(row, InputTypeField::kLowLimit)) + " " +
         TrimBlanks(types.Cell(row, InputTypeField::kHighLimit));
}

bool SetScaleFromType(ScreenState& screen, int combo, std::string_view section, int low_item) {
  const auto* box = ItemControl<ComboBox>(screen, "Combo", combo);
  const TextTable& types = screen.Definition.Option(section);
  const int type = box ? FindOptionRow(types, box->Text(), InputTypeField::kName) : -1;
  // Leaving before the first write keeps the two limits a pair: either both items change or
  // neither does.
  if (type < 0) return false;
  screen.Image.SetValue(kItemGroup, low_item, TrimBlanks(types.Cell(type, InputTypeField::kLowLimit)));
  screen.Image.SetValue(kItemGroup, low_item + 1, TrimBlanks(types.Cell(type, InputTypeField::kHighLimit)));
  return true;
}

}  // namespace virdal
