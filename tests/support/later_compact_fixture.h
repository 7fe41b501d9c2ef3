#pragma once

#include <string>
#include <utility>
#include <vector>

#include "items/item_screen.h"
#include "support/definition_lines.h"
#include "support/family_fixture.h"

namespace virdal::test_support {

using Group1Values = std::vector<std::pair<int, std::string>>;

// A later compact generation's family model on its screen, with the definition rows (in the
// screen's layout) and sections the test gives.
struct LaterCompactFixture : FamilyFixture {
  using FamilyFixture::FamilyFixture;

  ConfigScreen& ShowModel(const std::vector<ItemLine>& rows, const std::vector<std::string>& sections = {}) {
    std::vector<std::string> lines;
    for (const ItemLine& row : rows) lines.push_back(row.Line(DefinitionProfileOf(id).layout));
    WriteDefinition(lines, "", sections);
    return Show();
  }

  // The values of group 1, then the build, as after a transfer or OPEN.
  static void BuildWith(ConfigScreen& screen, const Group1Values& values) {
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    BuildItemControls(screen);
  }
};

}  // namespace virdal::test_support
