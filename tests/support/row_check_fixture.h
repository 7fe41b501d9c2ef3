#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "items/row_checks.h"
#include "support/box_colors.h"
#include "support/check_screen_fixture.h"

namespace virdal::test_support {

using CheckedValues = std::vector<std::pair<int, std::string>>;
// The value box of each item key a test checks.
using KeyBoxes = std::map<std::string, int>;

inline BoxColors Judged(bool valid) { return valid ? kNormal : kInverted; }

// The screen on a model whose rows are the given keys, each marked for checking in its value box,
// with the given option sections and group-1 values; every box filled and not yet judged.
struct RowCheckFixture : CheckScreenFixture {
  KeyBoxes boxes;

  RowCheckFixture(ScreenId id, KeyBoxes keys) : CheckScreenFixture(id), boxes(std::move(keys)) {}

  ConfigScreen& Prepare(const std::vector<std::string>& sections, const CheckedValues& values,
                        const std::string& def_file = "") {
    const int flag = ColumnIndex(DefinitionProfileOf(id).layout, DefinitionColumn::kDownloadCondition);
    std::vector<std::string> rows = {DefinitionRow("00", "99", {})};
    for (const auto& [key, box] : boxes)
      rows.push_back(DefinitionRow("01", key, {{9, std::to_string(box)}, {flag, "Y"}}));
    WriteDefinition(rows, "", sections);
    ConfigScreen& screen = ShowFilled();
    if (!def_file.empty()) screen.DefFileName = def_file;
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    for (const auto& [key, box] : boxes) PaintUnjudged(screen, box);
    return screen;
  }

  // The screen's rule over every row, as CHECK runs it; true when all passed.
  static bool CheckEveryRow(ConfigScreen& screen) {
    bool valid = true;
    for (int row = 0; row < screen.Definition.Profile.data_rows; ++row) valid = ValidateItemRow(screen, row) && valid;
    return valid;
  }

  BoxColors ColorsOfKey(const ConfigScreen& screen, const std::string& key) const {
    return ColorsOf(screen, boxes.at(key));
  }
};

}  // namespace virdal::test_support
