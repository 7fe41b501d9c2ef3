#include "transfer/number_forms.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/text/plain_number.h"
#include "files/definition_lookups.h"
#include "items/frequency_units.h"
#include "items/item_units.h"
#include "items/item_validation.h"
#include "platform/controls.h"
#include "transfer/definition_field.h"

namespace virdal {

namespace {

using Column = DefinitionColumn;

constexpr int kInvalid = 1;
// The items that hold a text, not a number: the tag, and the pulse models' tag behind its ROM part.
constexpr std::string_view kTextItems[] = {"02", "90_tag"};
constexpr std::string_view kFrequencyUnits[] = {kHertz, kKilohertz, kMillihertz};
// A full-width digit ("０" to "９") begins with these two bytes in UTF-8.
constexpr std::string_view kFullWidthDigitLead = "\xEF\xBC";

bool IsDigitOrSign(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

bool HasFullWidthDigit(std::string_view text) {
  for (std::size_t at = text.find(kFullWidthDigitLead); at != std::string_view::npos;
       at = text.find(kFullWidthDigitLead, at + 1))
    if (at + 2 < text.size() && text[at + 2] >= '\x90' && text[at + 2] <= '\x99') return true;
  return false;
}

// A text the user meant as a number: it begins with a digit, a sign or a point, or holds a
// full-width digit. Any other text is the rules' to judge.
bool MeantAsNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return (first != std::string_view::npos && IsDigitOrSign(text[first])) || HasFullWidthDigit(text);
}

// A plain number, or on a frequency row a plain number followed by a frequency unit.
bool InPlainForm(const ScreenState& screen, int row, std::string_view text) {
  if (IsPlainNumber(text)) return true;
  if (GetRowUnitSpec(screen, row) != kHertz) return false;
  return std::ranges::any_of(kFrequencyUnits, [text](std::string_view unit) {
    return text.ends_with(unit) && IsPlainNumber(text.substr(0, text.size() - unit.size()));
  });
}

// The row's value goes to the device: its group is "01", it has a slot and its condition is set.
bool IsSentRow(const DefinitionData& definition, int row) {
  const std::string& condition = DefinitionField(definition, row, Column::kDownloadCondition);
  return DefinitionField(definition, row, Column::kGroup) == "01" &&
         !DefinitionField(definition, row, Column::kSendSlot).empty() && !condition.empty() && condition != "N";
}

bool IsTextItem(const DefinitionData& definition, int row) {
  return std::ranges::find(kTextItems, DefinitionField(definition, row, Column::kItem)) != std::end(kTextItems);
}

// The row's value box the user can type in; nullptr for none.
const TextBox* TypedBox(const ScreenState& screen, int box) {
  const auto* text_box = box < 0 ? nullptr : screen.form().Find<TextBox>("Text", box);
  return text_box && text_box->Visible() && text_box->Enabled() && !text_box->Locked() ? text_box : nullptr;
}

}  // namespace

bool CheckNumberForms(ScreenState& screen) {
  const DefinitionData& definition = screen.Definition;
  const int text_column = ColumnIndex(definition.Profile.layout, Column::kTextIndex);
  bool plain = true;
  for (int row = 0; row < definition.Profile.data_rows; ++row) {
    if (!IsSentRow(definition, row) || IsTextItem(definition, row)) continue;
    const int box = ControlIndexAt(definition.Data, row, text_column);
    const TextBox* text_box = TypedBox(screen, box);
    if (!text_box || !MeantAsNumber(text_box->Text()) || InPlainForm(screen, row, text_box->Text())) continue;
    MarkTextInvalid(screen, box, kInvalid);
    plain = false;
  }
  return plain;
}

}  // namespace virdal
