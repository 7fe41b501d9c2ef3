#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "files/config_image.h"
#include "files/definition_data.h"
#include "files/definition_lookups.h"
#include "files/model_list.h"
#include "files/table_controls.h"

namespace virdal {

// The table that the table tab of the universal compact and the micro screen holds. One choice, so
// that at most one of the three tables is ever the active one.
enum class ActiveTableKind { kNone, kLinearizer, kUserTc, kUserRtd };

// A screen as its configuration files see it: what a save writes from and an open reads into, and
// the steps of the screen that the file routines run. The screen builds one for each use.
struct ConfigFileContext {
  ConfigImage& Image;
  AuthorMemoTexts& AuthorMemo;
  // The current model's definition name; written into every file, set by a read.
  std::string& DefFileName;
  bool& DataModified;
  const ModelTable& Models;
  // The screen's profile (image groups, its one fixed definition) and option tables.
  const DefinitionData& Definition;
  // Unit names compared with unit label captions when a save recomposes type items.
  std::span<const std::string> UnitNames;
  TableControls& Controls;
  ActiveTableKind& ActiveTable;
  // The table size that a "$TableSize" section carries.
  std::string& TableSizeText;

  // The model-list click, which the reader of the screen with one fixed definition runs.
  std::function<void()> ModelListClick;
  // The save dialog: true when a file was chosen; ConfigFilePath and ConfigFileTitle then name it.
  std::function<bool()> ShowSaveConfigDialog;
  // Shows the folder and name of the saved file in the screen's path fields.
  std::function<void()> ShowFilePathInFields;
  // The row of the screen's linearizer grid that shows a value-image item, so that a save names a
  // table cell as the user finds it; nothing for an item the table does not keep.
  std::function<std::optional<int>(ItemAddress)> TableRowOfItem;
};

}  // namespace virdal
