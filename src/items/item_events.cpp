/*
 * Carries what the user does in the item boxes into the value image. WireItemEvents attaches the
 * handlers; each item handler finds the definition row that names its box and stores the text in
 * the form the screen's profile asks for. A list choice goes on to the units, the item-state rule
 * and the model rules. ReadRowNumber and StoreShownNumber use the same StoredText as an edit, so a
 * number is stored in one form whichever way it comes. The handlers hold a reference to the
 * screen, which must outlive them.
 */
#include "items/item_events.h"

#include <optional>
#include <string>

#include "files/config_file_format.h"
#include "items/combo_lookup_rules.h"
#include "items/cut_out.h"
#include "items/compact_rules.h"
#include "items/compact_values.h"
#include "items/first_generation_rules.h"
#include "items/frequency_items.h"
#include "items/item_rows.h"
#include "items/item_state_rules.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "items/option_events.h"
#include "items/two_part_values.h"
#include "items/range_pairs.h"
#include "items/wiring_pictures.h"
#include "items/universal_input_rules.h"

namespace virdal {

namespace {

// The list boxes whose choice steers other items.
constexpr int kTypeCombos = 8;

ItemAddress StoreRowValue(ScreenState& screen, int row, const std::string& value) {
  const ItemAddress address = ItemRow(screen, row).Address();
  screen.Image.SetValue(address.group, address.item, value);
  return address;
}

// What an edit of the row's value box stores for the box's text; nothing for a box whose item is
// made from several boxes.
std::optional<std::string> StoredText(const ScreenState& screen, int row, const std::string& text) {
  // A ValueText without a case of its own would be stored as typed, like kAsStored.
  switch (ItemProfileOf(screen).value_text) {
    case ValueText::kAsStored: break;
    case ValueText::kNumberWithUnit: return ValueWithUnit(screen, row, text, UnitPlaceholders::kAsUnits);
    case ValueText::kNumberWithUnitOrPlaceholder: return ValueWithUnit(screen, row, text, UnitPlaceholders::kNumberAlone);
    case ValueText::kRangePairs: return RangePairStoredText(screen, row, text);
    case ValueText::kTwoPartItems: return TwoPartStoredText(screen, row, text);
    case ValueText::kNumericWithFineSpan: return CompactStoredValue(screen, row, text);
  }
  return text;
}

// The profile can name one item whose colours an edit leaves alone, even on a screen where edits
// restore them.
bool EditRestoresColors(const ScreenState& screen, int row) {
  const ItemProfile& profile = ItemProfileOf(screen);
  return profile.edit_restores_colors && ItemRow(screen, row).Address().item != profile.edit_keeps_colors_item;
}

// The screen's model rules of a list choice; false when a rule's lookup found nothing (a rule's
// lookup, or a compact type list's name in no row), which leaves the data as it was.
bool RunComboRules(ScreenState& screen, ItemAddress address, int combo, const std::string& text) {
  switch (ItemProfileOf(screen).combo_rules) {
    case ComboRules::kNone: break;
    case ComboRules::kFirstGeneration: ApplyComboRules(screen, address, combo); break;
    case ComboRules::kUniversalInput: ApplyUniversalComboRules(screen, address, combo); break;
    case ComboRules::kLookupRules: return ApplyComboLookupRule(screen, address, text);
    case ComboRules::kCompact: return ApplyCompactComboRules(screen, address, combo);
  }
  return true;
}

}  // namespace

void WireItemEvents(ScreenState& screen) {
  Form& form = screen.form();
  const ItemProfile& profile = ItemProfileOf(screen);
  for (int index : form.Indices("Text"))
    if (auto* box = form.Find<TextBox>("Text", index)) {
      // The box number is captured by value, because the loop variable is gone by the time the
      // handler runs; the screen is captured by reference.
      box->OnChange = [&screen, index](Cause) { Text_Change(screen, index); };
      box->OnKeyPress = [&screen, index, upper_case = profile.typed_letters_upper_case](int& key) {
        if (upper_case) Text_KeyPress(key);
        // The row is looked up at each key press, not once at wiring, so the test follows the
        // definition as it stands then.
        if (IsTextItemRow(screen, FindRowNaming(screen, DefinitionColumn::kTextIndex, index))) DropCfgSeparatorKey(key);
      };
    }
  for (int index : form.Indices("Combo"))
    if (auto* box = form.Find<ComboBox>("Combo", index)) box->OnClick = [&screen, index](Cause) { Combo_Click(screen, index); };
  if (profile.unit_column == UnitColumn::kWithUnitList)
    for (int index : form.Indices(std::string(kUnitListArray)))
      if (auto* list = form.Find<ComboBox>(std::string(kUnitListArray), index))
        list->OnClick = [&screen, index](Cause) { cbo_unit_Click(screen, index); };
  WireOptionEvents(screen);
  WireWiringPictures(screen);
  WireCutOutButtons(screen);
}

void Text_Change(ScreenState& screen, int text_box) {
  const int row = FindRowNaming(screen, DefinitionColumn::kTextIndex, text_box);
  const auto* box = ItemControl<TextBox>(screen, "Text", text_box);
  if (row < 0 || !box) return;
  if (EditRestoresColors(screen, row)) MarkTextInvalid(screen, text_box, 0);
  if (const std::optional<std::string> stored = StoredText(screen, row, box->Text())) StoreRowValue(screen, row, *stored);
  // Set even when StoredText gave nothing, so an edit in a box whose item is made from several
  // boxes still counts as a change.
  screen.DataModified = true;
}

void Combo_Click(ScreenState& screen, int combo) {
  const int row = FindComboRow(screen, combo);
  const auto* box = ItemControl<ComboBox>(screen, "Combo", combo);
  if (row < 0 || !box) return;
  const ItemAddress address = ItemRow(screen, row).Address();
  // A copy, so that the rules below get the chosen text even if one of them refills this box.
  const std::string text = box->Text();
  // Stored ahead of the steps below, because code that follows a choice may read it from the
  // image, as SwitchInputKind does.
  if (ItemProfileOf(screen).combo_stores_text) StoreRowValue(screen, row, text);
  ShowUnitsOfChoice(screen, address, combo);
  ApplyItemStateRuleOfChoice(screen, address);
  if (!RunComboRules(screen, address, combo, text)) return;
  screen.DataModified = true;
}

void RefreshTypeCombo(ScreenState& screen) {
  for (int combo = 0; combo < kTypeCombos; ++combo) {
    const auto* box = ItemControl<ComboBox>(screen, "Combo", combo);
    // Missing boxes and boxes without a handler are passed over. The handlers run one after
    // another, so a later one works on whatever the earlier ones have stored.
    if (box && box->OnClick) box->OnClick(Cause::Code);
  }
}

int FindComboRow(const ScreenState& screen, int combo) {
  return FindRowNaming(screen, DefinitionColumn::kComboIndex, combo);
}

std::optional<TypedNumber> ReadRowNumber(const ScreenState& screen, int row, std::string_view text) {
  if (row < 0) return ReadTypedNumber(text);
  const std::optional<TypedNumber> typed = ReadTypedNumber(text, TypedUnitsOf(screen, row));
  // A number without a unit needs no comparison and is returned at once.
  if (!typed || typed->unit.empty()) return typed;
  const std::optional<std::string> stored = StoredText(screen, row, std::string(text));
  // Where the row takes the unit and its unit list shows "kHz", "5kHz" and "5" both store "5kHz",
  // so the text reads as 5. On a screen that stores the text as typed the two differ, and the text
  // is refused.
  if (!stored || stored != StoredText(screen, row, typed->number)) return std::nullopt;
  return typed;
}

void StoreShownNumber(ScreenState& screen, int row, std::string_view text) {
  const std::optional<TypedNumber> typed = ReadRowNumber(screen, row, text);
  if (!typed) return;
  // The number alone is passed on, without the typed unit; StoredText then adds whatever the row's
  // form calls for.
  if (const std::optional<std::string> stored = StoredText(screen, row, typed->number))
    StoreRowValue(screen, row, *stored);
}

}  // namespace virdal
