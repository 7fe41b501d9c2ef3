/*
 * Runs the calibration frame up to the point where a write begins: it fills the two value boxes
 * and tests them before anything is sent. Opening leads from the question to ShowCjmEntryFields
 * and FillCjmTexts, which copy the value image into the boxes. CHECK goes through CheckCjmData to
 * ValidateCjmValues, and WRITE IN calls CheckCjmData too, so both apply the same tests. The
 * screen's CjmProfile row picks the branches, while the boxes and the value image carry the state
 * between calls.
 */
#include "cjm/cjm_frame.h"

#include <string>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/plain_number.h"
#include "common/text/value_routines.h"
#include "common/texts/captions.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/item_events.h"
#include "items/item_validation.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kGroupNumber = 1;
constexpr const char* kTemperatureItem = "34";
constexpr const char* kVoltageItem = "35";

// The accepted range of each value, both ends included.
struct CjmValue {
  const char* item;
  int number;
  double low;
  double high;
};
// Both ends count as valid, so the upper end 29.99999 accepts 29.9 and refuses 30. The marker
// -999.9 lies outside both ranges and passes only through the comparison with the default.
constexpr CjmValue kValues[] = {{kTemperatureItem, 34, 20, 29.99999}, {kVoltageItem, 35, 500, 699.99999}};

TextBox* Box(const ScreenState& screen, int index) { return ItemControl<TextBox>(screen, "Text", index); }

// A missing box reads as empty text, which CheckCjmData then treats as a blank entry.
std::string BoxText(const ScreenState& screen, std::string_view item) {
  const TextBox* box = Box(screen, CjmBoxIndex(screen, item));
  return box ? box->Text() : std::string();
}

void SetBoxText(ScreenState& screen, int index, const std::string& text) {
  if (TextBox* box = Box(screen, index)) box->SetText(text);
}

ProgressBar& Bar(ScreenState& screen) { return screen.form().Get<ProgressBar>("CJM_ProgressBar"); }

void ShowCheckingCaption(ScreenState& screen) { screen.form().Get<Label>("lblPrg").SetCaption(TextCheckShort()); }

// The "Item35" label of the pair screen: the label array member the row of item "35" names in its
// title-label column.
void HideSecondItemLabel(ScreenState& screen) {
  const TextTable& data = screen.Definition.Data;
  const int title_column = ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kTitleIndex);
  const int item_column = ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kItem);
  const int row = FindDataRowByColumn(data, kVoltageItem, item_column);
  if (row < 0) return;
  if (auto* label = ItemControl<Label>(screen, "lbl_Item", ControlIndexAt(data, row, title_column)))
    label->SetVisible(false);
}

// True when the text's number is the default's; the box painted normal when it is, inverted when
// not (a range test that follows repaints it).
bool IsCjmDefaultValue(ScreenState& screen, int item, std::string_view text, std::string_view default_text) {
  // Numbers are compared, not texts, so a typed 25 matches the pair default 25.000.
  const bool is_default = LeadingNumber(text) == LeadingNumber(default_text);
  PaintItem(screen, kGroupNumber, item, is_default);
  return is_default;
}

std::string DefaultHalf(const CjmProfile& profile, const CjmValue& value) {
  if (profile.items == CjmItems::kTwoItems) return std::string(profile.default_text);
  return value.number == 34 ? FirstToken(profile.default_text) : SecondToken(profile.default_text);
}

// The first series: the number of the stored text, the default marker taken without the range.
bool ValidateStoredNumber(ScreenState& screen, const CjmProfile& profile, const CjmValue& value) {
  const double number = LeadingNumber(screen.Image.Value(kGroupNumber, value.number));
  // Painted normal first, so a mark left by an earlier failed check is gone when the value now
  // passes. A stored text without a number counts as 0, which is below both 20 and 500 and so
  // fails.
  PaintItem(screen, kGroupNumber, value.number, true);
  if (number == LeadingNumber(profile.default_text) || IsInRange(value.high, value.low, number)) return true;
  PaintItem(screen, kGroupNumber, value.number, false);
  return false;
}

// The compact and micro screens: the default, else the range. A text without a number is invalid
// (the item write would otherwise send nothing the device takes as a value).
bool ValidateValueText(ScreenState& screen, const CjmProfile& profile, const CjmValue& value) {
  // The pair screen keeps both values in the image text of item 34, so it tests the two box texts
  // instead; the other screens that come here test the image text with its unit dropped.
  const std::string text = profile.checked == CjmChecked::kBoxTexts
                               ? BoxText(screen, value.item)
                               : GetOnlyVal_RmvRight(screen.Image.Value(kGroupNumber, value.number));
  if (IsCjmDefaultValue(screen, value.number, text, DefaultHalf(profile, value))) return true;
  // IsCjmDefaultValue has already inverted the box when it returns false, so the mark stays
  // without another paint.
  if (text.empty()) return false;
  return CheckItemTextRange(screen, value.high, value.low, kGroupNumber, value.number, text);
}

// The box holds a number in the form its row takes (ReadRowNumber): a pasted line end, an input
// method's "25。5" that the numeric tests read as 25, "2 5" that they read as 25 and the device as 2,
// or "2e1", would send another value than the box shows. Inverted when not; an empty box is the range
// rule's.
bool ShowsWhatIsSent(ScreenState& screen, const CjmValue& value) {
  if (TrimBlanks(BoxText(screen, value.item)).empty() || CjmBoxNumber(screen, value.item)) return true;
  PaintItem(screen, kGroupNumber, value.number, false);
  return false;
}

