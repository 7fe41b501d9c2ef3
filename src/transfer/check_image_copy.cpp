#include "transfer/check_image_copy.h"

#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/item_events.h"
#include "items/item_rows.h"
#include "platform/controls.h"
#include "transfer/check_profile.h"

namespace virdal {

namespace {

constexpr int kItemGroup = 1;
constexpr int kPairDecimals = 3;

// The row of the option section that holds the list's text, as decimal text; one past the last row
// when none does (an empty text matches no row).
std::string ChosenRow(const ScreenState& screen, const ImageCopy& copy, const ComboBox& list) {
  const TextTable& section = screen.Definition.Option(copy.section);
  const int row = FindOptionRow(section, list.Text(), copy.field);
  return std::to_string(row < 0 ? section.end_row() : row);
}

// A number written with three decimals; any other text (empty, or not a number) as the user typed
// it, for the rules to judge.
std::string WithThreeDecimals(const std::string& text) {
  return IsNumeric(text) ? FormatFixedDecimals(LeadingNumber(text), kPairDecimals) : text;
}

// The number the box's row reads in its text; the text itself when it reads none.
std::string NumberOrText(const ScreenState& screen, const TextBox& box, int index) {
  const std::optional<TypedNumber> typed =
      ReadRowNumber(screen, FindRowNaming(screen, DefinitionColumn::kTextIndex, index), box.Text());
  return typed ? typed->number : box.Text();
}

std::optional<std::string> CopiedValue(const ScreenState& screen, const ImageCopy& copy) {
  if (copy.source == CopySource::kListRow) {
    const auto* list = screen.form().Find<ComboBox>("Combo", copy.first);
    if (!list) return std::nullopt;
    return ChosenRow(screen, copy, *list);
  }
  const auto* first = screen.form().Find<TextBox>("Text", copy.first);
  const auto* second = screen.form().Find<TextBox>("Text", copy.second);
  if (!first || !second) return std::nullopt;
  if (copy.source == CopySource::kDecimalPair)
    return WithThreeDecimals(first->Text()) + " " + WithThreeDecimals(second->Text());
  if (copy.source == CopySource::kNumberPair)
    return NumberOrText(screen, *first, copy.first) + " " + NumberOrText(screen, *second, copy.second);
  return first->Text() + " " + second->Text();
}

}  // namespace

void CopyScreenValuesToImage(ScreenState& screen) {
  for (const ImageCopy& copy : CheckProfileOf(screen.id()).image_copy)
    if (std::optional<std::string> value = CopiedValue(screen, copy)) screen.Image.SetValue(kItemGroup, copy.item, *value);
}

}  // namespace virdal
