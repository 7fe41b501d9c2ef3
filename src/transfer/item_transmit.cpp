/*
 * Decides for one item whether it is written, skipped or failed, from the input and output types
 * in the value image. Groups of item keys have their own rule, and keys without a rule are
 * written. Nothing is sent here: the caller gets an action, in one case with a value to go with
 * it. A skipped item is represented by a fixed sentence with its key, which the echo check
 * recognises as a pass.
 */
#include "transfer/item_transmit.h"

#include <algorithm>
#include <span>

#include "common/protocol/reply_filters.h"
#include "common/text/text_sets.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "platform/controls.h"

namespace virdal {

namespace {

using Action = ItemTransmit::Action;

constexpr std::string_view kSkippedEcho = "It is not necessary to transmit Item";
// The millivolt inputs whose scale starts at zero: their outputs and scales are set.
constexpr std::string_view kZeroBasedMillivolt[] = {"mV-Z:", "mV-0:"};
// The zero-based names begin with this too, so ScaleTransmit first tests the prefix and then
// singles them out.
constexpr std::string_view kMillivolt = "mV-";
constexpr std::string_view kTemperatureInputs[] = {"Tc-", "RB"};
constexpr std::string_view kMillivoltOrPotentiometer[] = {"mV-", "POT"};
constexpr std::string_view kUpperScaleKey = "14";
constexpr int kInputTypeUpperLimitField = 3;
constexpr const char* kInputTypeList = "Combo";
constexpr int kInputTypeListIndex = 0;

bool StartsWithOneOf(std::span<const std::string_view> prefixes, std::string_view text) {
  return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return text.starts_with(prefix); });
}

ItemTransmit WriteWhen(bool write) { return {write ? Action::kWrite : Action::kSkip}; }

// Item 14 of a zero-based millivolt input goes after item 15 has taken the upper limit of the type
// the input-type list shows.
ItemTransmit WriteAfterUpperScale(const ScreenState& screen) {
  const auto* list = screen.form().Find<ComboBox>(kInputTypeList, kInputTypeListIndex);
  const TextTable& types = InputTypes(screen);
  // The type is taken from the list on the form, not from the value image. A missing list counts
  // as "", and a text without a row fails the item, since there is no upper limit to send.
  const int row = FindOptionRow(types, list ? list->Text() : "", InputTypeField::kName);
  if (row < 0) return {Action::kFail};
  return {Action::kWrite, TrimBlanks(types.Cell(row, kInputTypeUpperLimitField))};
}

// Inputs that are not millivolt get both scales written. Of the millivolt inputs only the
// zero-based ones do: "mV-Z:" writes item 15 plainly and item 14 with the upper limit attached,
// while other "mV-" types skip both.
ItemTransmit ScaleTransmit(const ScreenState& screen, std::string_view key, const std::string& input) {
  if (!input.starts_with(kMillivolt)) return {Action::kWrite};
  if (!IsOneOf(kZeroBasedMillivolt, input)) return {Action::kSkip};
  return key == kUpperScaleKey ? WriteAfterUpperScale(screen) : ItemTransmit{Action::kWrite};
}

}  // namespace

ItemTransmit PrepareItemTransmit(const ScreenState& screen, std::string_view item_key) {
  const std::string& input = screen.Image.Value(kItemGroup, kInputTypeItem);
  // Items 12 and 13 depend on the output type; the rules below look at the input type.
  if (item_key == "12" || item_key == "13")
    return WriteWhen(IsOneOf(kZeroBasedMillivolt, screen.Image.Value(kItemGroup, kOutputItem)));
  if (item_key == "14" || item_key == "15") return ScaleTransmit(screen, item_key, input);
  // Together with the next rule: a "Tc-" input sends 21 and 24 but skips 23, and a "POT" input
  // does the reverse.
  if (item_key == "21" || item_key == "24") return WriteWhen(StartsWithOneOf(kTemperatureInputs, input));
  if (item_key == "23") return WriteWhen(StartsWithOneOf(kMillivoltOrPotentiometer, input));
  return {Action::kWrite};
}

// The key follows without a blank, as in "Item12". VerifyItemEcho compares the whole sentence, so
// the wording must come from here on both sides.
std::string SkippedItemEcho(std::string_view item_key) { return std::string(kSkippedEcho) + std::string(item_key); }

}  // namespace virdal
