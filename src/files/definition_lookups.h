#pragma once

#include <string_view>

#include "common/protocol/device_item_names.h"
#include "files/definition_data.h"
#include "files/text_table.h"

namespace virdal {

// Lookups over a screen's definition tables. Texts compare exactly: whole strings, case-sensitive,
// no trimming, no numeric conversion ("0" does not find "00"). Not found is -1 unless told
// otherwise; every table reads "" at such a row, so using it as a row is safe.

// The first row of an option table whose field holds the text; -1 for "" or when no row does.
// A table numbered from 1 gives rows from 1.
int FindOptionRow(const TextTable& option_table, std::string_view text, int field);

// The option a stored value names: the first row whose value text (field 1) is the value, else the
// first whose device code (field 0) is, as files saved with the code hold it; -1 when none does.
int FindOptionRowOfValueOrCode(const TextTable& option_table, std::string_view value);

// The first definition row of the group and item code (with its "_qualifier" where it has one);
// -1 when absent. An empty group and item find the first empty row.
int FindItemRow(const TextTable& definition_table, std::string_view group, std::string_view item);

// The same, but the table's row count when absent, for the callers that test "row < count".
int FindItemRowOrRowCount(const TextTable& definition_table, std::string_view group, std::string_view item);

// The control a definition row names in one of its index fields: the number the field begins with
// as a whole number (a text that begins with no number names element 0); -1 for an empty field,
// which means the row has no such control, and for a number no control can have.
int ControlIndexAt(const TextTable& definition_table, int row, int field);

// The value-image address a definition row names: its group and item fields as numbers (the item
// "24_mon" is 24, an empty field 0); -1 for a number no address can have, which reads as "".
struct ItemAddress {
  int group;
  int item;
};
ItemAddress ItemAddressOf(const TextTable& definition_table, int row);

// The value box of an item: the leading number of the text-box column (9) of the first row of the
// group and item code; -1 when no row has them or that column is empty. Row 0 counts like any other.
int FindItemTextIndex(const TextTable& definition_table, std::string_view group, std::string_view item);

// The same, but -1 also for an item in row 0: the lookup of the screens whose first definition row
// is never an item with a value box.
int GetItemTextIndex(const TextTable& definition_table, std::string_view group, std::string_view item);

// The first definition row whose field holds the text; -1 for "" or when no row does.
int FindDataRowByColumn(const TextTable& definition_table, std::string_view text, int field);

// Copies the device item-name column of every definition row into the names, row r to slot r, on
// the screens that publish them; slots past the table's rows keep the names published before.
void PublishItemNames(const DefinitionData& data, DeviceItemNames& names);

}  // namespace virdal
