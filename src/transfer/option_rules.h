#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// How DOWNLOAD turns an option item's stored display text into the code the device takes: a rule
// per screen, item key and model, kept as data. Item keys compare exactly ("14_0" is not "14").

// Where the code of a display text is found.
enum class OptionSource {
  // The first row of the option section whose display field holds the text gives its field 0.
  kSection,
  // The same in the "$I11" body (range lists), in the rule's display field.
  kRangeList,
  // The same in the "$I11" body, in the column of the stored input type's range list
  // (OutputTableColumn); column 0 sends nothing.
  kRangeListOfInputType,
  // The same in the section that the stored input kind (group 1 item 00) names: field 2 of its row
  // in the rule's section, when that is one of the input-type sections of the kinds.
  kSectionOfInputKind,
  // The text itself is the code.
  kStoredValue,
};

struct OptionRule {
  ScreenId screen;
  std::string_view key;
  // Definition file names the rule serves; empty: every model.
  std::span<const std::string_view> models;
  OptionSource source;
  std::string_view section = {};
  int display_field = 1;
  // The text "NEEDLESS" (an item the model does not use) goes on as it is; the send loop skips it.
  bool passes_needless = false;
};

// The rule of an option item: the first of the screen's rules for the key whose models include the
// model (or that serves every model); nullptr when there is none, and the item is not sent.
const OptionRule* FindOptionRule(ScreenId screen, std::string_view model, std::string_view key);

}  // namespace virdal
