/*
 * Checks the rules that judge item values before use, and the lookups they rest on. A rule finds
 * the item's definition row, takes the value box from it, and answers whether the value is valid
 * while painting that box normal or inverted. Items that are locked or have no box cannot be
 * corrected by the user, and the lock lookup reports both as locked. The tests share one small
 * definition: a tag in box 1, a scale in box 5 and an item without a box.
 */
#include "items/item_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_colors.h"
#include "support/box_colors.h"
#include "support/item_fixture.h"

namespace virdal {
namespace item_validation_test {

using Colors = test_support::BoxColors;
using test_support::ColorsOf;
using test_support::DefinitionFile;
using test_support::InputTypeSection;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::kInverted;
using test_support::kNormal;

const ItemLine kTagLine = {.item = "02", .number_label = "1", .text_box = "1"};
const ItemLine kScaleLine = {.item = "14", .text_box = "5"};
// This row has a number label but no value box, for the lookups that must cope with an item that
// cannot be edited.
const ItemLine kNoBoxLine = {.item = "21", .number_label = "10"};

ConfigScreen& StartWithTagAndScale(ItemFixture& f) {
  return f.StartOnModel("QHY.def", DefinitionFile({kTagLine, kScaleLine, kNoBoxLine},
                                                  InputTypeSection({"01,TC K", "02,", "03,DC mV"})));
}

// At most ten characters besides blanks at the ends, each one a printable single byte of the
// device's code page.
TEST(TagRuleTest, ATagHoldsTenPrintableSingleByteCharacters) {
  // Length counts in bytes of the code page: the ten half-width kana take 30 bytes in UTF-8 but
  // ten there, so they pass. "全" takes two bytes and fails however short the tag is. The tab and
  // 0x7F are single bytes but not printable.
  const struct {
    std::string tag;
    bool valid;
  } kCases[] = {
      {"ABCDEFGHIJ", true},     {"ABCDEFGHIJK", false}, {"  ABCDEFGHIJ  ", true}, {"ｱｲｳｴｵｶｷｸｹｺ", true},
      {"TAG-01 #?", true},      {"AB全", false},        {"A\tB", false},          {"A\x7f", false},
      {"A\xF0\x9F\x98\x80", false},  // a character the code page cannot hold
      {"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.tag + "]");
    ItemFixture f;
    ConfigScreen& screen = StartWithTagAndScale(f);
    screen.Image.SetValue(1, 2, c.tag);
    // The box starts in a colour that is neither of the expected ones, so the rule has to paint it
    // for a valid tag as well.
    screen.Get<TextBox>("Text", 1).SetBackColor(ItemColors::kReadingBack);
    EXPECT_EQ(ValidateTagItem(screen), c.valid);
    EXPECT_EQ(ColorsOf(screen, 1), c.valid ? kNormal : kInverted);
  }
}

// The tag has 18 characters and would fail if it were judged.
TEST(TagRuleTest, ALockedOrAbsentTagPassesUnpainted) {
  ItemFixture f;
  ConfigScreen& screen = StartWithTagAndScale(f);
  screen.Image.SetValue(1, 2, "FAR TOO LONG A TAG");
  auto& box = screen.Get<TextBox>("Text", 1);
  box.SetLocked(true);
  box.SetBackColor(ItemColors::kReadOnlyBack);
  EXPECT_TRUE(ValidateTagItem(screen));
  EXPECT_EQ(box.BackColor(), ItemColors::kReadOnlyBack);

  // Renaming the first row's item from "02" to "03" leaves no tag row. The box is unlocked as
  // well, so the pass cannot come from the lock.
  screen.Definition.Data.SetCell(0, 1, "03");
  box.SetLocked(false);
  EXPECT_TRUE(ValidateTagItem(screen)) << "no tag row";
}

TEST(RangeRuleTest, BothBoundsBelongToTheRange) {
  const struct {
    double value;
    bool valid;
  } kCases[] = {{-200, true}, {1372, true}, {0, true}, {-200.01, false}, {1372.01, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    ItemFixture f;
    ConfigScreen& screen = StartWithTagAndScale(f);
    // The upper bound comes before the lower one. The longer form takes the group ahead of the
    // item; the short one reaches the same item of group 1.
    EXPECT_EQ(CheckItemRange(screen, 1372, -200, 14, c.value), c.valid);
    EXPECT_EQ(ColorsOf(screen, 5), c.valid ? kNormal : kInverted);
    EXPECT_EQ(CheckItemRange(screen, 1372, -200, 1, 14, c.value), c.valid) << "with the group";
  }
}

// A failed rule does not stop the ones after it, so the user sees every bad box at once. The rules
// run in the order given: 11 is over 10 and inverts box 5, then 5 passes and paints it normal
// again, yet the result stays false.
TEST(RangeRuleTest, ARuleSetRunsEveryRuleAndPaintsEveryInvalidItem) {
  ItemFixture f;
  ConfigScreen& screen = StartWithTagAndScale(f);
  screen.Image.SetValue(1, 2, "全角");
  const bool valid = RunEveryRule([&] { return ValidateTagItem(screen); },
                                  [&] { return CheckItemRange(screen, 10, 0, 14, 11); },
                                  [&] { return CheckItemRange(screen, 10, 0, 14, 5); });
  EXPECT_FALSE(valid);
  EXPECT_EQ(ColorsOf(screen, 1), kInverted);
  EXPECT_EQ(ColorsOf(screen, 5), kNormal) << "judged again by the last rule";
  EXPECT_TRUE(RunEveryRule([] { return true; }, [] { return true; }));
}

TEST(ItemLookupTest, TheLockAndBoxOfAnItem) {
  ItemFixture f;
  ConfigScreen& screen = StartWithTagAndScale(f);
  EXPECT_FALSE(IsItemLocked(screen, "01", "14"));
  screen.Get<TextBox>("Text", 5).SetLocked(true);
  EXPECT_TRUE(IsItemLocked(screen, "01", "14"));
  // An item that cannot be found counts as locked, so callers need no separate check for a missing
  // row or box.
  EXPECT_TRUE(IsItemLocked(screen, "01", "15")) << "no row";
  EXPECT_TRUE(IsItemLocked(screen, "01", "21")) << "no value box";
  EXPECT_TRUE(IsItemLocked(screen, "1", "14")) << "exact texts";

  EXPECT_EQ(ItemTextIndexByNumber(screen, 1, 14), 5);
  EXPECT_EQ(ItemTextIndexByNumber(screen, 1, 2), 1);
  // -1 stands for an item without a value box, and setting colours for such an item must leave the
  // other boxes alone.
  EXPECT_EQ(ItemTextIndexByNumber(screen, 1, 21), -1);

  SetItemColors(screen, 1, 21, ItemColors::kInvalidBack, ItemColors::kInvalidFore);
  SetItemColors(screen, 1, 14, ItemColors::kReadingBack, ItemColors::kNormalFore);
  EXPECT_EQ(ColorsOf(screen, 5), (Colors{ItemColors::kReadingBack, ItemColors::kNormalFore}));
  MarkTextInvalid(screen, 5, 1);
  EXPECT_EQ(ColorsOf(screen, 5), kInverted);
  // Zero paints the normal colours, not the reading colour the box had before it was marked.
  MarkTextInvalid(screen, 5, 0);
  EXPECT_EQ(ColorsOf(screen, 5), kNormal);

  EXPECT_EQ(FindInputTypeRow(screen, "DC mV"), 2);
  // The second row's text is empty, but an empty search text still finds nothing. Letter case
  // counts as well.
  EXPECT_EQ(FindInputTypeRow(screen, ""), -1);
  EXPECT_EQ(FindInputTypeRow(screen, "dc mV"), -1);
}

}  // namespace item_validation_test
}  // namespace virdal
