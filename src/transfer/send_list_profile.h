#pragma once

#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// What differs between the screens in the send list of DOWNLOAD, as data. The fields of a
// definition row that the list reads (download condition, slot, kind, unit, reply prefix) are
// found through the screen's column layout.

// When a row's download condition lets its value be sent.
enum class SendCondition {
  // The condition is "Y".
  kYes,
  // IsRowSendable: "Y", or "$I10" and "$I10_CNECTI11" decided by the stored input type's "$I10" row.
  kSendableRow,
};

// What a listed row's value to send becomes.
enum class SendValueRule {
  // A row with a reply prefix sends its value trimmed (the blank tag of ten blanks as it is); a row
  // without one, in group "01", its option code.
  kByReplyPrefix,
  // A row of kind "O" or "N", in group "01", sends its option code; another kind its value by the
  // screen's unit rule.
  kByKind,
};

// How a row of another kind than "O" and "N" sends its value and what its unit cell holds.
enum class SendUnitRule {
  // The value as stored; no unit.
  kNone,
  // The value as stored; the unit cell holds the row's unit for a value that is not empty.
  kRowUnit,
  // The value's unit (its own frequency unit on a row in "Hz", else the row's unit) is cut off the
  // value and sent apart; the blank tag of ten blanks is sent as it is.
  kSplitUnit,
  // As kSplitUnit, but a row whose unit is the input or output placeholder ("$in", "$ou") sends its
  // value as stored, and the set-points of input code "B" are scaled by the supply-voltage option;
  // the blank tag of ten blanks is sent as it is, so that an emptied tag clears the device's.
  kSplitUnitOrPlaceholder,
};

struct SendListProfile {
  ScreenId screen;
  // Slots of the list (0 to slots - 1) and the cells a slot has.
  int slots;
  int columns;
  // The progress bar before the rows are filed; 20 once they are.
  double bar_before_rows;
  SendCondition condition;
  // A row whose condition fails is still listed, its value to send left "" (otherwise the row is
  // not listed at all).
  bool lists_unsendable_rows;
  // A row whose stored value is "" is listed, its value to send left "" (otherwise not listed).
  bool lists_empty_values;
  SendValueRule value_rule;
  SendUnitRule unit_rule = SendUnitRule::kNone;
  // The item key of the tag row that always takes slot 0, whatever its condition and slot fields,
  // and sends one blank for an empty tag; "" for none.
  std::string_view tag_key = {};
};

const SendListProfile& SendListProfileOf(ScreenId screen);

// The progress bar once every row is filed.
inline constexpr double kSendListFiledProgress = 20;

}  // namespace virdal
