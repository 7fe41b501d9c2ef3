/*
 * Reads the screen's definition table by column meaning: FieldNumber turns a meaning into a
 * position in the current layout, and ItemRow and the column searches go through it. No result is
 * cached, so an answer follows the definition and value image held at the time of the call. The
 * searches give a row number to build an ItemRow from, once -1 has been ruled out.
 */
#include "items/item_rows.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/text/numbers.h"
#include "common/texts/captions.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

int FieldNumber(const ScreenState& screen, DefinitionColumn column) {
  return ColumnIndex(screen.Definition.Profile.layout, column);
}

constexpr std::string_view kAlwaysSent = "Y";
constexpr std::string_view kSentBySettableInput = "$I10";
constexpr std::string_view kSentByOutputLink = "$I10_CNECTI11";
constexpr std::string_view kTextItems[] = {"02", "90_tag"};

}  // namespace

// Any other condition, an empty field included, means not sent. The two input conditions ask about
// the screen, not the row, so they give one answer for all rows that carry them.
bool IsRowSendable(const ScreenState& screen, int row) {
  const std::string& condition = ItemRow(screen, row).Field(DefinitionColumn::kDownloadCondition);
  if (condition == kAlwaysSent) return true;
  if (condition == kSentBySettableInput) return InputTypeAllowsRow(screen);
  if (condition == kSentByOutputLink) return InputTypeHasOutputLink(screen);
  return false;
}

bool IsTextItemRow(const ScreenState& screen, int row) {
  // The row test comes first so that -1 from a failed search never reaches the table. Only the
  // item code is compared, whatever the group.
  return row >= 0 &&
         std::ranges::find(kTextItems, ItemRow(screen, row).Field(DefinitionColumn::kItem)) != std::end(kTextItems);
}

const std::string& ItemRow::Field(DefinitionColumn column) const {
  return screen_.Definition.Data.Cell(row_, FieldNumber(screen_, column));
}

int ItemRow::ControlIndex(DefinitionColumn column) const {
  return ControlIndexAt(screen_.Definition.Data, row_, FieldNumber(screen_, column));
}

int ItemRow::Number(DefinitionColumn column) const {
  const std::optional<long long> number = LeadingInteger(Field(column));
  if (!number) return 0;
  // Clamped before narrowing, so 3000000000 becomes the largest int instead of wrapping to a
  // negative count.
  return static_cast<int>(
      std::clamp<long long>(*number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::string& ItemRow::Value() const {
  const ItemAddress address = Address();
  // Looked up by group and item, not by row number, so rows sharing an address show the same
  // value.
  return screen_.Image.Value(address.group, address.item);
}

const ItemProfile& ItemProfileOf(const ScreenState& screen) { return ItemProfileOf(screen.id()); }

int FindRowOfItemCode(const ScreenState& screen, std::string_view code) {
  return FindDataRowByColumn(screen.Definition.Data, code, FieldNumber(screen, DefinitionColumn::kItem));
}

int FindRowNaming(const ScreenState& screen, DefinitionColumn column, int index) {
  // No zero padding here: index 7 is searched as "7", while TwoDigitCode would give "07".
  return FindDataRowByColumn(screen.Definition.Data, std::to_string(index), FieldNumber(screen, column));
}

bool ModelIsOneOf(const ScreenState& screen, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), screen.DefFileName) != names.end();
}

bool ModelBeginsWithOneOf(const ScreenState& screen, std::span<const std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view prefix) { return screen.DefFileName.starts_with(prefix); });
}

void ShowWithCaption(Control& control, const std::string& caption) {
  control.SetFontName(kCaptionFontName);
  control.SetVisible(true);
  control.SetCaption(caption);
}

std::string TwoDigitCode(int number) {
  char text[16];
  // 7 gives "07" and 123 stays "123".
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

int FindItemRowByNumber(const ScreenState& screen, int group, int item) {
  return FindItemRow(screen.Definition.Data, TwoDigitCode(group), TwoDigitCode(item));
}

}  // namespace virdal
