#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "items/item_validation.h"
#include "support/box_colors.h"
#include "support/item_fixture.h"

namespace virdal::test_support {

// The program on a first-series model prepared for its check rules: the item screen built with the
// test's values, every value box marked unjudged.
struct CheckFixture : ItemFixture {
  using Values = std::vector<std::pair<int, std::string>>;

  // A model whose definition the test writes.
  ConfigScreen& Prepare(const std::string& def_file, const std::vector<ItemLine>& lines,
                        const std::vector<std::string>& sections, const Values& values,
                        ScreenId screen = ScreenId::QyConfig) {
    return Prepared(StartOnModel(def_file, DefinitionFile(lines, sections), screen), values);
  }

  // A model with the definition file installed beside the program.
  ConfigScreen& PrepareInstalled(const std::string& def_file, const Values& values) {
    return Prepared(StartOnInstalledModel(def_file), values);
  }

  static ConfigScreen& Prepared(ConfigScreen& screen, const Values& values) {
    BuildWith(screen, values);
    // The rules judge the value image: it holds the values as the test gives them, whatever the
    // edit rules made of them in the build.
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    for (int box : screen.Indices("Text")) PaintUnjudged(screen, box);
    return screen;
  }
};

inline std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

// In a definition the test writes: the line of item n of group 1 with its value box n, sent in the
// given slot.
inline ItemLine ValueBoxLine(int item, const std::string& send_slot = "") {
  return {.item = TwoDigits(item), .text_box = std::to_string(item), .send_slot = send_slot};
}

inline std::vector<ItemLine> ValueBoxLines(std::initializer_list<int> items) {
  std::vector<ItemLine> lines;
  for (int item : items) lines.push_back(ValueBoxLine(item));
  return lines;
}

// The value box of a group-1 item.
inline TextBox& ItemBox(const ConfigScreen& screen, int item) {
  return screen.Get<TextBox>("Text", ItemTextIndexByNumber(screen, 1, item));
}

// The colours of the value boxes of group-1 items, by item.
inline void ExpectColors(const ConfigScreen& screen, const std::map<int, BoxColors>& expected) {
  for (const auto& [item, colors] : expected)
    EXPECT_EQ(ColorsOf(screen, ItemBox(screen, item).Index()), colors) << "item " << item;
}

}  // namespace virdal::test_support
