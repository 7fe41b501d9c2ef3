/*
 * Checks item values held in the value image or the text boxes and shows the verdict by colour.
 * Group and item numbers become two-digit codes, which the definition data turns into the index of
 * a text box. Most checks follow one pattern: decide, paint through PaintItem and return the
 * verdict, so that a caller can combine several. An early return for a locked or empty item paints
 * nothing, and the box then keeps its earlier colours.
 */
#include "items/item_validation.h"

#include <string>

#include "common/application.h"
#include "common/protocol/reply_filters.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/tag_on_the_line.h"

namespace virdal {

namespace {

constexpr int kTagItem = 2;
constexpr int kFineZeroItem = 19;
constexpr int kFineSpanItem = 20;
constexpr std::size_t kTagLength = 10;
constexpr unsigned char kHighestTagCode = 225;

// A character the device takes in a tag: one byte of its code page, not a control character, that
// the device gives back as the same character. A character the code page cannot hold would reach
// the device as "?"; the yen sign would reach it as the backslash, and come back as one.
bool IsTagCharacter(std::string_view character) {
  const std::string code = Utf8ToCp932(character);
  // A kanji becomes two bytes in the code page and fails on size. A half-width katakana letter is
  // a single byte, such as 177, and passes the size test.
  if (code.size() != 1 || !Cp932KeepsCharacter(character)) return false;
  const auto byte = static_cast<unsigned char>(code[0]);
  // Leaves the codes 32 to 126 and 128 to 225.
  return byte >= 32 && byte != 127 && byte <= kHighestTagCode;
}

bool HoldsOnlyTagCharacters(std::string_view value) {
  // Walks by whole UTF-8 characters, because a character of several bytes can only be converted in
  // one piece. An empty text never enters the loop and is accepted.
  for (std::size_t at = 0; at < value.size();) {
    const std::size_t size = Utf8CharSizeAt(value, at);
    if (!IsTagCharacter(value.substr(at, size))) return false;
    at += size;
  }
  return true;
}

}  // namespace

int FindInputTypeRow(const ScreenState& screen, std::string_view type_name) {
  return FindOptionRow(InputTypes(screen), type_name, InputTypeField::kName);
}

bool IsItemLocked(const ScreenState& screen, std::string_view group, std::string_view item) {
  const auto* box = ItemControl<TextBox>(screen, "Text", FindItemTextIndex(screen.Definition.Data, group, item));
  // An item without a text box counts as locked, so the rules that skip locked items also skip
  // items the screen does not have.
  return !box || box->Locked();
}

bool IsItemLocked(const ScreenState& screen, int group, int item) {
  return IsItemLocked(screen, TwoDigitCode(group), TwoDigitCode(item));
}

int ItemTextIndexByNumber(const ScreenState& screen, int group, int item) {
  return FindItemTextIndex(screen.Definition.Data, TwoDigitCode(group), TwoDigitCode(item));
}

void SetItemColors(ScreenState& screen, int group, int item, std::uint32_t back, std::uint32_t fore) {
  if (auto* box = ItemControl<TextBox>(screen, "Text", ItemTextIndexByNumber(screen, group, item))) {
    box->SetBackColor(back);
    box->SetForeColor(fore);
  }
}

void PaintItem(ScreenState& screen, int group, int item, bool valid) {
  if (valid)
    SetItemColors(screen, group, item, ItemColors::kNormalBack, ItemColors::kNormalFore);
  else
    SetItemColors(screen, group, item, ItemColors::kInvalidBack, ItemColors::kInvalidFore);
}

void MarkTextInvalid(ScreenState& screen, int text_box, int flag) {
  MarkTextInvalid(screen, text_box, flag, ValidBoxMark::kNormal);
}

void MarkTextInvalid(ScreenState& screen, int text_box, int flag, ValidBoxMark valid_mark) {
  auto* box = ItemControl<TextBox>(screen, "Text", text_box);
  if (!box) return;
  // Only flag 1 means invalid; every other value paints the box as valid.
  box->SetBackColor(flag == 1 ? ItemColors::kInvalidBack : ItemColors::kNormalBack);
  box->SetForeColor(flag == 1 ? ItemColors::kInvalidFore : ItemColors::kNormalFore);
  // Must follow the normal colours, as it replaces only the background. The text keeps its normal
  // colour, and an invalid box keeps the invalid background even when disabled.
  if (flag != 1 && valid_mark == ValidBoxMark::kGreyWhenDisabled && !box->Enabled())
    box->SetBackColor(ItemColors::kReadOnlyBack);
}

bool ValidateTagItem(ScreenState& screen) {
  // A locked tag passes without being looked at, whatever it holds.
  if (IsItemLocked(screen, kItemGroup, kTagItem)) return true;
  const std::string& tag = screen.Image.Value(kItemGroup, kTagItem);
  // The line test runs only on a tag whose text has already passed.
  const bool valid = IsValidTagText(tag) && TagTheLineCarries(screen, "02", tag);
  PaintItem(screen, kItemGroup, kTagItem, valid);
  return valid;
}

bool IsValidTagText(std::string_view tag) {
  // The length is taken without the outer blanks, but the characters are checked over the whole
  // text. Ten letters followed by two spaces pass, while a tab at the end fails because its code,
  // 9, is below 32.
  return Utf8Length(TrimBlanks(tag)) <= kTagLength && HoldsOnlyTagCharacters(tag);
}

bool CheckItemRange(ScreenState& screen, double high, double low, int group, int item, double value) {
  // The high limit comes before the low one, here and in the other range checks. Both are doubles,
  // so swapped arguments still compile.
  const bool valid = IsInRange(high, low, value);
  PaintItem(screen, group, item, valid);
  return valid;
}

bool CheckItemRange(ScreenState& screen, double high, double low, int item, double value) {
  return CheckItemRange(screen, high, low, kItemGroup, item, value);
}

bool CheckItemTextRange(ScreenState& screen, double high, double low, int group, int item, std::string_view text) {
  // An empty text is valid and is painted so, which clears an earlier invalid colour.
  const bool valid = text.empty() || IsInRange(high, low, LeadingNumber(text));
  PaintItem(screen, group, item, valid);
  return valid;
}

bool ItemBoxHoldsNumber(const ScreenState& screen, std::string_view group, std::string_view item) {
  const auto* box = ItemControl<TextBox>(screen, "Text", FindItemTextIndex(screen.Definition.Data, group, item));
  // Reads what the box shows, not the value image. An item without a box passes, as there is
  // nothing to judge.
  return !box || ReadRowNumber(screen, FindItemRow(screen.Definition.Data, group, item), box->Text()).has_value();
}

void ApplyVoltageRounding(ScreenState& screen, std::string_view group, std::string_view item,
                          const std::string& before, const std::string& after) {
  // The message receives both texts as given, and only the box gets the trimmed one. The value
  // image is not written here.
  MsgRoundedTo005V(screen.app().messages(), std::string(item), before, after);
  if (auto* box = ItemControl<TextBox>(screen, "Text", FindItemTextIndex(screen.Definition.Data, group, item)))
    box->SetText(TrimBlanks(after));
}

const std::string& ItemValue(const ScreenState& screen, int item) { return screen.Image.Value(kItemGroup, item); }

double ItemNumber(const ScreenState& screen, int item) { return LeadingNumber(screen.Image.Value(kItemGroup, item)); }

bool CheckItemRangeUnlessEmpty(ScreenState& screen, double high, double low, int item) {
  // Returns without painting, unlike CheckItemTextRange, so an item emptied after a failed check
  // keeps its invalid colours until something else paints it.
  if (screen.Image.Value(kItemGroup, item).empty()) return true;
  return CheckItemRange(screen, high, low, item, ItemNumber(screen, item));
}

bool ValidateFineAdjustPair(ScreenState& screen, double limit, FineAdjustOrder order) {
  // One locked item of the two is enough to let the pair pass unchecked.
  if (IsItemLocked(screen, kItemGroup, kFineZeroItem) || IsItemLocked(screen, kItemGroup, kFineSpanItem)) return true;
  // Here an empty value fails the pair, in contrast to the single-item checks, and neither box is
  // painted.
  if (screen.Image.Value(kItemGroup, kFineZeroItem).empty() || screen.Image.Value(kItemGroup, kFineSpanItem).empty())
    return false;
  const double zero = ItemNumber(screen, kFineZeroItem);
  const double span = ItemNumber(screen, kFineSpanItem);
  // Equal values fail too: zero 1.0 with span 1.0 marks both boxes. The return must come before
  // the range checks, which would paint both as valid again if each lay within the limit.
  if (order == FineAdjustOrder::kSpanAboveZero && span <= zero) {
    PaintItem(screen, kItemGroup, kFineZeroItem, false);
    PaintItem(screen, kItemGroup, kFineSpanItem, false);
    return false;
  }
  // A limit of 5 checks both values against -5 to 5. Joining the two checks with && would leave
  // the span box unpainted whenever the zero value fails.
  return RunEveryRule([&] { return CheckItemRange(screen, limit, -limit, kFineZeroItem, zero); },
                      [&] { return CheckItemRange(screen, limit, -limit, kFineSpanItem, span); });
}

void ShowCheckProgress(ScreenState& screen, double percent) {
  if (auto* bar = screen.form().Find<ProgressBar>("ProgressBar")) bar->SetValue(percent);
}

}  // namespace virdal
