/*
 * Sets texts in a screen's lists and boxes, runs CHECK over them and compares the group-01 image
 * values that result. The table-driven tests read the image from inside a replaced ValidateRow
 * routine, so they prove that the copy is done before the rules judge row 0. The last test reads
 * the image after CHECK instead, to settle the order of the copy and the blank test.
 */
#include "transfer/check_image_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/check_screen_fixture.h"
#include "transfer/check_driver.h"

namespace virdal {
namespace check_image_copy_test {

using test_support::BoxRow;
using test_support::CheckScreenFixture;
using test_support::EmptyBox;
using test_support::PassingRoutines;

using Texts = std::map<int, std::string>;

// The screen's lists and value boxes as the user left them, and the group-01 values CHECK copies
// from them.
struct CopyCase {
  const char* name;
  Texts lists;
  Texts boxes;
  std::map<int, std::string> image;
};

// Runs CHECK on the screen with the given option sections and texts; the values are those the rules
// see.
void RunCopyCases(ScreenId id, const std::vector<std::string>& sections, const std::vector<CopyCase>& cases) {
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckScreenFixture f(id);
    f.WriteDefinition({}, "", sections);
    ConfigScreen& screen = f.ShowFilled();
    for (const auto& [list, text] : c.lists) screen.Get<ComboBox>("Combo", list).SetText(text);
    for (const auto& [box, text] : c.boxes) screen.Get<TextBox>("Text", box).SetText(text);
    std::map<int, std::string> seen_by_rules;
    CheckRoutines routines = PassingRoutines();
    // Takes only the items the case names, when row 0 is validated. If that call never came, the
    // map would stay empty and the comparison would fail.
    routines.ValidateRow = [&](ScreenState& s, int row) {
      if (row == 0)
        for (const auto& [item, value] : c.image) seen_by_rules[item] = s.Image.Value(1, item);
      return true;
    };

    EXPECT_TRUE(CheckAllItems(screen, false, routines));
    EXPECT_EQ(seen_by_rules, c.image);
  }
}

TEST(CheckImageCopyTest, TheMicroScreenCopiesItsInputAndOutputTypesAndItsPairs) {
  const std::vector<std::string> sections = {"$I10", "0,Pt100", "1,K", "$I41", "0,4-20mA", "1,0-10V"};
  // A list's text is looked up in its section and the row's number is copied: "K" stands in "1,K",
  // so item 10 becomes "1". Two boxes join with one blank, even when both are empty, which gives "
  // ".
  RunCopyCases(ScreenId::g8QyConfig, sections,
               {
                   {"chosen types",
                    {{0, "K"}, {3, "0-10V"}},
                    {{2, "0"}, {3, "100"}, {4, "-50"}, {5, "150"}, {6, "a"}, {7, "b"}, {8, "c"}, {9, "d"},
                     {10, "e"}, {11, "f"}, {20, "g"}, {21, "h"}},
                    {{10, "1"}, {41, "1"}, {12, "0 100"}, {13, "a b"}, {14, "-50 150"}, {15, "g h"},
                     {42, "c d"}, {43, "e f"}}},
                   {"types no row holds", {{0, "J"}, {3, ""}}, {{2, ""}, {3, ""}}, {{10, "14"}, {41, "3"}, {12, " "}}},
               });
}

TEST(CheckImageCopyTest, ThePulseScreenCopiesItsListsItsScalesInThreeDecimalsAndItsTagLast) {
  const std::vector<std::string> sections = {
      "$I05", "0,A", "1,B", "$I20", "0,C", "$I13", "1,first", "2,second", "$I32", "0,D",
      "$I33", "0,E", "$I02", "0,english,x,日本語", "1,other,y,選択"};
  // Numbers are rewritten with three decimals: " 12.34567 " gives 12.346 and "-0.0004" gives 0.000
  // without a sign, while "5kHz" stays as typed. Item 2 matches the fourth field of its rows, so
  // "other", a second field, counts as not found.
  RunCopyCases(ScreenId::g2QyConfig_V2, sections,
               {
                   {"chosen rows",
                    {{2, "B"}, {1, "C"}, {0, "first"}, {4, "D"}, {5, "E"}, {3, "選択"}},
                    {{12, "1.5"}, {11, "2"}, {16, "-0.0004"}, {15, " 12.34567 "}, {0, "AB"}, {1, "CD"}},
                    {{5, "1"}, {20, "0"}, {13, "1"}, {32, "0"}, {33, "0"}, {2, "1"}, {9, "1.500 2.000"},
                     {26, "0.000 12.346"}, {90, "AB CD"}}},
                   {"rows none holds",
                    {{2, "Z"}, {1, ""}, {0, "third"}, {4, "Z"}, {5, "Z"}, {3, "other"}},
                    {{12, "abc"}, {11, ""}, {16, "1e2"}, {15, "5kHz"}},
                    {{5, "5"}, {20, "3"}, {13, "9"}, {32, "3"}, {33, "7"}, {2, "5"}, {9, "abc "},
                     {26, "100.000 5kHz"}}},
               });
}

// The tag's ten blanks, put in front of its value by the blank test, give way to the copy.
TEST(CheckImageCopyTest, ThePulseScreensTagIsCopiedAfterTheBlankTest) {
  CheckScreenFixture f(ScreenId::g2QyConfig_V2);
  f.WriteDefinition({BoxRow("90_tag", 1), BoxRow("1", 21)});
  ConfigScreen& screen = f.ShowFilled();
  screen.Image.SetValue(1, 90, "OLD");
  screen.Get<TextBox>("Text", 0).SetText("AB");
  EmptyBox(screen, 1);

  EXPECT_TRUE(CheckAllItems(screen, false, PassingRoutines()));
  // Box 0's "AB", the joining blank and the emptied box 1.
  EXPECT_EQ(screen.Image.Value(1, 90), "AB ");
}

}  // namespace check_image_copy_test
}  // namespace virdal
