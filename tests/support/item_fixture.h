#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "items/item_screen.h"
#include "support/definition_lines.h"
#include "support/open_fixture.h"

namespace virdal::test_support {

// The program on a first-series model whose definition file the test writes, of the start screen's
// family unless the test names another screen.
struct ItemFixture : OpenFixture {
  // Starts the program and chooses the model (listed for the test when the fixture lacks it).
  ConfigScreen& StartOnModel(const std::string& def_file, const std::vector<std::string>& definition,
                             ScreenId screen = ScreenId::QyConfig) {
    if (RowOfModel(def_file) < 0) AddFirstSeriesModel(def_file, screen);
    WriteDefinition(def_file, definition);
    return StartOn(def_file);
  }

  // Starts the program and chooses the model with the definition file installed beside the program.
  ConfigScreen& StartOnInstalledModel(const std::string& def_file, ScreenId screen = ScreenId::QyConfig) {
    if (RowOfModel(def_file) < 0) AddFirstSeriesModel(def_file, screen);
    const std::filesystem::path folder_of_models(DefinitionProfileOf(screen).folder);
    std::filesystem::copy_file(std::filesystem::path(VIRDAL_BUILD_DIR) / folder_of_models / def_file,
                               folder.path() / folder_of_models / def_file,
                               std::filesystem::copy_options::overwrite_existing);
    return StartOn(def_file);
  }

  // Stores the values and builds the item screen again, as after a transfer.
  static void BuildWith(ConfigScreen& screen, const std::vector<std::pair<int, std::string>>& group1_values) {
    for (const auto& [item, value] : group1_values) screen.Image.SetValue(1, item, value);
    BuildItemControls(screen);
  }
};

// The entries of a list box, in order.
inline std::vector<std::string> ListEntries(const ComboBox& box) {
  std::vector<std::string> entries;
  for (int row = 0; row < box.ListCount(); ++row) entries.push_back(box.List(row));
  return entries;
}

// The user's actions on the item lines, each on the tab page that holds the control.
inline void UserChooseText(ComboBox& box, const std::string& text) {
  OpenFixture::Show(box);
  for (int row = 0; row < box.ListCount(); ++row)
    if (box.List(row) == text) {
      ASSERT_TRUE(box.UserChoose(row));
      return;
    }
  FAIL() << box.Name() << "(" << box.Index() << ") offers no \"" << text << '"';
}
inline void UserChooseEntry(ConfigScreen& screen, int combo, const std::string& text) {
  UserChooseText(screen.Get<ComboBox>("Combo", combo), text);
}
inline void UserTypeInto(ConfigScreen& screen, int text_box, const std::string& text) {
  auto& box = screen.Get<TextBox>("Text", text_box);
  OpenFixture::Show(box);
  ASSERT_TRUE(box.UserType(text));
}
inline void UserClickOption(ConfigScreen& screen, const std::string& group, int index) {
  auto& option = screen.Get<OptionButton>(group, index);
  OpenFixture::Show(option);
  ASSERT_TRUE(option.UserClick());
}

// The "$I10" section: the input types, one line each (code, name, limits, span, offer flag, -,
// range key, unit); the rest of its 17 rows stay empty.
inline std::vector<std::string> InputTypeSection(const std::vector<std::string>& types) {
  std::vector<std::string> lines = {"$I10"};
  lines.insert(lines.end(), types.begin(), types.end());
  return lines;
}

// The "$I11" title line and its five body lines.
inline std::vector<std::string> RangeSection(const std::string& titles, const std::vector<std::string>& body) {
  std::vector<std::string> lines = {"$I11", "$I11Title", titles, "$I11Body"};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

inline std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

}  // namespace virdal::test_support
