/*
 * Runs CHECK's blank-field test on screens of several generations and compares what it reports
 * with what each screen is expected to tolerate. Most tests are tables of BlankCase: RunBlankCases
 * builds a screen from definition rows, lets the case blank something, runs the whole check, then
 * compares the result, the messages and the stored values. The last two tests call the blank test
 * and the row exclusion directly, because they look at a stored value and at single box indexes.
 */
#include "transfer/blank_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/check_screen_fixture.h"
#include "transfer/check_driver.h"

namespace virdal {
namespace blank_fields_test {

using test_support::BoxRow;
using test_support::CheckScreenFixture;
using test_support::DefinitionRow;
using test_support::EmptyBox;
using test_support::EmptyDisabledBox;
using test_support::EmptyHiddenBox;
using test_support::EmptyList;
using test_support::EmptyLockedBox;
using test_support::kBlankTextBoxBox;
using test_support::PassingRoutines;

// The parentheses matter: with braces this would be a string of two characters, not ten blanks.
const std::string kTenBlanks(10, ' ');

// One state of a screen's boxes before CHECK, and what CHECK shows and leaves in the value image.
struct BlankCase {
  // Goes into the failure trace, since the cases of a table share the same expectations in one
  // loop.
  const char* name;
  ScreenId screen;
  // Rows tie item numbers to box indexes, so BoxRow("10", 22) puts item 10 in box 22. The list may
  // be empty, as in the UnivConfig case.
  std::vector<std::string> rows;
  // Runs on the shown screen just before CHECK and makes the one change that the case is about.
  std::function<void(ConfigScreen&)> arrange;
  // Settles two expectations at once: true means that CHECK fails with the blank-box message,
  // false that it passes without a message.
  bool blank_reported;
  // Group-01 values after the check.
  std::vector<std::pair<int, std::string>> image = {};
};

// Each case gets its own fixture, so a box emptied, hidden or locked in one case cannot affect the
// next. The order inside matters: the definition is written before the screen is shown, and the
// case's change comes after the filling, which leaves its blank as the one under test.
void RunBlankCases(const std::vector<BlankCase>& cases) {
  for (const BlankCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckScreenFixture f(c.screen);
    f.WriteDefinition(c.rows);
    ConfigScreen& screen = f.ShowFilled();
    c.arrange(screen);

    // The tab state is read here, after the case's arrangement, so a case that switches the
    // linearizer tab has its change taken into account.
    const bool passed = CheckAllItems(screen, LinearizerTabEnabled(screen), PassingRoutines());
    EXPECT_EQ(passed, !c.blank_reported);
    // The whole list is compared, so a second message after the first blank would fail the case
    // too.
    EXPECT_EQ(f.Messages(), c.blank_reported ? std::vector<ShownBox>{kBlankTextBoxBox} : std::vector<ShownBox>{});
    // Only the items a case lists are compared; a case without an image makes no claim about
    // stored values.
    for (const auto& [item, value] : c.image) EXPECT_EQ(screen.Image.Value(1, item), value) << "item " << item;
  }
}

// The first series' and compact screens' value boxes: the tag, the monitor panel, hidden and locked
// boxes, the cold-junction boxes and the pulse screens' test of every item's box.
TEST(BlankFieldsTest, ValueBoxesOfTheFirstSeriesAndTheCompactScreens) {
  // Box 22 is the ordinary one here: emptied it is reported, but hidden or locked as well it
  // passes. Boxes 1 and 5, the tag and the monitor panel, pass even when empty.
  const std::vector<std::string> first_series = {BoxRow("02", 1), BoxRow("03_mon", 5), BoxRow("10", 22)};
  // Items 34 and 35 sit in boxes 12 and 13. Emptying box 12 passes, while box 5, which no row
  // names, is still reported.
  const std::vector<std::string> cold_junction = {BoxRow("02", 1), BoxRow("34", 12), BoxRow("35", 13)};
  RunBlankCases({
      {"an empty tag", ScreenId::QyConfig, first_series, [](ConfigScreen& s) { EmptyBox(s, 1); }, false,
       {{2, kTenBlanks}}},
      {"an empty monitor box", ScreenId::QyConfig, first_series, [](ConfigScreen& s) { EmptyBox(s, 5); }, false},
      {"an empty hidden box", ScreenId::QyConfig, first_series, [](ConfigScreen& s) { EmptyHiddenBox(s, 22); }, false},
      {"an empty locked box", ScreenId::QyConfig, first_series, [](ConfigScreen& s) { EmptyLockedBox(s, 22); }, false},
      {"an empty box", ScreenId::QyConfig, first_series, [](ConfigScreen& s) { EmptyBox(s, 22); }, true},
      {"an empty box past the last one tested", ScreenId::UnivConfig, {},
       [](ConfigScreen& s) { EmptyBox(s, 20); }, false},
      {"the frequency screen's monitor panel", ScreenId::QyConfig_V2, {BoxRow("06", 9)},
       [](ConfigScreen& s) { EmptyBox(s, 9); }, false},
      {"an empty cold-junction box", ScreenId::g2QyConfig, cold_junction, [](ConfigScreen& s) { EmptyBox(s, 12); },
       false},
      {"an empty box beside the cold-junction boxes", ScreenId::g2QyConfig, cold_junction,
       [](ConfigScreen& s) { EmptyBox(s, 5); }, true},
      // The first row is not looked at by this screen's lookup: item 35 has no box either.
      {"no cold-junction boxes: an empty tag still gets ten blanks", ScreenId::g2QyConfig,
       {BoxRow("35", 13), BoxRow("02", 1)}, [](ConfigScreen& s) { EmptyBox(s, 1); }, false, {{2, kTenBlanks}}},
      {"no cold-junction boxes: an empty box is still a blank", ScreenId::g2QyConfig,
       {BoxRow("35", 13), BoxRow("02", 1)}, [](ConfigScreen& s) { EmptyBox(s, 5); }, true},
      {"the line-resistance box of the universal compact screen", ScreenId::g2UnivConfig,
       {BoxRow("34", 14), BoxRow("35", 15), BoxRow("81", 16)}, [](ConfigScreen& s) { EmptyBox(s, 16); }, false},
      {"the pulse screen: the box of an item, whatever its index", ScreenId::g2QyConfig_V2, {BoxRow("30", 6)},
       [](ConfigScreen& s) { EmptyBox(s, 6); }, true},
      {"the pulse screen: a disabled box", ScreenId::g2QyConfig_V2, {BoxRow("30", 6)},
       [](ConfigScreen& s) { EmptyDisabledBox(s, 6); }, false},
      {"the pulse screen: its monitor panel", ScreenId::g2QyConfig_V2, {BoxRow("24_set", 22)},
       [](ConfigScreen& s) { EmptyBox(s, 22); }, false},
      {"the second pulse screen: an empty box", ScreenId::g2QyConfig_V3, {BoxRow("02", 1), BoxRow("12", 5)},
       [](ConfigScreen& s) { EmptyBox(s, 5); }, true},
      {"the second pulse screen: an empty tag", ScreenId::g2QyConfig_V3, {BoxRow("02", 1), BoxRow("12", 5)},
       [](ConfigScreen& s) { EmptyBox(s, 1); }, false, {{2, kTenBlanks}}},
  });
}

// The fourth and fifth compact generations: their lists first (the fifth counts enabled ones only),
// then the boxes of items 0 to 24 (item 9 in box 10).
TEST(BlankFieldsTest, ListsAndItemBoxesOfTheFourthAndFifthGenerations) {
  // Item 25 lies just past the tested items, so its box 13 may be empty. Box 10 has no row here
  // and is reported all the same.
  const std::vector<std::string> items = {BoxRow("12", 12), BoxRow("25", 13)};
  // The two generations share these rows, so the differing results come from the screen: a
  // disabled empty box 12 is reported on the fourth and passes on the fifth.
  RunBlankCases({
      {"an empty list, also hidden", ScreenId::g2QyConfig_V4, items,
       [](ConfigScreen& s) { EmptyList(s, 3).SetVisible(false); }, true},
      {"an empty disabled list of the fifth", ScreenId::g2QyConfig_V5, items,
       [](ConfigScreen& s) { EmptyList(s, 3).SetEnabled(false); }, false},
      {"an empty enabled list of the fifth", ScreenId::g2QyConfig_V5, items, [](ConfigScreen& s) { EmptyList(s, 3); },
       true},
      {"an empty item box", ScreenId::g2QyConfig_V4, items, [](ConfigScreen& s) { EmptyBox(s, 12); }, true},
      {"an empty locked item box", ScreenId::g2QyConfig_V4, items, [](ConfigScreen& s) { EmptyLockedBox(s, 12); },
       false},
      {"an empty disabled item box of the fourth", ScreenId::g2QyConfig_V4, items,
       [](ConfigScreen& s) { EmptyDisabledBox(s, 12); }, true},
      {"an empty disabled item box of the fifth", ScreenId::g2QyConfig_V5, items,
       [](ConfigScreen& s) { EmptyDisabledBox(s, 12); }, false},
      {"item 9's box 10", ScreenId::g2QyConfig_V4, items, [](ConfigScreen& s) { EmptyBox(s, 10); }, true},
      {"a box that no item up to 24 names", ScreenId::g2QyConfig_V4, items, [](ConfigScreen& s) { EmptyBox(s, 13); },
       false},
  });
}

// The third generation: its lists 0 to 7, its boxes 0 to 25 with the items the model does not use,
// and the first linearizer point while the linearizer tab is enabled.
TEST(BlankFieldsTest, ListsBoxesAndFirstLinearizerPointOfTheThirdGeneration) {
  // Item 16 is written out by column to carry the "N" that marks it as not used by the model. Its
  // empty box 16 therefore passes where item 15's box 15 is reported; box 17 has no row at all.
  const std::vector<std::string> items = {BoxRow("02", 1), BoxRow("15", 15),
                                          DefinitionRow("01", "16", {{9, "16"}, {20, "N"}})};
  // Builds the arrangement for either tab state. Both versions empty the same grid cell, so the
  // tab alone decides whether the blank is reported. The flag is captured by value because the
  // returned function outlives this call.
  const auto first_x_empty = [](bool tab_enabled) {
    return [tab_enabled](ConfigScreen& s) {
      s.Tabs().SetTabEnabled(4, tab_enabled);
      s.Get<Grid>("LnrFlexGrid").SetTextMatrix(1, 1, "");
    };
  };
  RunBlankCases({
      {"an empty list", ScreenId::QyConfig_V3, items, [](ConfigScreen& s) { EmptyList(s, 3); }, true},
      {"an empty hidden list", ScreenId::QyConfig_V3, items,
       [](ConfigScreen& s) { EmptyList(s, 3).SetVisible(false); }, false},
      {"an empty locked list", ScreenId::QyConfig_V3, items, [](ConfigScreen& s) { EmptyList(s, 3).SetLocked(true); },
       false},
      {"an empty box", ScreenId::QyConfig_V3, items, [](ConfigScreen& s) { EmptyBox(s, 15); }, true},
      {"an empty box of an item the model does not use", ScreenId::QyConfig_V3, items,
       [](ConfigScreen& s) { EmptyBox(s, 16); }, false},
      {"an empty box no item names", ScreenId::QyConfig_V3, items, [](ConfigScreen& s) { EmptyBox(s, 17); }, false},
      {"an empty tag", ScreenId::QyConfig_V3, items, [](ConfigScreen& s) { EmptyBox(s, 1); }, false,
       {{2, kTenBlanks}}},
      {"an empty first X, linearizer tab enabled", ScreenId::QyConfig_V3, items, first_x_empty(true), true},
      {"an empty first X, linearizer tab disabled", ScreenId::QyConfig_V3, items, first_x_empty(false), false},
  });
}

// The pulse screen's tag (item 90) gets ten blanks in front of its value.
TEST(BlankFieldsTest, ThePulseScreensEmptyTagPutsTenBlanksInFront) {
  // Calls the blank test alone, without the rest of CHECK, to show that the blanks are added to
  // the stored value and do not replace it. With nothing stored, both would give the same ten
  // blanks.
  CheckScreenFixture f(ScreenId::g2QyConfig_V2);
  f.WriteDefinition({BoxRow("90_tag", 1), BoxRow("1", 21)});
  ConfigScreen& screen = f.ShowFilled();
  EmptyBox(screen, 1);
  // The value the test finds stored, whatever the emptied box stored.
  screen.Image.SetValue(1, 90, "OLD");

  // False means that no blank was found, the opposite sense of CheckAllItems, which returns true
  // when the check passes.
  EXPECT_FALSE(CheckBlankTexts(screen, 17));
  // The result is 13 characters long: ten blanks, then "OLD".
  EXPECT_EQ(screen.Image.Value(1, 90), kTenBlanks + "OLD");
  EXPECT_TRUE(f.Messages().empty());
}

// Asks for the exclusion box by box, so a box wrongly excluded shows up as well as one wrongly
// tested.
TEST(BlankFieldsTest, OnlyTheExcludedItemsBoxesAreExcluded) {
  CheckScreenFixture f(ScreenId::QyConfig);
  f.WriteDefinition({BoxRow("03_set", 4), BoxRow("03_mon", 5), BoxRow("09", 6), BoxRow("08", 7)});
  ConfigScreen& screen = f.Show();
  std::vector<int> excluded;
  // Starts at -1, an index that belongs to no box, to show that it is not taken for an excluded
  // row.
  for (int box = -1; box <= 43; ++box)
    if (IsRowExcludedFromCheck(screen, box)) excluded.push_back(box);
  // Boxes 4, 5 and 7 belong to the rows 03_set, 03_mon and 08. Box 6, of item 09, stays in the
  // check, as do the indexes that no row names.
  EXPECT_EQ(excluded, (std::vector<int>{4, 5, 7}));
}

}  // namespace blank_fields_test
}  // namespace virdal
