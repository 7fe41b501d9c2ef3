#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/definition_lookups.h"
#include "transfer/upload_profile.h"
#include "transfer/upload_routines.h"

namespace virdal {

class ScreenState;

// One UPLOAD on one screen: what its steps share.
struct UploadRun {
  ScreenState& screen;
  const UploadProfile& profile;
  const UploadRoutines& routines;
  // Rows the item loop showed again as it stored them (the universal screen).
  std::vector<int> refreshed_rows = {};
  // False once a table read after the items left points unread: no completion message then.
  bool every_point_read = true;
  // Items the device did not answer on a screen that goes on without them; they stay blank.
  std::vector<ItemAddress> unread_items = {};
};

// Empties the value image, switches the device to monitor mode and reads the items; true when the
// UPLOAD goes on. Where the screen needs monitor mode, a refused switch ends it (the mode writer
// has shown its message); elsewhere the items are read all the same. Model QLB's input types take
// the spelling of the uploaded ROM version.
bool UploadAllItems(UploadRun& run);

// Reads every definition row flagged for upload, in table order, into the value image: the item
// addressed by the row's group and item code as they stand, up to four attempts, the reply
// handled by the screen's rules. The bar shows (row + 1) / rows x 100 after each row. A row whose
// group or item has no place in the image is not read. False when the screen's rule stops the loop
// at an item without a reply, and on every screen when the port closed itself (its device gone),
// after the communication error.
bool UploadItemValues(UploadRun& run);

// The value UPLOAD stores for a non-empty reply to the read of definition row `row`, by the
// screen's rules (its reply prefix cut off, the number kept, a unit dropped ...). A live adjustment
// keeps what the device answered in the same form, so that SAVE and DOWNLOAD hold what a fresh
// UPLOAD would read.
std::string UploadedValue(const ScreenState& screen, const UploadProfile& profile, int row, std::string_view reply);

}  // namespace virdal
