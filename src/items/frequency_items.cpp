/*
 * Splits a stored text such as "1.5kHz" into the number for the value box and the unit for its
 * label, and joins the two again after an edit. ShowFrequencyValue reads the value image,
 * ValueWithUnit only builds the text and leaves storing to its caller, and cbo_unit_Click writes
 * the image itself. No number is converted on the way: choosing another unit keeps the digits.
 */
#include "items/frequency_items.h"

#include "common/protocol/reply_filters.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "items/frequency_units.h"
#include "items/item_rows.h"
#include "items/item_units.h"

namespace virdal {

namespace {

bool IsPlaceholder(const std::string& unit) { return unit == "$in" || unit == "$ou"; }

// Hertz is written after a blank, kHz and mHz right after the number.
std::string WrittenUnit(const std::string& unit) { return unit == kHertz ? " " + unit : unit; }

// The value without its unit when it ends in it; otherwise whole.
std::string NumberBeforeUnit(const std::string& value, const std::string& unit) {
  const std::size_t unit_length = Utf8Length(unit);
  if (Utf8Right(value, unit_length) != unit) return value;
  // For "50 Hz" and "Hz", 5 characters less 2 leave "50 ", and the trim removes the blank that
  // WrittenUnit put there.
  return TrimBlanks(Utf8Left(value, Utf8Length(value) - unit_length));
}

}  // namespace

void ShowFrequencyValue(ScreenState& screen, int number, int text_box, UnitPlaceholders placeholders) {
  auto* box = ItemControl<TextBox>(screen, "Text", text_box);
  if (!box) return;
  const std::string value = ItemRow(screen, number).Value();
  const std::string row_unit = GetRowUnitSpec(screen, number);
  if (row_unit.empty() || (placeholders == UnitPlaceholders::kNumberAlone && IsPlaceholder(row_unit))) {
    box->SetText(value);
    return;
  }
  // The value's own unit wins on a row in "Hz": "20mHz" gives the caption "mHz" and the box "20".
  const std::string unit = GetValueFrequencyUnit(value, row_unit);
  SetItemUnitCaption(screen, unit, number);
  box->SetText(NumberBeforeUnit(value, unit));
}

std::string ApplyUnitToValue(const ScreenState& screen, int number) {
  const std::string unit = GetRowUnitSpec(screen, number);
  const auto* list = ItemControl<ComboBox>(screen, kUnitListArray,
                                           ItemRow(screen, number).ControlIndex(DefinitionColumn::kUnitComboIndex));
  // A row in any other unit, or one without a unit list, takes its unit column as it stands, with
  // no blank added.
  if (unit != kHertz || !list) return unit;
  return WrittenUnit(TrimBlanks(list->Text()));
}

std::string ValueWithUnit(const ScreenState& screen, int row, const std::string& text, UnitPlaceholders placeholders) {
  if (text.empty() || ItemRow(screen, row).Field(DefinitionColumn::kUnit).empty()) return text;
  const std::string number = GetOnlyVal_RmvRight(text);
  // A text that begins with no number is kept as typed, for CHECK to show, rather than dropped.
  if (number.empty()) return text;
  const std::string unit = ApplyUnitToValue(screen, row);
  if (placeholders == UnitPlaceholders::kNumberAlone && IsPlaceholder(unit)) return number;
  return number + unit;
}

void cbo_unit_Click(ScreenState& screen, int unit_list) {
  const int number = FindRowNaming(screen, DefinitionColumn::kUnitComboIndex, unit_list);
  if (number < 0) return;
  const ItemRow row(screen, number);
  const auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
  const auto* list = ItemControl<ComboBox>(screen, kUnitListArray, unit_list);
  if (!box || !list) return;
  const ItemAddress address = row.Address();
  const std::string& text = box->Text();
  // An empty box must not get the unit, or the item would hold a unit without a number.
  screen.Image.SetValue(address.group, address.item, text.empty() ? text : text + WrittenUnit(list->Text()));
}

void Text_KeyPress(int& key) {
  // 'A' - 'a' is -32, so 'k' (107) becomes 'K' (75), changed in place for the caller.
  if (key >= 'a' && key <= 'z') key += 'A' - 'a';
}

}  // namespace virdal
