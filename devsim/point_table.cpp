/*
 * Answers the data commands of a linearizer item from a table of points, told apart by their first
 * letter. The item's dialogue and the caller of AddPointTable share one table, so a seeded point
 * is answered and a written one can be read back. Malformed commands return nothing and fall
 * through to the item's ordinary handling.
 */
#include "devsim/point_table.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace devsim {

namespace {

constexpr const char* kItemName = "Linearize Table";

// The whole text must be a number that fits an int: "12" gives 12, while "", "12x" and an
// overflowing number give nothing.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string> Fields(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

std::string SizeAnswer(const PointTable& table) { return "DTable size " + std::to_string(table.size); }

// "T5" reads point 5, "T5 0.1500 0.2000" writes it.
std::optional<std::string> AnswerPoint(PointTable& table, const std::string& rest) {
  // One field is a read and three are a write; a lone x without its y is refused before the table
  // is touched.
  const std::vector<std::string> fields = Fields(rest);
  if (fields.size() != 1 && fields.size() != 3) return std::nullopt;
  const std::optional<int> k = Number(fields[0]);
  if (!k || *k < 0) return std::nullopt;
  // Looking up a point not yet written creates it with its defaults, so "T5" on a new table
  // answers "DT5 0.0000 0.0000".
  PointTable::Point& point = table.points[*k];
  if (fields.size() == 3) point = {fields[1], fields[2]};
  return "DT" + std::to_string(*k) + " " + point.x + " " + point.y;
}

std::optional<std::string> AnswerSize(PointTable& table, const std::string& rest) {
  if (rest.empty()) return SizeAnswer(table);
  const std::optional<int> size = Number(rest);
  if (!size || *size < 0) return std::nullopt;
  table.size = *size;
  // Setting a size starts afresh: after "P10" the points of the former table are gone, even those
  // with an index below 10.
  table.points.clear();
  return SizeAnswer(table);
}

}  // namespace

std::shared_ptr<PointTable> AddPointTable(Personality& device) {
  auto table = std::make_shared<PointTable>();
  if (!device.store().Has("01", "62")) device.store().Define("01", "62", {kItemName, ""});
  StoredItem& item = *device.store().Find("01", "62");
  item.name = kItemName;
  item.dialogue = [table](const std::string& data) -> std::optional<std::string> {
    if (data.empty()) return std::nullopt;
    const std::string rest = data.substr(1);
    switch (data.front()) {
      case 'P': return AnswerSize(*table, rest);
      case 'T': return AnswerPoint(*table, rest);
      case 'F': return rest.empty() ? std::optional<std::string>("DF") : std::nullopt;
    }
    return std::nullopt;
  };
  return table;
}

}  // namespace devsim
