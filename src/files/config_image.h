#pragma once

#include <string>

#include "files/text_table.h"

namespace virdal {

// The value image of a screen: one text per device address (group, item), "" when unset. Values
// are kept exactly as written: the image never converts, pads or trims. Groups 0 to 3 on most
// screens, 0 and 1 where the screen's profile says so; items 0 to 99. An address outside the image
// reads as "" and takes no write.
class ConfigImage {
 public:
  static constexpr int kItems = 100;

  explicit ConfigImage(int groups) : values_(kItems, groups) {}

  int groups() const { return values_.fields(); }
  bool Holds(int group, int item) const { return values_.Holds(item, group); }
  const std::string& Value(int group, int item) const { return values_.Cell(item, group); }
  void SetValue(int group, int item, std::string value) { values_.SetCell(item, group, std::move(value)); }
  // Every value back to "".
  void Clear() { values_.Clear(); }

 private:
  // A row per item and a field per group, so that the values lie group-fastest.
  TextTable values_;
};

// The author and the memo of a screen's configuration, saved and opened with its value image. The
// memo may hold line breaks as CR LF.
struct AuthorMemoTexts {
  std::string Author;
  std::string Memo;

  void Clear() { Author.clear(), Memo.clear(); }
  bool operator==(const AuthorMemoTexts&) const = default;
};

}  // namespace virdal
