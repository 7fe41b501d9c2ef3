#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"
#include "common/text/text_reader.h"
#include "files/config_file_context.h"
#include "files/config_file_format.h"

namespace virdal {

class MessageBoxHost;

// The data section of configuration files with the table sections of three screens:
// - the universal compact and the micro screen follow the "$Data" records with a "$Table" section:
//   records "5", index, text of the table tab's fields (base, step, size and, on the universal
//   screen, range) and records "6", index, text of the non-empty points of the active table;
// - the second compact screen writes its linearizer points as "$Data" records of groups 2 and 3,
//   from its grid, and the table size in a "$TableSize" section of one record "5", "0", size.
// The micro and the second compact screen also recompose a few type and pair items of the value
// image from their item controls before they write. Every other screen writes the plain section.

// How the reader of "$Table" tells the active table from the values just read.
enum class ActiveTableRule {
  kByInputType,  // item 01-10 "User's TC" or "User's RTD", else item 01-25 "ON"
  kByModel,      // the user-table models by their input type, every other model by item 01-25 "1"
};

// The table tab of the universal compact and the micro screen as its "$Table" section carries it:
// its fields by record index, the points of its user sensor tables, the reader's rule. The tab's
// own routines lay their grids out by the same numbers.
struct TableTabLayout {
  std::span<const std::string_view> fields;
  int sensor_points;
  ActiveTableRule rule;
};

// The screen's table tab; nullptr on a screen without one.
const TableTabLayout* TableTabLayoutOf(ScreenId screen);

// The key of the screen's table section, "" on a screen without one.
std::string_view TableSectionKey(ScreenId screen);

// "$Data" and its records, then the screen's table section.
// A text the file cannot carry is written as it is and noted in the writer, which names its place.
void WriteCfgDataSection(CfgWriter& out, const ConfigFileContext& screen);

// Reads the screen's table section; called right after its key line was read from the open
// configuration file. "$Table" first chooses the active table from the value image (which the
// "$Data" section has filled), then puts each record into its field or grid cell; fields and cells
// that the section does not name keep their texts. "$TableSize" reads one record into
// TableSizeText.
void ReadCfgTableSection(TextReaderState& reader, MessageBoxHost& host, const ConfigFileContext& screen);

}  // namespace virdal
