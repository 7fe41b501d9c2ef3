#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"
#include "items/item_validation.h"

namespace virdal {

// The CHECK rules of the screens that judge their definition rows one by one (the compact and
// micro screens): each item key with its rule. A rule judges the group-1 item the key names and
// returns whether its value is acceptable; the row's own box is painted from that result by
// ValidateItemRow (row_checks.h).
using KeyRule = bool (*)(ScreenState& screen, std::string_view key);

// The item a key names: "12" and "12_0" name item 12.
int ItemOfKey(std::string_view key);

struct KeyCheck {
  std::string_view key;
  KeyRule rule;
};

struct RowCheckProfile {
  ScreenId screen;
  // Keys without a rule pass.
  std::span<const KeyCheck> keys;
  // The screen's own rules beside a table it shares with another screen.
  std::span<const KeyCheck> own_keys = {};
  ValidBoxMark valid_mark = ValidBoxMark::kNormal;
};

const RowCheckProfile& RowCheckProfileOf(ScreenId screen);

}  // namespace virdal
