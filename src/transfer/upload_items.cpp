/*
 * Reads the rows flagged for upload from the device and stores their cleaned replies in the value
 * image. UploadAllItems empties the image, requests monitor mode and starts the loop;
 * UploadItemValues walks the definition, and UploadRow does one row: read, check for silence,
 * clean, convert, store. The profile decides on the dialect, the cleaning and what a missing reply
 * means, while unread items and failed point tables are noted in the UploadRun for the completion
 * message. Nothing is undone here on failure, so the caller needs its own snapshot of the old
 * values.
 */
#include "transfer/upload_items.h"

#include <string>
#include <string_view>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "transfer/definition_field.h"
#include "transfer/input_kind.h"
#include "transfer/model_reply_rules.h"
#include "transfer/qlb_input_types.h"
#include "transfer/reply_cleaning.h"

namespace virdal {

namespace {

// Repeats after the first try, which makes four attempts in the worst case.
constexpr int kRetries = 3;
constexpr const char* kUploadFlag = "Y";
// Null is the normal result and means that the row is read by the screen's general routine.
const SpecialItem* SpecialItemOf(const UploadProfile& profile, const std::string& group, const std::string& item) {
  for (const SpecialItem& special : profile.special_items)
    if (special.group == group && special.item == item) return &special;
  return nullptr;
}

std::string ReadSpecialItem(PromptDialect& prompts, const SpecialItem& special, const std::string& group) {
  // The code sent to the device can differ from the one in the row: the row "90_tag" is addressed
  // as item "90".
  const std::string item(special.device_item);
  switch (special.read) {
    case SpecialRead::kNameAtSelection: return prompts.PromptReadItemNameRetry(kRetries, group, item);
    case SpecialRead::kWriteTwo: return prompts.PromptWriteItemRetry(kRetries, group, item, "2");
    case SpecialRead::kWriteTwoThenFive: {
      // A statement of its own, so that the "2" goes out before the "5". Within one expression C++
      // would leave the order of the two calls open.
      const std::string first = prompts.PromptWriteItemRetry(kRetries, group, item, "2");
      return first + " " + prompts.PromptWriteItemRetry(kRetries, group, item, "5");
    }
  }
  return "";
}

// The reply to the read of one row, as the screen's routine gives it ("" for no reply).
std::string ReadRowReply(const UploadRun& run, const std::string& group, const std::string& item) {
  Application& app = run.screen.app();
  PromptDialect prompts(app.link(), app.device_item_names());
  if (const SpecialItem* special = SpecialItemOf(run.profile, group, item))
    return ReadSpecialItem(prompts, *special, group);
  // Special rows have returned by now, so they bypass the profile's dialect and use the prompt
  // one.
  if (run.profile.read == ItemRead::kReplyCode)
    return ReplyCodeDialect(app.link(), app.globals()).ReadItemRetry(kRetries, group, item);
  return prompts.PromptReadItemRetry(kRetries, group, item);
}

// Reads and stores one row; false when the loop stops there.
bool UploadRow(UploadRun& run, int row) {
  ScreenState& screen = run.screen;
  // Copies: a hook of the loop may change the definition rows.
  const std::string group = DefinitionField(screen.Definition, row, DefinitionColumn::kGroup);
  const std::string item = DefinitionField(screen.Definition, row, DefinitionColumn::kItem);
  const ItemAddress address = ItemAddressOf(screen.Definition.Data, row);
  // Skipping a row without a place in the image is no failure, so the loop goes on.
  if (!screen.Image.Holds(address.group, address.item)) return true;

  const std::string reply = ReadRowReply(run, group, item);
  // Gets the raw reply, before cleaning and storing. This is such a hook, which is why group and
  // item were copied above.
  if (run.profile.switches_input_kind && group == "01" && item == "00") ApplyInputTypeAfterUpload(screen, reply);
  std::string value;
  // A port that closed itself has lost its device: no later row can be read, whatever the screen's
  // rule for a single unanswered item, so the upload ends as a failed one instead of completing.
  if (reply.empty() && !screen.app().link().port().PortOpen()) {
    MsgCommError(screen.app().messages());
    return false;
  }
  // The other rule, kStoreEmpty, falls through: the item is noted as unread, a blank is stored and
  // the loop continues.
  if (reply.empty() && run.profile.no_reply == NoReply::kStopWithCommError) {
    MsgCommError(screen.app().messages());
    return false;
  }
  if (reply.empty()) run.unread_items.push_back(address);
  else value = UploadedValue(screen, run.profile, row, reply);
  if (run.profile.converts_micro_ranges && IsMicroRangeRow(screen, item)) value = ConvertMicroRange(screen, value);
  // Must come before the two steps below: neither is handed the value, so they depend on what the
  // screen now holds.
  screen.Image.SetValue(address.group, address.item, value);
  if (run.profile.refreshes_each_row) {
    run.routines.RefreshItemControls(row);
    // Remembered so that a failure later in the upload can show these rows again with their
    // restored values.
    run.refreshed_rows.push_back(row);
  }
  if (run.profile.converts_model_replies) ConvertModelItemReply(screen, address.item);
  return true;
}

}  // namespace

// The first rule that applies wins: a refusal becomes a blank, then the unit item loses its unit,
// and only the remaining replies reach the screen's cleaner.
std::string UploadedValue(const ScreenState& screen, const UploadProfile& profile, int row, std::string_view reply) {
  const DefinitionData& definition = screen.Definition;
  if (profile.refused_stored_empty && reply == ReplyCodeDialect::kRefused) return "";
  // Without the test for an empty unit_item, a row with an empty item code would match on screens
  // that have no such item.
  if (!profile.unit_item.empty() && DefinitionField(definition, row, DefinitionColumn::kItem) == profile.unit_item)
    return WithoutFourCharacterUnit(reply);
  switch (profile.cleaner) {
    case ReplyCleaner::kStripReplyPrefix: return StripReplyPrefix(definition, row, reply);
    case ReplyCleaner::kParseItemReply: return TrimBlanks(ParseItemReply(definition, row, reply));
    case ReplyCleaner::kTrim: return TrimBlanks(reply);
  }
  return "";
}

bool UploadAllItems(UploadRun& run) {
  ScreenState& screen = run.screen;
  // Emptied before the switch to monitor mode, so even a refused switch leaves the image blank
  // until the caller restores it.
  screen.Image.Clear();
  ShowTransferProgress(screen, 0);
  const bool monitor_mode = ModeWriter(screen.app(), screen.id()).EnterMonitorMode();
  if (!monitor_mode && run.profile.needs_monitor_mode) return false;
  if (!UploadItemValues(run)) return false;
  // Waits for the whole loop, because the ROM version that decides the spelling is itself one of
  // the uploaded items.
  RenameQlbInputTypes(screen);
  return true;
}

bool UploadItemValues(UploadRun& run) {
  ScreenState& screen = run.screen;
  SerialLink& link = screen.app().link();
  const int rows = screen.Definition.Data.rows();
  for (int row = 0; row < rows; ++row) {
    if (DefinitionField(screen.Definition, row, DefinitionColumn::kUpload) != kUploadFlag) continue;
    if (!UploadRow(run, row)) return false;
    // Rows that are not flagged count too, so the bar can jump: after row 9 of 40 it stands at 10
    // * 100.0 / 40 = 25.
    ShowTransferProgress(screen, (row + 1) * 100.0 / rows);
    if (run.profile.item_pause_ms > 0) link.WaitFor(run.profile.item_pause_ms);
  }
  // One more pause after the last row, before anything else goes to the device. At 500 ms, 20 rows
  // that were read cost 21 pauses, or 10.5 seconds.
  if (run.profile.item_pause_ms > 0) link.WaitFor(run.profile.item_pause_ms);
  // A failed point table does not fail the upload; it only holds back the completion message.
  if (run.profile.reads_point_table_after_loop && !run.routines.ReadLinearizerTable()) run.every_point_read = false;
  ShowTransferProgress(screen, 100);
  return true;
}

}  // namespace virdal
