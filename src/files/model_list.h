#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/text/text_reader.h"
#include "files/text_table.h"

namespace virdal {

class Application;

inline constexpr int kModelRows = 69;

// A screen's copy of the model list: rows 0 to 68 of display name, definition file name and family
// tag, "" where the file gives nothing. Row 0 is the file's first row, which stands for no model.
struct ModelTable {
  TextTable Rows{kModelRows, 3};

  // "" for a row outside the list, such as -1 for no selection.
  const std::string& DisplayName(int row) const { return Rows.Cell(row, 0); }
  const std::string& DefFileName(int row) const { return Rows.Cell(row, 1); }
  const std::string& FamilyTag(int row) const { return Rows.Cell(row, 2); }
};

// Clears the table and fills it from the rows between "$Type" and "$End" (or the file's end, or
// the 69th row). False when the file cannot be opened; the table then stays cleared.
bool ReadModelList(TextReaderState& reader, const std::filesystem::path& path, ModelTable& table);

// Reads the model list beside the program, CP932 or UTF-8. A list that cannot be read (missing, a
// folder, not to be read by the user) or is damaged (empty, not text, without any model row) is
// reported once with a message naming the file and the reason, and leaves the table empty.
void LoadModelList(Application& app, ModelTable& table);

// The first row whose definition file name equals the name exactly; 0 when none does.
int FindModelRowByDef(const ModelTable& table, std::string_view def_file_name);

}  // namespace virdal