bool AnyBoxLocked(const ScreenState& screen) {
  return IsItemLocked(screen, kGroup, kTemperatureItem) || IsItemLocked(screen, kGroup, kVoltageItem);
}

}  // namespace

int CjmBoxIndex(const ScreenState& screen, std::string_view item) {
  return GetItemTextIndex(screen.Definition.Data, kGroup, item);
}

bool HasCjmBoxes(const ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return false;
  const int first = CjmBoxIndex(screen, kTemperatureItem);
  const int second = CjmBoxIndex(screen, kVoltageItem);
  if (!Box(screen, first) || !Box(screen, second)) return false;
  // On the pair screen the halves go into the boxes at first and first + 1, so that neighbour must
  // exist as well.
  return profile->items == CjmItems::kTwoItems || Box(screen, first + 1);
}

void EnableCjmCommand(ScreenState& screen) {
  if (!CjmProfileOf(screen.id())) return;
  if (auto* command = screen.form().Find<CommandButton>("cmdChangeCJM")) command->SetEnabled(HasCjmBoxes(screen));
}

void cmdChangeCJM_Click(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile || !HasCjmBoxes(screen)) return;
  Frame& frame = screen.form().Get<Frame>("fraCJM");
  // Hidden before the question, so an answer other than Yes leaves the frame closed even if it was
  // open.
  frame.SetVisible(false);
  if (profile->hides_second_label) HideSecondItemLabel(screen);
  if (AskChangeCjm(screen.app().messages()) != MsgAnswer::kYes) return;
  frame.SetVisible(true);
  ShowCjmEntryFields(screen);
}

void ShowCjmEntryFields(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return;
  screen.form().Get<Label>("lbl_CJMmsg").SetCaption(TextCjmPrompt());
  FillCjmTexts(screen);
  if (!profile->offers_default) screen.form().Get<CommandButton>("cmdDefaultCJM").SetEnabled(false);
}

void FillCjmTexts(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return;
  const std::string temperature = screen.Image.Value(kGroupNumber, 34);
  const int first = CjmBoxIndex(screen, kTemperatureItem);
  switch (profile->shown) {
    case CjmShown::kAsStored:
      SetBoxText(screen, first, temperature);
      SetBoxText(screen, CjmBoxIndex(screen, kVoltageItem), screen.Image.Value(kGroupNumber, 35));
      break;
    case CjmShown::kNumericHead:
      SetBoxText(screen, first, GetOnlyVal_RmvRight(temperature));
      SetBoxText(screen, CjmBoxIndex(screen, kVoltageItem), GetOnlyVal_RmvRight(screen.Image.Value(kGroupNumber, 35)));
      break;
    case CjmShown::kPairHalves:
      // With an index of -1, first + 1 would be 0 and the second half would be aimed at that box.
      if (first < 0) return;
      SetBoxText(screen, first, FirstToken(temperature));
      SetBoxText(screen, first + 1, SecondToken(temperature));
      break;
  }
}

void cmdCancelCJM_Click(ScreenState& screen) { screen.form().Get<Frame>("fraCJM").SetVisible(false); }

void cmdCJMcheck_Click(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return;
  // Where a locked box does not pass, CHECK ends here without a message and leaves the bar alone;
  // on the other screens CheckCjmData accepts the locked box and the completion message follows.
  if (!profile->locked_box_passes && AnyBoxLocked(screen)) return;
  if (CheckCjmData(screen)) {
    Bar(screen).SetValue(100);
    MsgCheckComplete(screen.app().messages());
  }
  Bar(screen).SetValue(0);
}

bool CheckCjmData(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return false;
  ShowCheckingCaption(screen);
  // Comes before the blank test, so a locked box passes even when it is empty.
  if (profile->locked_box_passes && AnyBoxLocked(screen)) return true;
  // Has to precede ValidateCjmValues, because ShowsWhatIsSent lets a blank box through. The first
  // blank box ends the check with its own message.
  for (const CjmValue& value : kValues)
    if (TrimBlanks(BoxText(screen, value.item)).empty()) {
      MsgCjmBlankItem(screen.app().messages());
      return false;
    }
  if (!ValidateCjmValues(screen)) {
    MsgInvalidData(screen.app().messages());
    return false;
  }
  if (profile->check_leaves_bar_full) Bar(screen).SetValue(100);
  return true;
}

bool ValidateCjmValues(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile) return false;
  bool valid = true;
  for (const CjmValue& value : kValues) {
    const bool passed = profile->checked == CjmChecked::kImageNumber ? ValidateStoredNumber(screen, *profile, value)
                                                                       : ValidateValueText(screen, *profile, value);
    // ShowsWhatIsSent stands first in the expression so that it runs even after a failed range
    // test, and it comes after that test so that its inverted mark is not painted over. "2 5" can
    // pass the range as 25 and is still refused here. The loop has no early exit, so both boxes
    // are painted.
    valid = ShowsWhatIsSent(screen, value) && passed && valid;
  }
  return valid;
}

// CHECK and the write both read a box through here, so the number that is sent is the one CHECK
// found in the box.
std::optional<std::string> CjmBoxNumber(const ScreenState& screen, std::string_view item) {
  const int row = FindItemRow(screen.Definition.Data, kGroup, item);
  const std::optional<TypedNumber> typed = ReadRowNumber(screen, row, BoxText(screen, item));
  if (!typed) return std::nullopt;
  return typed->number;
}

}  // namespace virdal
