/*
 * Checks, screen by screen, how configuration values are judged and how the verdict shows up as
 * box colours, message boxes and rewritten text. The tests build a RowCheckFixture from a screen
 * id and a map of item keys to text box indexes, and Prepare then takes the selection lists and
 * item values and returns the screen. Controls such as combos or locks are set after Prepare and
 * before the check. The rules run either directly through CheckEveryRow or through cmdCheck_Click,
 * which adds a summary message. Table rows get a fresh fixture, so colours and messages do not
 * carry over between them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "items/item_colors.h"
#include "support/row_check_fixture.h"
#include "transfer/check_driver.h"

namespace virdal {
namespace later_compact_checks_test {

using test_support::BoxColors;
using test_support::ColorsOf;
using test_support::Judged;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::RowCheckFixture;

using Values = test_support::CheckedValues;
using Boxes = test_support::KeyBoxes;

// The micro screen's scales: tokens, 0 % value first, against the type chosen in the list box; the
// span to three decimals; each half range-tested alone; on the temperature models the limits
// follow the shown unit.
TEST(LaterCompactChecksTest, MicroScalesAgainstTheChosenTypes) {
  const Boxes kBoxes = {{"12_0", 2}, {"12_100", 3}, {"14_0", 4}, {"14_100", 5}};
  // A line starting with $ opens the list of one item, and the rows below it belong to that list.
  // In "0,4-20mA,4,20,16" the name is followed by the low limit 4, the high limit 20 and the least
  // span 16.
  const std::vector<std::string> kSections = {"$I11", "0,4-20mA,4,20,16", "1,Fine,0,1,0.1", "$I10", "0,Pt,0,100,10"};
  const struct {
    const char* what;
    // The model decides whether the unit button changes the limits. With button 1 an upper input
    // of 212 passes on G8YT2, where 0 to 100 becomes 32 to 212, but fails on G8YV2, where the
    // limit stays at 100.
    const char* def_file;
    // Buttons 0, 1 and 2 stand for deg C, deg F and K. In K, 273.2 and 373.2 pass while 273.1 and
    // 373.3 fail, so the limits are not the unrounded 273.15 and 373.15: 373.2 would then be over
    // the top.
    int unit_button;
    const char* output_type;
    // The span is rounded before it is compared: for "Fine", 0 to 0.0996 becomes 0.100 and so
    // meets the least span of 0.1.
    const char* output;
    // The least span is converted by scale alone, without the 32 degree offset: 10 deg C is 18 deg
    // F. So 32 to 49.9 fails with 17.9, and 194 to 212 passes with exactly 18.
    const char* input;
    // A span that is too short or reversed fails both halves: 4 to 19.99 spans 15.99, less than
    // 16. A broken limit fails just the half concerned: in "3 20" the 3 is below 4, yet the 20
    // stays valid because the span of 17 is enough.
    bool output_low, output_high, input_low, input_high;
  } kCases[] = {
      {"span equal to the least", "G8YV2.def", 0, "4-20mA", "4 20", "0 10", true, true, true, true},
      {"span short", "G8YV2.def", 0, "4-20mA", "4 19.99", "0 9.99", false, false, false, false},
      {"span reached at three decimals", "G8YV2.def", 0, "Fine", "0 0.0996", "0 100", true, true, true, true},
      {"0 % above 100 %", "G8YV2.def", 0, "4-20mA", "20 4", "100 0", false, false, false, false},
      {"one half out of range", "G8YV2.def", 0, "4-20mA", "3 20", "0 101", false, true, true, false},
      {"no type chosen", "G8YV2.def", 0, "", "4 20", "0 100", false, false, true, true},
      {"deg F on a temperature model", "G8YT2.def", 1, "4-20mA", "4 20", "32 212", true, true, true, true},
      {"deg F least span", "G8YT2.def", 1, "4-20mA", "4 20", "32 49.9", true, true, false, false},
      {"deg F least span reached", "G8YR2.def", 1, "4-20mA", "4 20", "194 212", true, true, true, true},
      {"K on a temperature model", "G8YT2.def", 2, "4-20mA", "4 20", "273.2 373.2", true, true, true, true},
      {"K below the range", "G8YT2.def", 2, "4-20mA", "4 20", "273.1 373.3", true, true, false, false},
      {"deg C limits on other models", "G8YV2.def", 1, "4-20mA", "4 20", "32 212", true, true, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RowCheckFixture f(ScreenId::g8QyConfig, kBoxes);
    ConfigScreen& screen = f.Prepare(kSections, {{12, c.output}, {14, c.input}}, c.def_file);
    // An empty text matches no row of the list, and without limits both output halves fail, even
    // for "4 20".
    screen.Get<ComboBox>("Combo", 1).SetText(c.output_type);
    // The list holds "Pt" without blanks, so the valid input cases also prove that the combo's
    // text is matched with its outer blanks ignored.
    screen.Get<ComboBox>("Combo", 0).SetText(" Pt ");
    screen.Get<OptionButton>("optTempUnit", c.unit_button).SetValue(true);
    f.CheckEveryRow(screen);
    EXPECT_EQ(f.ColorsOfKey(screen, "12_0"), Judged(c.output_low));
    EXPECT_EQ(f.ColorsOfKey(screen, "12_100"), Judged(c.output_high));
    EXPECT_EQ(f.ColorsOfKey(screen, "14_0"), Judged(c.input_low));
    EXPECT_EQ(f.ColorsOfKey(screen, "14_100"), Judged(c.input_high));
  }
}

// The second generation keeps its tag as the second token of item 90, after the ROM version; only
// the tag's box is judged.
TEST(LaterCompactChecksTest, TheSecondGenerationsTagIsTheSecondTokenOfItem90) {
  const struct {
    std::string tag;
    // A locked box is left out of the judgement: the same eleven characters that fail when
    // unlocked neither fail the check nor colour the box when locked.
    bool locked;
    // Ten characters are the most that pass. "TAG全" and "A\tB" are far shorter, so it is the wide
    // character and the tab that make them fail, not the length.
    bool valid;
  } kCases[] = {
      {"ABCDEFGHIJ", false, true}, {"ABCDEFGHIJK", false, false}, {"TAG全", false, false},
      {"A\tB", false, false},      {"ABCDEFGHIJK", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.tag + "]");
    RowCheckFixture f(ScreenId::g2QyConfig_V2, {{"90_rom", 0}, {"90_tag", 1}});
    ConfigScreen& screen = f.Prepare({}, {{90, "1.00 " + c.tag}});
    screen.Get<TextBox>("Text", 1).SetLocked(c.locked);
    // The return value covers the whole run, so the unjudged ROM token must not turn it false.
    EXPECT_EQ(f.CheckEveryRow(screen), c.valid);
    EXPECT_EQ(f.ColorsOfKey(screen, "90_tag"), c.locked ? kUnjudged : Judged(c.valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "90_rom"), kUnjudged) << "the ROM version is not judged";
  }
}

// The second generation's scales (100 % value first), output limit, sampling time and threshold,
// with the notices of the time's rounding and of the threshold's range.
TEST(LaterCompactChecksTest, SecondGenerationRulesAndTheirNotices) {
  const Boxes kBoxes = {{"09_0", 11}, {"09_100", 12}, {"11", 2}, {"12", 3}, {"30", 4}};
  // Item 33 selects the threshold's range by the number at the start of the row: 0 gives 0.0 to
  // 2.5 and 1 gives 2.5 to 5.0, ends included. A value of 7 finds no row, so the threshold fails,
  // and without a range there is no notice either.
  const std::vector<std::string> kSections = {"$I05", "0,4-20mA,4,20,16", "$I33", "0,L,0.0,2.5", "1,H,2.5,5.0"};
  const struct {
    const char* what;
    // Item 9 carries the 100 % value first, so "20 4" is the normal 4 to 20 scale and "4 20" is
    // reversed, which fails both halves.
    Values values;
    std::map<std::string, bool> valid;
    std::vector<ShownBox> notices;
    // The time is cut down to a multiple of 5, and the box shows the result: 1003 becomes 1000.
    // The box is still marked invalid in that case, although 1000 entered directly passes.
    const char* sampling_box;
  } kCases[] = {
      {"all within", {{9, "20 4"}, {11, "-15%"}, {12, "50"}, {30, "2.5"}, {33, "0"}},
       {{"09_0", true}, {"09_100", true}, {"11", true}, {"12", true}, {"30", true}}, {}, "50"},
      {"upper limits", {{9, "4 20"}, {11, "115%"}, {12, "1000"}, {30, "5.0"}, {33, "1"}},
       {{"09_0", false}, {"09_100", false}, {"11", true}, {"12", true}, {"30", true}}, {}, "1000"},
      {"beyond",
       {{9, "20 4"}, {11, "115.01%"}, {12, "1003"}, {30, "2.6"}, {33, "0"}},
       {{"09_0", true}, {"09_100", true}, {"11", false}, {"12", false}, {"30", false}},
       {{"Item12 の値は、5msec単位に切り捨てました｡\n\r1003msec -----> 1000msec", 48, "設定値ﾁｪｯｸ"},
        {"ｼｷｲ値の設定は、0.0V から 2.5V の範囲です。", 48, "設定値ﾁｪｯｸ"}},
       "1000"},
      {"no threshold row", {{9, "20 4"}, {11, "0"}, {12, "55"}, {30, "1"}, {33, "7"}},
       {{"09_0", true}, {"09_100", true}, {"11", true}, {"12", true}, {"30", false}}, {}, "55"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RowCheckFixture f(ScreenId::g2QyConfig_V2, kBoxes);
    ConfigScreen& screen = f.Prepare(kSections, c.values);
    screen.Get<ComboBox>("Combo", 2).SetText("4-20mA");
    f.CheckEveryRow(screen);
    for (const auto& [key, valid] : c.valid) EXPECT_EQ(f.ColorsOfKey(screen, key), Judged(valid)) << key;
    // The vectors are compared whole, so an extra notice or a changed order fails too: the
    // rounding of item 12 must come before the threshold's range.
    EXPECT_EQ(f.Messages(), c.notices);
    EXPECT_EQ(screen.Get<TextBox>("Text", 3).Text(), c.sampling_box);
  }
}

// The third generation: the highest frequency from the chosen range in hertz, at most four digits;
// the frequency pair; the voltages rounded up to 0.05 V steps with a notice, never failing.
TEST(LaterCompactChecksTest, ThirdGenerationFrequenciesAndVoltages) {
  const Boxes kBoxes = {{"12", 2}, {"13", 5}, {"38", 6}, {"39", 7}};
  // Item 41 picks the row by its name, and the limit is the last field in the row's unit: "10k"
  // gives 10 kHz, or 10000 Hz. "10.1kHz" is 10100 Hz and too high, while "10000 Hz" equals the
  // limit but fails for its five digits.
  const std::vector<std::string> kSections = {"$I41", "0,10k,kHz,10", "1,100,Hz,100"};
  const struct {
    const char* what;
    Values values;
    // An equal pair such as 50 and 50 fails the low box alone, because item 13 is then judged by
    // its own limit of 100 Hz and turns valid again.
    bool low_valid;
    bool high_valid;
    std::vector<ShownBox> notices;
    // The box is rewritten only when rounding changes the value. It keeps "1" even with item 38 at
    // 2.45V, which is already on a step, whereas 2.43V moves up to the next step and is shown as
    // 2.45 without the unit.
    const char* voltage_box;
  } kCases[] = {
      {"10kHz", {{41, "10k"}, {12, "1"}, {13, "10kHz"}, {38, "2.45V"}}, true, true, {}, "1"},
      {"9999 Hz", {{41, "10k"}, {12, "1"}, {13, "9999 Hz"}, {38, ""}}, true, true, {}, "1"},
      {"10.1kHz", {{41, "10k"}, {12, "1"}, {13, "10.1kHz"}}, true, false, {}, "1"},
      {"five digits", {{41, "10k"}, {12, "1"}, {13, "10000 Hz"}}, true, false, {}, "1"},
      {"no range row", {{41, "1M"}, {12, "1"}, {13, "10"}}, true, false, {}, "1"},
      {"equal pair, item 13 judged again by its own rule", {{41, "100"}, {12, "50"}, {13, "50"}}, false, true, {}, "1"},
      {"rounded voltage",
       {{41, "100"}, {12, "1"}, {13, "50"}, {38, "2.43V"}},
       true,
       true,
       {{"Item38 の値は、0.05V単位に切り上げました｡\n\r2.43V -----> 2.45V", 48, "設定値ﾁｪｯｸ"}},
       "2.45"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RowCheckFixture f(ScreenId::g2QyConfig_V3, kBoxes);
    ConfigScreen& screen = f.Prepare(kSections, c.values);
    f.CheckEveryRow(screen);
    EXPECT_EQ(f.ColorsOfKey(screen, "12"), Judged(c.low_valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "13"), Judged(c.high_valid));
    // Holds for an empty and for an absent item 38 as well, since the voltage is adjusted rather
    // than refused.
    EXPECT_EQ(f.ColorsOfKey(screen, "38"), kNormal);
    EXPECT_EQ(f.Messages(), c.notices);
    EXPECT_EQ(screen.Get<TextBox>("Text", 6).Text(), c.voltage_box);
  }
}

// The fourth and fifth generations: the scales' own tests, the type code's maxima, the adjustments
// and the tag's first token.
TEST(LaterCompactChecksTest, FourthAndFifthGenerationRules) {
  const Boxes kBoxes = {{"02", 1}, {"14", 5}, {"15", 6}, {"22", 12}, {"23", 13}, {"18", 7}, {"13", 8}, {"09", 14}};
  const std::vector<std::string> kSections = {"$I11", "5,Type5,0,0,100,10", "2,Type2,0,0,100,10",
                                              "9,Type9,0,0,100,10", "$I21", "0,Out,0,0,100,10"};
  const struct {
    const char* what;
    ScreenId id;
    // The two scales differ in strictness. With 0 and 9.9999995 the span is short of 10 by less
    // than a millionth: items 14 and 15 accept it, while item 22 fails. Item 23 is tested against
    // the top alone, so -5 passes although the range starts at 0.
    Values values;
    // Lists just the boxes a case is about; the others in kBoxes are not compared. For item 18 the
    // value is rounded first: under code 5, 25.4 counts as 25 and passes, 26 fails, and 0.5
    // becomes 0 and fails.
    std::map<std::string, bool> valid;
  } kCases[] = {
      {"spans reached", ScreenId::g2QyConfig_V4,
       {{11, "Type5"}, {14, "0"}, {15, "10"}, {21, "Out"}, {22, "0"}, {23, "10"}},
       {{"14", true}, {"15", true}, {"22", true}, {"23", true}}},
      {"within a millionth", ScreenId::g2QyConfig_V4,
       {{11, "Type5"}, {14, "0"}, {15, "9.9999995"}, {21, "Out"}, {22, "0"}, {23, "9.9999995"}},
       {{"14", true}, {"15", true}, {"22", false}, {"23", true}}},
      {"top only on the high end", ScreenId::g2QyConfig_V5,
       {{11, "Type5"}, {14, "5"}, {15, "200"}, {21, "Out"}, {22, "-1"}, {23, "-5"}},
       {{"14", true}, {"15", false}, {"22", false}, {"23", true}}},
      {"item 18 by code 5", ScreenId::g2QyConfig_V4, {{11, "Type5"}, {18, "25.4"}}, {{"18", true}}},
      {"item 18 beyond", ScreenId::g2QyConfig_V4, {{11, "Type5"}, {18, "26"}}, {{"18", false}}},
      {"item 18 rounds to 0", ScreenId::g2QyConfig_V5, {{11, "Type5"}, {18, "0.5"}}, {{"18", false}}},
      {"item 18 no type", ScreenId::g2QyConfig_V5, {{11, "Other"}, {18, "1"}}, {{"18", false}}},
      {"item 13 by code 2", ScreenId::g2QyConfig_V4, {{11, "Type2"}, {13, "3.2"}}, {{"13", true}}},
      {"item 13 beyond code 2", ScreenId::g2QyConfig_V4, {{11, "Type2"}, {13, "3.21"}}, {{"13", false}}},
      {"item 13 unknown code", ScreenId::g2QyConfig_V4, {{11, "Type9"}, {13, "0.1"}}, {{"13", false}}},
      {"item 13 up to 115", ScreenId::g2QyConfig_V5, {{11, "Type9"}, {13, "115"}}, {{"13", true}}},
      {"item 13 empty", ScreenId::g2QyConfig_V5, {{13, ""}}, {{"13", false}}},
      {"item 09 ends", ScreenId::g2QyConfig_V4, {{9, "4"}}, {{"09", true}}},
      {"item 09 beyond", ScreenId::g2QyConfig_V5, {{9, "4.01"}}, {{"09", false}}},
      {"item 09 empty", ScreenId::g2QyConfig_V5, {{9, ""}}, {{"09", true}}},
      {"tag of ten", ScreenId::g2QyConfig_V4, {{2, "ABCDEFGHIJ"}}, {{"02", true}}},
      {"tag of ten and a blank", ScreenId::g2QyConfig_V5, {{2, "ABCDEFGHIJ "}}, {{"02", false}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RowCheckFixture f(c.id, kBoxes);
    ConfigScreen& screen = f.Prepare(kSections, c.values);
    f.CheckEveryRow(screen);
    for (const auto& [key, valid] : c.valid) EXPECT_EQ(f.ColorsOfKey(screen, key), Judged(valid)) << key;
  }
}

// CHECK through the button: a valid disabled box is grey on the fifth generation and white on the
// fourth; with every judged row failing, one message and no completion.
TEST(LaterCompactChecksTest, CheckMarksValidDisabledBoxesAndReportsFailuresOnce) {
  for (ScreenId id : {ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5}) {
    SCOPED_TRACE(IdentityOf(id).name);
    RowCheckFixture f(id, {{"19", 5}, {"20", 6}});
    ConfigScreen& screen = f.Prepare({}, {{19, "0"}, {20, "100"}});
    // Disabling does not exempt a box from the check as locking does above; it only affects the
    // colour of a valid box. The second press below shows the disabled box inverted like the
    // enabled one.
    screen.Get<TextBox>("Text", 5).SetEnabled(false);

    cmdCheck_Click(screen);
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kCheckCompleteBox});
    const BoxColors grey = {ItemColors::kReadOnlyBack, ItemColors::kNormalFore};
    EXPECT_EQ(ColorsOf(screen, 5), id == ScreenId::g2QyConfig_V5 ? grey : kNormal);

    // The log accumulates over presses, so it is emptied here to let the next comparison see the
    // second press alone.
    f.headless.messages.ClearLog();
    // The new values go into the image, not into the text boxes, and the second press must judge
    // them from there.
    screen.Image.SetValue(1, 19, "6");
    screen.Image.SetValue(1, 20, "94");
    cmdCheck_Click(screen);
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kInvalidDataBox});
    EXPECT_EQ(ColorsOf(screen, 5), kInverted);
    EXPECT_EQ(ColorsOf(screen, 6), kInverted);
  }
}

// CHECK through the button: the rules' own notices come first, then the one summary message.
TEST(LaterCompactChecksTest, CheckShowsTheRulesNoticesBeforeTheSummary) {
  const struct {
    ScreenId id;
    Boxes boxes;
    // The summary must report a failure in both cases. Item 38 never fails, so item 20 at 99
    // supplies it on the third generation; on the second, item 12 fails by itself when 1003 is
    // cut.
    Values values;
    ShownBox notice;
  } kCases[] = {
      {ScreenId::g2QyConfig_V3, {{"38", 6}, {"20", 7}}, {{38, "2.43V"}, {20, "99"}},
       {"Item38 の値は、0.05V単位に切り上げました｡\n\r2.43V -----> 2.45V", 48, "設定値ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig_V2, {{"12", 3}}, {{12, "1003"}},
       {"Item12 の値は、5msec単位に切り捨てました｡\n\r1003msec -----> 1000msec", 48, "設定値ﾁｪｯｸ"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(IdentityOf(c.id).name);
    RowCheckFixture f(c.id, c.boxes);
    ConfigScreen& screen = f.Prepare({}, c.values);
    cmdCheck_Click(screen);
    EXPECT_EQ(f.Messages(), (std::vector<ShownBox>{c.notice, test_support::kInvalidDataBox}));
  }
}

// The micro screen's CHECK judges the scale as its two boxes show it.
TEST(LaterCompactChecksTest, MicroCheckJudgesTheScaleTheBoxesShow) {
  RowCheckFixture f(ScreenId::g8QyConfig, {{"12_0", 2}, {"12_100", 3}});
  // No item values are given, so the scale can only come from the texts typed into boxes 2 and 3,
  // the 0 % and the 100 % value.
  ConfigScreen& screen = f.Prepare({"$I11", "0,4-20mA,4,20,16"}, {});
  screen.Get<ComboBox>("Combo", 1).SetText("4-20mA");
  screen.Get<TextBox>("Text", 2).SetText("20");
  screen.Get<TextBox>("Text", 3).SetText("4");

  cmdCheck_Click(screen);
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kInvalidDataBox});
  EXPECT_EQ(f.ColorsOfKey(screen, "12_0"), kInverted);
  EXPECT_EQ(f.ColorsOfKey(screen, "12_100"), kInverted);

  // The same screen is checked again, so the last expectations also prove that a corrected box
  // loses its inverted colours.
  f.headless.messages.ClearLog();
  screen.Get<TextBox>("Text", 2).SetText("4");
  screen.Get<TextBox>("Text", 3).SetText("20");
  cmdCheck_Click(screen);
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kCheckCompleteBox});
  EXPECT_EQ(f.ColorsOfKey(screen, "12_100"), kNormal);
}

}  // namespace later_compact_checks_test
}  // namespace virdal
