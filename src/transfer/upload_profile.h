#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// What differs between the screens in UPLOAD, as data: how an item is read and cleaned, what a
// missing or refused answer does, the items read with exchanges of their own, the checks and hooks
// around the item loop, the steps after it and the tab rules.

// The routine that reads one item.
enum class ItemRead { kReplyCode, kPrompt };

// What the reply of a read becomes before it is stored.
enum class ReplyCleaner {
  kStripReplyPrefix,
  kParseItemReply,
  // Only trimmed.
  kTrim,
};

// What an item that got no reply does to the item loop.
enum class NoReply {
  // Its value is "" and the loop goes on; the UPLOAD then names the items it could not read.
  kStoreEmpty,
  // The communication error message, then the loop stops.
  kStopWithCommError,
};

// Items read with an exchange of their own (prompt screens).
enum class SpecialRead {
  // The name the device gives the item on selection is its value.
  kNameAtSelection,
  // "2" is written to the item; the reply is its value.
  kWriteTwo,
  // "2" and then "5" are written to the item; its value is the two replies joined by one blank.
  kWriteTwoThenFive,
};

struct SpecialItem {
  std::string_view group;
  // The item code as the definition row gives it.
  std::string_view item;
  SpecialRead read;
  // The item number the exchange addresses ("90" for "90_tag").
  std::string_view device_item;
};

// The check that the connected device is the chosen model, after the communication test.
enum class ModelCheck { kNone, kIdentifyModel, kCheckModelCode };

// The steps after a successful item loop, in the screen's order.
enum class UploadStep {
  // The item screen rebuilt from the value image.
  kRebuild,
  kClearFileFields,
  // UploadRunning off and the bar at 100.
  kDone,
  kBarFull,
  kUploadRunningOff,
  // Linearizer and table reads; a failed one leaves out the completion message.
  kUploadLinearizer,
  // With a linearizer: the grid reset, the 100-point question and, on Yes, the points read.
  kAskLinearizer100,
  kReadOutTable,
  kUploadPulseLinearizer,
  kUploadModelLinearizer,
  // Steps of the item screens and the families.
  kEnableLinearizerTab,
  kMicroUnitLabelsAndCjm,
  kMicroItem15Steps,
  kPulseUnitLabels,
  kScaleSetpointsForInputB,
  kRs422UploadCheck,
  kRefreshTypeCombo,
  kApplyLinearizerMode,
  // The screen locked again after a rebuild that applied the tab flags.
  kLockAgain,
  kCompletionMessage,
  // ClearBusyFlags and RestoreTabsAfterTransfer.
  kUnlock,
  kMarkModified,
  kTabRules,
};

// A tab set after the UPLOAD by the screen's rule for the model. `models` empty: every model.
struct UploadTabRule {
  std::span<const std::string_view> models;
  int tab;
  // Enabled exactly when button 0 ("OFF") of this option group is not chosen ...
  std::string_view off_option;
  // ... or, without an option group, enabled when the value of group 01 item `item` is one of
  // `values`, left as it is otherwise.
  int item = -1;
  std::span<const std::string_view> values = {};
};

struct UploadProfile {
  ScreenId screen;
  ItemRead read;
  ReplyCleaner cleaner;
  NoReply no_reply;
  // A reply "ERROR" is stored as "".
  bool refused_stored_empty = false;
  // A failed switch to monitor mode fails the UPLOAD (else the items are read all the same).
  bool needs_monitor_mode = false;
  // The item loop's and the user table's failures are followed by the upload error message.
  bool upload_error_after_failure = false;
  // Pause after each item and after the last one.
  int item_pause_ms = 0;
  std::span<const SpecialItem> special_items = {};
  // Item code whose reply loses the four-character unit its device reports ("" for none).
  std::string_view unit_item = {};
  ModelCheck model_check = ModelCheck::kNone;
  // Hooks of the item loop: each stored row shown again; the input kind switched after item 00;
  // the model's replies converted; the micro ranges converted to the device's unit; the point table
  // read after the last row.
  bool refreshes_each_row = false;
  bool switches_input_kind = false;
  bool converts_model_replies = false;
  bool converts_micro_ranges = false;
  bool reads_point_table_after_loop = false;
  // The active user table is read before the success steps.
  bool reads_user_table = false;
  // The failure end also runs ApplyLinearizerMode and marks the data modified.
  bool failure_marks_modified = false;
  std::span<const UploadStep> success_steps = {};
  std::span<const UploadTabRule> tab_rules = {};
};

const UploadProfile& UploadProfileOf(ScreenId screen);

// The third generation's models with a 16-point linearizer: UPLOAD reads it and sets its tab.
inline constexpr std::string_view kThirdGenerationLinearizerModels[] = {"QKD2.def", "QDE2.def", "QKJ2.def",
                                                                        "QDJ2.def", "QWX2.def"};

}  // namespace virdal
