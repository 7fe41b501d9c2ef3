#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virdal {

class ScreenState;

// Whether the universal screen's send loop writes a listed item, decided by its item key and the
// stored input and output types (group 1 items 10 and 11):
// - "12", "13": written when the output type is "mV-Z:" or "mV-0:";
// - "14", "15": written unless the input type is another millivolt type than "mV-Z:" and "mV-0:";
//   for those two, item 14 is written after item 15 of its group has been given the upper limit
//   (field 3) of the "$I10" row of the type the input-type list box (Combo 0) shows;
// - "21", "24": written for a thermocouple ("Tc-") or resistance ("RB") input;
// - "23": written for a millivolt ("mV-") or potentiometer ("POT") input;
// - any other key: written.
struct ItemTransmit {
  enum class Action {
    kWrite,
    // Not written; the send loop takes SkippedItemEcho as the item's echo and accepts it.
    kSkip,
    // Not written and failed (echo ""): the list box shows no input type to take the limit from.
    kFail,
  };
  Action action;
  // With kWrite: the value to write to item 15 of the item's group first (its echo is not used).
  std::optional<std::string> upper_scale_first = {};
};

ItemTransmit PrepareItemTransmit(const ScreenState& screen, std::string_view item_key);

// The echo of a skipped item.
std::string SkippedItemEcho(std::string_view item_key);

}  // namespace virdal
