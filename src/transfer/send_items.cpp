/*
 * Writes a filed send list into the device, slot by slot, with the loop that the screen's download
 * profile names. In the two loops kept here a slot goes through WriteItemChecked, and
 * VerifyItemEcho then judges the echo; an empty echo stands for an item that was not written. A
 * failing slot shows its message where it fails, and the false result ends the loop, so callers
 * need no message of their own for it. The universal loop also relies on LastErrorReply in the
 * application's globals, which it clears for each slot it sends.
 */
#include "transfer/send_items.h"

#include "common/application.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "transfer/download_profile.h"
#include "transfer/item_echo.h"
#include "transfer/item_transmit.h"
#include "transfer/read_back_items.h"
#include "transfer/send_list_profile.h"

namespace virdal {

namespace {

using C = SendColumn;

constexpr int kRetries = 3;
// The loop's share of the progress bar, added to the 20 reached when the list was filed, so the
// last slot shows 90.
constexpr double kLoopProgress = 70;
constexpr int kTagItem = 2;
constexpr std::string_view kTagKey = "02";
constexpr std::string_view kRefusals[] = {"CNG", "CNU"};
constexpr std::size_t kRefusalCodeLength = 2;
// Item 15 of the item's group, which takes its upper limit before item 14 of some inputs.
constexpr const char* kUpperScaleKey = "15";

ReplyCodeDialect Dialect(Application& app) { return ReplyCodeDialect(app.link(), app.globals()); }

// The value as the first series sends it: on some models a number ending in a point goes as its
// number ("250." as "250").
std::string ValueToWrite(const ScreenState& screen, const std::string& key, const std::string& value) {
  const DownloadProfile& profile = DownloadProfileOf(screen.id());
  // The tag is exempt because it is text: a tag that ends in a point keeps it. Other values lose
  // the point only on the models the profile names.
  if (key == kTagKey || !value.ends_with('.') || !IsOneOf(profile.trailing_point_models, screen.DefFileName))
    return value;
  return FormatNumber(LeadingNumber(value));
}

bool WriteFirstSeriesSlot(ScreenState& screen, SendList& list, int slot) {
  Application& app = screen.app();
  const std::string &group = list.Cell(slot, C::kGroup), &key = list.Cell(slot, C::kItemKey);
  std::string echo = WriteItemChecked(app, group, key, ValueToWrite(screen, key, list.Cell(slot, C::kValueToSend)));
  echo = ApplyEchoRule(screen, key, echo);
  // For these keys the answer to a new read replaces the echo of the write, so the check below
  // judges what the device now holds.
  if (IsOneOf(DownloadProfileOf(screen.id()).fresh_read_keys, key))
    echo = Dialect(app).ReadItemRetry(kRetries, group, key);
  // An empty echo fails here before it reaches the comparison; that covers an item that did not
  // answer the read before its write.
  return !echo.empty() && VerifyItemEcho(screen, list, slot, echo);
}

bool SendEchoComparedItems(ScreenState& screen, SendList& list) {
  for (int slot = 0; slot < list.slots(); ++slot) {
    const std::string& value = list.Cell(slot, C::kValueToSend);
    // The order of the tests matters: an empty or "NEEDLESS" value ends the condition before the
    // write, so such a slot is passed over without counting as a failure.
    if (!value.empty() && value != ReplyCodeDialect::kNotApplicable && !WriteFirstSeriesSlot(screen, list, slot)) {
      MsgDownloadVerifyError(screen.app().messages());
      return false;
    }
    ShowSlotProgress(screen, list, slot);
  }
  return true;
}

// The universal screen's item by its transmit decision: written (after item 15 where it asks for
// that), skipped with the echo that says so, or failed.
std::string TransmitUniversalItem(ScreenState& screen, const SendList& list, int slot) {
  Application& app = screen.app();
  const std::string &group = list.Cell(slot, C::kGroup), &key = list.Cell(slot, C::kItemKey);
  const ItemTransmit transmit = PrepareItemTransmit(screen, key);
  switch (transmit.action) {
    case ItemTransmit::Action::kSkip:
      return SkippedItemEcho(key);
    case ItemTransmit::Action::kFail:
      return "";
    case ItemTransmit::Action::kWrite:
      break;
  }
  // The upper limit goes out first, in the item's own group; the echo returned for the slot is
  // that of the item itself.
  if (transmit.upper_scale_first) WriteItemChecked(app, group, kUpperScaleKey, *transmit.upper_scale_first);
  return WriteItemChecked(app, group, key, list.Cell(slot, C::kValueToSend));
}

bool SendUniversalSlot(ScreenState& screen, SendList& list, int slot) {
  AppGlobals& globals = screen.app().globals();
  MessageBoxHost& messages = screen.app().messages();
  // Cleared before the slot is sent, so that a refusal left by an earlier operation is not
  // reported against this item.
  globals.LastErrorReply.clear();
  const bool verified = VerifyItemEcho(screen, list, slot, TransmitUniversalItem(screen, list, slot));
  const std::string place = "Group=" + list.Cell(slot, C::kGroup) + " Item=" + list.Cell(slot, C::kItemKey);
  // Tested before the verification result: a refusal met in this slot fails it even if the echo
  // was accepted, and the user gets one message, not two. The message shows the last two
  // characters of the code, "NG" for "CNG".
  if (IsOneOf(kRefusals, globals.LastErrorReply)) {
    MsgItemDownloadError(messages, place, Utf8Right(globals.LastErrorReply, kRefusalCodeLength));
    return false;
  }
  if (!verified) MsgItemDownloadVerifyError(messages, place);
  return verified;
}

bool SendUniversalItems(ScreenState& screen, SendList& list) {
  for (int slot = 0; slot < list.slots(); ++slot) {
    // A slot that no row filled has empty cells; it is not sent but still moves the progress bar.
    const bool listed = !list.Cell(slot, C::kItemKey).empty() && !list.Cell(slot, C::kGroup).empty() &&
                        !list.Cell(slot, C::kValueToSend).empty();
    if (listed && !SendUniversalSlot(screen, list, slot)) return false;
    ShowSlotProgress(screen, list, slot);
  }
  return true;
}

}  // namespace

void ShowSlotProgress(ScreenState& screen, const SendList& list, int slot) {
  // The floating-point factor comes first, so the division keeps its fraction. In a list of 21
  // slots, slot 10 gives 20 + 70 x 10 / 20 = 55.
  ShowTransferProgress(screen, static_cast<float>(kSendListFiledProgress + kLoopProgress * slot / (list.slots() - 1)));
}

std::string WriteItemChecked(Application& app, const std::string& group, const std::string& key,
                             const std::string& value) {
  ReplyCodeDialect dialect = Dialect(app);
  const bool answered = !dialect.ReadItemRetry(kRetries, group, key).empty();
  // The tag is read like the other items, but a missing answer does not stop its write. The key is
  // compared by its number, so "02" matches 2.
  if (!answered && LeadingNumber(key) != kTagItem) return "";
  return dialect.WriteItemRetry(kRetries, group, key, value);
}

bool SendItemList(ScreenState& screen, SendList& list) {
  switch (DownloadProfileOf(screen.id()).send_loop) {
    case SendLoop::kEchoCompared:
      return SendEchoComparedItems(screen, list);
    case SendLoop::kUniversal:
      return SendUniversalItems(screen, list);
    case SendLoop::kReadBack:
      return SendReadBackItems(screen, list);
  }
  return false;
}

}  // namespace virdal
