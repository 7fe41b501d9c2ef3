/*
 * Decides whether a download may go on, by comparing the input type read from the device with the
 * one stored in the value image. The device's row in the type table decides which test applies: a
 * fixed type demands equality, a settable one only refuses a choice marked as not settable. Each
 * refusal shows its message before returning false.
 */
#include "transfer/input_type_match.h"

#include <string>

#include "common/application.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "platform/controls.h"

namespace virdal {

namespace {

// Repeats after the first attempt, so up to four reads.
constexpr int kRetries = 3;
constexpr const char* kGroup = "01";
constexpr const char* kInputTypeKey = "10";
constexpr std::string_view kSettable = "Y";
constexpr std::string_view kNotSettable = "N";

std::string InputTypeTitle(const ScreenState& screen) {
  const int index = InputTypeLabelIndex(screen);
  const auto* label = index < 0 ? nullptr : screen.form().Find<Label>("Label", index);
  return label ? label->Caption() : "";
}

}  // namespace

bool CheckInputTypeMatch(ScreenState& screen) {
  Application& app = screen.app();
  const std::string device = ReplyCodeDialect(app.link(), app.globals()).ReadItemRetry(kRetries, kGroup, kInputTypeKey);
  const int device_row = FindInputTypeRow(screen, device);
  // Without a known device type there is nothing to compare, so the download is not held up.
  if (device_row < 0) return true;
  const TextTable& types = InputTypes(screen);
  const std::string& chosen = screen.Image.Value(kItemGroup, kInputTypeItem);
  // Any mark other than "Y", an empty one included, counts as a fixed type.
  if (types.Cell(device_row, InputTypeField::kSettable) != kSettable) {
    if (TrimBlanks(chosen) == device) return true;
    MsgItem10Mismatch(app.messages(), InputTypeTitle(screen));
    return false;
  }
  const int chosen_row = FindInputTypeRow(screen, chosen);
  // Here only an exact "N" refuses. A choice that is not in the table, or whose mark is empty,
  // passes.
  if (chosen_row < 0 || types.Cell(chosen_row, InputTypeField::kSettable) != kNotSettable) return true;
  MsgItem10NotSettable(app.messages());
  return false;
}

// The label index is taken from the title column of the item's definition row; -1 tells the title
// lookup above not to search the form.
int InputTypeLabelIndex(const ScreenState& screen) {
  const TextTable& data = screen.Definition.Data;
  const int row = FindItemRow(data, kGroup, kInputTypeKey);
  if (row < 0) return -1;
  return ControlIndexAt(data, row, ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kTitleIndex));
}

}  // namespace virdal
