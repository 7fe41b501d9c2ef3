/*
 * Keeps user tables as text and answers the data commands that read or write them. AnswerUserTable
 * splits off the first letter, tries it as a point column, then as a field, the size or a
 * handshake. The table's kind and series decide which letters exist, which unit a point carries
 * and how its size is counted; a letter the table lacks gets no answer. AddUserTables puts the
 * tables in the device's store, where UserTableOf finds them again.
 */
#include "devsim/user_tables.h"

#include <cctype>
#include <charconv>
#include <memory>

namespace devsim {

namespace {

constexpr const char* kTableGroup = "01";

struct TableItem {
  const char* item;
  const char* name;
  TableKind kind;
};
constexpr TableItem kTableItems[] = {
    {"60", "TC Table", TableKind::kThermocouple},
    {"61", "RTD Table", TableKind::kRtd},
    {"62", "Linearize Table", TableKind::kLinearizer},
};

bool Compact(const UserTable& table) { return table.series == TableSeries::kCompact; }
bool Linearizer(const UserTable& table) { return table.kind == TableKind::kLinearizer; }

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: empty text, trailing characters or a value too big for int
  // give nullopt. A leading minus is accepted.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The unit after a point in a reply.
std::string UnitOf(const UserTable& table) {
  if (Linearizer(table)) return "%";
  if (!Compact(table)) return "";
  return table.kind == TableKind::kThermocouple ? "mV" : "OHM";
}

// The column a point letter names in this table; nullptr for a letter the table does not have.
std::map<int, std::string>* ColumnOf(UserTable& table, char letter) {
  if (Linearizer(table)) return letter == 'X' ? &table.x : letter == 'Y' ? &table.y : nullptr;
  return letter == 'T' ? &table.points : nullptr;
}

// "T5" reads point 5, "T5D12.5000" writes it.
std::optional<std::string> AnswerPoint(UserTable& table, std::map<int, std::string>& column, std::string_view rest) {
  // For "T5D12.5000" the index is 5 and the rest "D12.5000", so "12.5000" is stored unchecked as
  // text; a compact thermocouple table replies "D12.5000mV". A letter without an index gets no
  // answer.
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  const std::optional<int> k = Number(rest.substr(0, digits));
  if (!k) return std::nullopt;
  const std::string_view write = rest.substr(digits);
  if (!write.empty()) {
    if (write.front() != 'D') return std::nullopt;
    column[*k] = std::string(write.substr(1));
  }
  // Looking the point up after a write lets reads and writes share one reply. Using find keeps a
  // read from creating the point; an unset one answers with "D" and the unit alone.
  const auto point = column.find(*k);
  return "D" + (point == column.end() ? std::string() : point->second) + UnitOf(table);
}

// A field read ("P") or write ("P1").
std::optional<std::string> AnswerField(std::string& field, std::string_view rest) {
  // Empty text means a read, so a write cannot blank a field.
  if (!rest.empty()) field = std::string(rest);
  return "D" + field;
}

std::optional<std::string> AnswerSize(UserTable& table, std::string_view rest) {
  // UserTable::size holds the count, while the compact series speaks of the last index: 300 points
  // read as "D299", and "Z299" stores 300.
  const int offset = Compact(table) ? 1 : 0;
  if (rest.empty()) return "D" + std::to_string(table.size - offset);
  const std::optional<int> size = Number(rest);
  if (!size) return std::nullopt;
  table.size = *size + offset;
  return "D" + std::string(rest);
}

}  // namespace

std::optional<std::string> AnswerUserTable(UserTable& table, const std::string& data) {
  if (data.empty()) return std::nullopt;
  const char letter = data.front();
  const std::string_view rest = std::string_view(data).substr(1);
  // Columns go first; X, Y or T on a table without that column falls through the switch to no
  // answer.
  if (auto* column = ColumnOf(table, letter)) return AnswerPoint(table, *column, rest);
  switch (letter) {
    case 'P':
      return Linearizer(table) ? std::nullopt : AnswerField(table.step, rest);
    case 'S':
      return Linearizer(table) ? std::nullopt : AnswerField(table.base, rest);
    case 'Z':
      return AnswerSize(table, rest);
    case 'G':
      if (!Compact(table) || table.kind != TableKind::kRtd) return std::nullopt;
      return AnswerField(table.range, rest);
    case 'R':
    case 'C':
    case 'W':
      // Only the bare letter is a handshake, and it changes nothing in the table.
      if (Compact(table) || !rest.empty()) return std::nullopt;
      return "DOK";
  }
  return std::nullopt;
}

void AddUserTables(Personality& device, TableSeries series) {
  for (const TableItem& table : kTableItems) {
    StoredItem item{table.name, ""};
    // Each item gets a table of its own, held by shared pointer.
    item.table = std::make_shared<UserTable>(UserTable{.kind = table.kind, .series = series});
    device.store().Define(kTableGroup, table.item, std::move(item));
  }
}

UserTable* UserTableOf(Personality& device, const std::string& item) {
  StoredItem* stored = device.store().Find(kTableGroup, item);
  // The pointer is borrowed: the item's table keeps ownership.
  return stored ? stored->table.get() : nullptr;
}

}  // namespace devsim
