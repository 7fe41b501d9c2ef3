#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "files/text_table.h"

namespace virdal {

class ScreenState;

// The send list of DOWNLOAD: what is written to the device, in which order.
//
// BuildSendList files every definition row of the chosen model into a slot by the row's slot field
// (its leading number, rounded to a whole number), so the items are written in slot order, not in
// row order. A row with an empty slot field or a slot outside the list is not listed; two rows in
// one slot share it, the later one overwriting the cells it sets (the shipped definitions have none,
// see the data checks). Which rows are listed, and what a listed row sends, is the screen's
// SendListProfile: its download condition, its reply prefix or kind, its unit, the tag slot.
//
// The send loops write the slots in ascending order and write no slot whose value to send is "" (an
// empty stored value, a condition not met, an option not sent by its rule); on the first-series
// screens "NEEDLESS" is not written either. The loops fill in the accepted echo. An option text that
// its table does not hold is no such skip: the list records it and DOWNLOAD stops before writing.

// The cells of a slot.
enum class SendColumn {
  // The row's group and item key, as the definition gives them ("01", "14_0").
  kGroup = 0,
  kItemKey,
  // The stored value, untrimmed.
  kStoredValue,
  // What is written; "" for nothing.
  kValueToSend,
  // The echo the verification accepted (the send loop's).
  kAcceptedEcho,
  // First series: the row's reply prefix. Screens with units: the unit sent with the value.
  kUnit,
  // Second series: the row's kind ("O", "N" or other).
  kKind,
};

class SendList {
 public:
  // An empty list, every cell "".
  SendList(int slots, int columns) : cells_(slots, columns) {}

  int slots() const { return cells_.rows(); }
  int columns() const { return cells_.fields(); }
  // A cell outside the list reads "" and takes no write.
  const std::string& Cell(int slot, SendColumn column) const { return cells_.Cell(slot, static_cast<int>(column)); }
  void SetCell(int slot, SendColumn column, std::string text) {
    cells_.SetCell(slot, static_cast<int>(column), std::move(text));
  }

  // The first slot whose option text has no code in its table, or whose numbers-only value reads as
  // no number; -1 when there is none. Such a list must not be sent: the device would keep another
  // value than the screen shows.
  int UnencodableSlot() const { return unencodable_slot_; }
  void MarkUnencodable(int slot) {
    if (unencodable_slot_ < 0 || slot < unencodable_slot_) unencodable_slot_ = slot;
  }

 private:
  TextTable cells_;
  int unencodable_slot_ = -1;
};

// The screen's list, filed from every row of the model's definition and its value image. The
// progress bar shows the profile's start before the rows and 20 after them.
SendList BuildSendList(ScreenState& screen);

// Files one definition row into the list by the screen's profile.
void AddRowToSendList(const ScreenState& screen, SendList& list, int row);

// The value to send and its unit: the value without its unit at the end (cut only from a value
// longer than the unit), trimmed of blanks.
void SetSlotValueAndUnit(SendList& list, int slot, std::string_view value, std::string_view unit);

}  // namespace virdal
