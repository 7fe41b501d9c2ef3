#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// The read routine of a screen's communication test.
enum class CommTestRead { ReadItemRetry, PromptReadItemRetry, PromptReadItemNameRetry };

// The one item a screen reads to learn whether its device answers.
struct CommunicationTest {
  std::string_view group;
  std::string_view item;
  CommTestRead routine;
  int attempts;
};

// An item key whose definition default selects a button of an option group. A key may name several
// groups; `only_for_definition`, when set, limits the entry to that model's definition file.
struct DefaultOptionGroup {
  std::string_view key;
  std::string_view group;
  std::string_view only_for_definition = {};
};

// What differs between the screens in the transfers: the lock of the screen, the return of its
// tabs, the communication test and the option groups that NEW and a model choice set to defaults.
struct TransferProfile {
  ScreenId screen;
  // Buttons the lock switches besides those every screen has.
  std::span<const std::string_view> extra_buttons = {};
  // After a transfer the tabs come back with the table tab set by the model and the input type
  // (the compact item screens' rule), not by the flags alone.
  bool table_tab_rule = false;
  // Group "01" items whose text boxes the lock makes read-only, because a monitor or adjustment
  // loop writes them.
  std::span<const std::string_view> live_adjust_items = {};
  // After the restore, the linearizer tab follows the linearization option: enabled unless "OFF".
  bool linearizer_tab_follows_option = false;
  CommunicationTest comm_test;
  std::span<const DefaultOptionGroup> default_options;
};

const TransferProfile& TransferProfileOf(ScreenId screen);

// The buttons every screen's lock switches, in order.
std::span<const std::string_view> CommonCommandButtons();

}  // namespace virdal
