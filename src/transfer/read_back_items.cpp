#include "transfer/read_back_items.h"

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "transfer/prompt_item_writers.h"
#include "transfer/read_back_verify.h"
#include "transfer/reply_cleaning.h"
#include "transfer/send_items.h"

namespace virdal {

namespace {

using C = SendColumn;

bool NamesShiftedUnit(const ScreenState& screen, const PairShift& shift) {
  constexpr int kCaptionField = 2;
  const TextTable& units = screen.Definition.Option(shift.unit_section);
  const int row = FindOptionRowOfValueOrCode(units, screen.Image.Value(kItemGroup, shift.unit_item));
  return row >= 0 && units.Cell(row, kCaptionField) == shift.unit;
}

constexpr std::string_view kBlankSecondPart = "          ";

// The pair moved by the model's offset; an empty value is not sent, so it stays empty.
std::string ShiftedPair(const ScreenState& screen, const ReadBackMembers& members, const WrittenSlot& written) {
  const PairShift* shift = members.pair_shift;
  if (!shift || written.value.empty() || written.key != shift->key || !IsOneOf(shift->models, screen.DefFileName) ||
      !NamesShiftedUnit(screen, *shift))
    return written.value;
  return FormatNumber(LeadingNumber(FirstToken(written.value)) + shift->offset) + " " +
         FormatNumber(LeadingNumber(SecondToken(written.value)) + shift->offset);
}

// The second part of a value kept behind another (the pulse models' tag behind its ROM part). An
// emptied part goes down as ten blanks, as an emptied tag does on the other screens, so that the
// device does not keep the text the user removed.
std::string SecondPart(const std::string& value) {
  const std::string part = SecondToken(value);
  return part.empty() && !value.empty() ? std::string(kBlankSecondPart) : part;
}

// The tag goes down without the blanks at its ends, as the device's reply shows it and UPLOAD reads
// it back; a tag of blanks only (the emptied tag) goes as it is, so that it clears the device's.
std::string TagAsSent(const std::string& value) {
  std::string trimmed = TrimBlanks(value);
  return trimmed.empty() ? value : trimmed;
}

std::string WriteSlot(ScreenState& screen, const ReadBackMembers& members, const WrittenSlot& written) {
  Application& app = screen.app();
  PromptDialect dialect(app.link(), app.device_item_names());
  switch (members.writer) {
    case SlotWriter::kPromptChecked:
      return WriteItemChecked(dialect, written.group, written.key, written.value);
    case SlotWriter::kFrequency:
      return WriteFrequencyItem(screen.id(), app.link(), dialect, written.group, written.key, written.value,
                                written.unit);
    case SlotWriter::kOneItem:
      return WriteOneItem(dialect, written.group, written.key, written.value);
    case SlotWriter::kReplyCodeChecked:
      return WriteItemChecked(app, written.group, written.key, written.value);
  }
  return "";
}

std::string EchoToJudge(const ScreenState& screen, const ReadBackMembers& members, const WrittenSlot& written,
                        std::string echo) {
  if (IsOneOf(members.first_token_echo_keys, written.key)) echo = FirstToken(echo);
  if (members.strips_reply_prefix) {
    const int row = FindItemRow(screen.Definition.Data, written.group, written.key);
    if (row >= 0) echo = StripReplyPrefix(screen.Definition, row, echo);
  }
  return echo;
}

// The slot written and verified; true for a slot without a value to send.
bool WriteAndVerifySlot(ScreenState& screen, const ReadBackMembers& members, SendList& list, int slot) {
  WrittenSlot written{slot, list.Cell(slot, C::kGroup), list.Cell(slot, C::kItemKey),
                      list.Cell(slot, C::kValueToSend), list.Cell(slot, C::kUnit)};
  written.value = ShiftedPair(screen, members, written);
  if (IsOneOf(members.second_token_value_keys, written.key)) written.value = SecondPart(written.value);
  if (written.key == members.tag_key) written.value = TagAsSent(written.value);
  if (written.value.empty()) return true;
  std::string echo = WriteSlot(screen, members, written);
  if (members.wait_after_write_ms > 0) screen.app().link().WaitFor(members.wait_after_write_ms);
  // A write without an answer fails, also where the echo expected is empty once its prefix is cut
  // (an emptied tag): the device may still hold the old value.
  if (echo.empty()) return false;
  echo = EchoToJudge(screen, members, written, echo);
  if (echo.empty() && written.key != members.empty_echo_key) return false;
  return VerifyItemValue(screen, list, written, echo);
}

}  // namespace

bool SendReadBackItems(ScreenState& screen, SendList& list) {
  const ReadBackMembers& members = ReadBackMembersOf(screen.id());
  for (int slot = 0; slot < list.slots(); ++slot) {
    const bool mode_switch = IsOneOf(members.programming_mode_keys, list.Cell(slot, C::kItemKey));
    if (mode_switch) ModeWriter(screen.app(), screen.id()).EnterProgrammingMode();
    if (!WriteAndVerifySlot(screen, members, list, slot)) {
      MsgDownloadVerifyError(screen.app().messages());
      return false;
    }
    ShowSlotProgress(screen, list, slot);
    if (mode_switch) ModeWriter(screen.app(), screen.id()).EnterProgrammingMode();
  }
  return true;
}

}  // namespace virdal
