#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// Column layouts of the definition table: B has the unit-combo index in column 14, so that the
// columns from the unit on lie one further right than in A.
enum class DefinitionLayout { A, B };

// The definition table's columns by meaning, numbered as in layout B.
enum class DefinitionColumn {
  kGroup = 0,  // "00" to "03"
  kItem,       // item number, with an optional "_qualifier"
  kItemLabelIndex,
  kItemLabelCaption,
  kUpload,  // "Y": read by UPLOAD
  kShown,   // "Y": shown on the item screen
  kTitleIndex,
  kTitle,
  kTitleSecondLanguage,
  kTextIndex,
  kComboIndex,
  kOptionKey,  // option section filling the combo or option group
  kFrameIndex,
  kUnitLabelIndex,
  kUnitComboIndex,  // layout B only
  kUnit,
  kUnitOptionKey,
  kValueForm,
  kLastOptionButton,
  kDefault,
  kDisplayOnly,
  kDownloadCondition,
  kValueKind,
  kReplyPrefix,
  kSendSlot,
  kDeviceItemName,
};

inline constexpr int kDefinitionFields = 26;

// The field number of a column in a layout; -1 (no such field) for the unit combo in layout A.
constexpr int ColumnIndex(DefinitionLayout layout, DefinitionColumn column) {
  const int b = static_cast<int>(column);
  if (layout == DefinitionLayout::B) return b;
  if (column == DefinitionColumn::kUnitComboIndex) return -1;
  return column > DefinitionColumn::kUnitComboIndex ? b - 1 : b;
}

// One option section a screen accepts and the size of its table.
struct OptionSectionSize {
  std::string_view key;
  int rows;
  int fields;
  int first_row = 0;  // the program numbers one table's rows from 1
};

// What differs between the screens on the file side: where their definition files lie, which
// sections they accept with which table sizes, and the size of the tables built from them.
struct DefinitionProfile {
  ScreenId screen;
  // Folder of the definition files, relative to the application folder.
  std::string_view folder;
  // The one file a screen with a single model reads once at load, whatever model is named; "" when
  // the chosen model's file is read.
  std::string_view fixed_file;
  int data_rows;
  DefinitionLayout layout;
  // Every option section besides "$Data", "$SSTab" and the "$I11" title-and-body container.
  std::span<const OptionSectionSize> option_sections;
  // Tab flags the screen keeps; read from "$SSTab" only where the file may carry one.
  int tab_flag_count;
  bool tab_flags_from_file;
  // "$I11" is the container of "$I11Title" and "$I11Body" (otherwise an option section or refused).
  bool i11_title_and_body;
  // Groups of the value image (index = group + image_groups * item).
  int image_groups;
  // The device item-name column is handed to the prompt dialect after each model choice.
  bool publishes_item_names;
};

const DefinitionProfile& DefinitionProfileOf(ScreenId screen);

}  // namespace virdal
