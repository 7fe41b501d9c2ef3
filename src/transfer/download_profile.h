#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// What differs between the screens in DOWNLOAD, as data: the device checks before the items, how
// the send list is written and its echoes judged, and the steps after the items.

// A check after the communication test, before or after CHECK; false stops the DOWNLOAD (its
// message shown).
enum class DownloadCheck {
  // The device's input type (item 10) against the chosen one.
  kInputTypeMatch,
  // The device's model code against the chosen model.
  kModelCode,
  // With the linearization on: the table size filled in and the linearizer table valid.
  kLinearizerTableWhenOn,
  // Where the device uses the table of the table tab (UserTableInputChosen), the table, which the
  // step after the items writes, passes its blank-field test and its check: refused before the
  // first write, not after the items.
  kUserTableOfInputTypeReady,
};

// A step after the items; false stops the DOWNLOAD without the completion message.
enum class DownloadStep {
  // The linearizer written.
  kDownloadLinearizer,
  // With an input type whose linearizer mode is not "N": the 100-point question, and on Yes the
  // linearizer written.
  kAskLinearizer100,
  // A pause of 500 ms for the device to settle.
  kSettle,
  // Where the device uses the table of the table tab (UserTableInputChosen), that table written.
  kUserTableOfInputType,
  // Unless the linearization is off: the linearizer table's WRITE IN.
  kWriteInTableUnlessOff,
};

// The loop that writes the send list.
enum class SendLoop {
  // Every slot in order: the item read, written, and its echo compared with the stored value.
  kEchoCompared,
  // The same with the universal screen's transmit decision per item and its item messages.
  kUniversal,
  // The frequency, compact and micro screens: each slot written by the screen's writer and verified
  // by read-back rules per row (ReadBackMembers).
  kReadBack,
};

// How a model's echo of an item is cut or completed before it is compared.
enum class EchoForm {
  // Without its last `drop` characters (a unit the device reports with the number).
  kDropLast,
  // The count direction the device echoes as its code ("0" up, else down), as the screen keeps it.
  kCountDirection,
};

struct EchoRule {
  std::string_view model;
  std::string_view key;
  EchoForm form;
  std::size_t drop = 0;
};

// A slot whose echo is judged within a share of the input span, when the setpoint-unit item holds
// the text that puts the alarm into engineering units.
struct SpanToleranceSlot {
  int slot;
  int setpoint_unit_item;
  std::string_view engineering_unit;
};

struct DownloadProfile {
  ScreenId screen;
  std::span<const DownloadCheck> checks_before = {};
  // CHECK runs before the screen is locked; its failure ends the write without locking anything.
  bool check_before_lock = false;
  std::span<const DownloadCheck> checks_after_check = {};
  // The compact first generation's device checks before CHECK and its EEPROM stage after it.
  bool eeprom_stage = false;
  SendLoop send_loop = SendLoop::kEchoCompared;
  // Model QLB's input types take the spelling of the device's ROM before the list is built.
  bool names_rom_input_types = false;
  // Models whose values ending in a point go without it (as their number), the tag excepted.
  std::span<const std::string_view> trailing_point_models = {};
  std::span<const EchoRule> echo_rules = {};
  // Items judged by a fresh read after their write instead of the write's echo.
  std::span<const std::string_view> fresh_read_keys = {};
  std::span<const SpanToleranceSlot> span_tolerance_slots = {};
  // With the linearization on, the linearizer table is written after the items, before monitor
  // mode; a table not written fails the item download.
  bool writes_linearizer_table = false;
  std::span<const DownloadStep> steps_after = {};
  // After a successful run the linearizer tab is enabled exactly when the linearization is not off.
  bool linearizer_tab_follows_option = false;
};

const DownloadProfile& DownloadProfileOf(ScreenId screen);

}  // namespace virdal
