// The controls and captions of the eleven configuration screens: tab captions after load, the
// captions and fonts that deliberately differ, the exact index sets of the item arrays, where the
// odd controls sit, and what each screen's load and model choice do to its own controls.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/screens/screen_descriptions.h"
#include "support/shell_fixture.h"

namespace virdal {
namespace screens_test {

using test_support::ShellFixture;
using test_support::WriteCp932File;

// The loaded screen, on a started program.
ConfigScreen& LoadedScreen(ShellFixture& f, ScreenId id) {
  ConfigScreen& screen = f.Screen(id);
  // Tests call this again for a screen that an earlier table row already loaded, on the same
  // fixture. The load is therefore asked for as "ensure": a repeated row must find the screen as
  // its first load left it.
  screen.EnsureLoaded();
  return screen;
}

// Compares the whole caption list, so an extra, dropped or reordered page fails as well as a wrong
// caption. The position in each list is the page number that other tests here use: on g8QyConfig
// page 4 is "CJM" and page 5 is "Comp.".
TEST(ScreensTest, TabCaptionsAfterLoad) {
  const struct {
    ScreenId screen;
    std::vector<std::string> captions;
  } cases[] = {
      {ScreenId::QyConfig, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾌｨﾙﾀ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::UnivConfig, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "CJM", "Dipｽｲｯﾁ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::QyConfig_V2, {"ﾌｧｲﾙ", "入力", "出力(1)", "出力(2)", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::QyConfig_V3, {"ﾌｧｲﾙ", "入力", "出力", "警報", "ﾘﾆｱﾗｲｻﾞ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "CJM", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2UnivConfig, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "CJM", "Modbus", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig_V2, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig_V3, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig_V4, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g2QyConfig_V5, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
      {ScreenId::g8QyConfig, {"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "CJM", "Comp.", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}},
  };
  // One started program serves all the rows. Each screen is loaded on it in turn, so a load that
  // disturbed the tabs of a screen further down the table would show up here.
  ShellFixture f;
  f.Start();
  for (const auto& c : cases) {
    // Two different things share a name: Tabs() of the screen is the tab control, while Tabs() of
    // that control is the number of its pages, which bounds the loop below.
    const auto& tabs = LoadedScreen(f, c.screen).Tabs();
    std::vector<std::string> captions;
    for (int page = 0; page < tabs.Tabs(); ++page) captions.push_back(tabs.TabCaption(page));
    EXPECT_EQ(captions, c.captions) << IdentityOf(c.screen).name;
  }
}

// Each row checks only what it fills in: a null caption, a null font or an empty optional skips
// that check. A font of "" is a real expectation, that FontName() returns an empty string, and
// must not be confused with nullptr.
TEST(ScreensTest, CaptionsAndFontsThatDeliberatelyDiffer) {
  constexpr const char* kCaptionFont = "ＭＳ Ｐゴシック";
  const struct {
    ScreenId screen;
    const char* control;
    // -1 names a control that stands alone; 0 and up picks an element of a control array, such as
    // "Frame" 2 or "lbl_unit" 1.
    int index;
    const char* caption;  // nullptr: not checked
    const char* font;     // nullptr: not checked; "": no font of its own
    // Three states are needed: {} leaves visibility unchecked, while false demands a hidden
    // control. A plain bool could not tell a row that doesn't care from one that expects hidden.
    std::optional<bool> visible;
  } cases[] = {
      // Captions that stay in English.
      {ScreenId::UnivConfig, "fraCJM", -1, "CJM", "ＭＳ ゴシック", false},
      {ScreenId::g2UnivConfig, "lblStepUnit", -1, "deg C", kCaptionFont, {}},
      {ScreenId::g8QyConfig, "lblBaseUnit", -1, "deg C", kCaptionFont, {}},
      {ScreenId::g8QyConfig, "cmdOut1ZeroP001", -1, "+0.01%", "", {}},
      {ScreenId::g8QyConfig, "cmdOut2SpanReset", -1, "RESET", "", {}},
      {ScreenId::g8QyConfig, "lblInputScale100", -1, "100%", kCaptionFont, {}},
      {ScreenId::g8QyConfig, "lblOut2PropMin", -1, "最小", kCaptionFont, {}},
      {ScreenId::g8QyConfig, "lblOut1PropMax", -1, "最大", kCaptionFont, {}},
      {ScreenId::g8QyConfig, "IO_lblShowOut2", -1, "第2出力表示", kCaptionFont, {}},
      {ScreenId::g2QyConfig_V2, "cmdThresholdM1", -1, "-1V", "", {}},
      {ScreenId::g2QyConfig_V2, "cmdSetCutOut", -1, "Set of Value", "", {}},
      {ScreenId::g2QyConfig_V2, "cmdDisableCutOut", -1, "Disable Cut-Out", "", {}},
      {ScreenId::g2QyConfig_V2, "lblThreshold", -1, "-2.0V <= X <= 4.0V ", kCaptionFont, {}},
      {ScreenId::g2QyConfig_V5, "Lnr_OK", -1, "OK", "", {}},
      {ScreenId::QyConfig_V2, "Frame", 2, "Output; in % of zero/span frequency", nullptr, {}},
      {ScreenId::QyConfig_V3, "Command_I12", -1, "Zero adj.", "", false},
      // The count buttons and the monitoring buttons of the third generation.
      {ScreenId::QyConfig_V3, "cmdSet", -1, "OUTPUT", kCaptionFont, true},
      {ScreenId::QyConfig_V3, "cmdSet2", -1, "COUNT SET", kCaptionFont, false},
      {ScreenId::QyConfig_V3, "cmdSet3", -1, "COUNT SET", kCaptionFont, false},
      {ScreenId::QyConfig_V3, "cmdMonitorON", -1, "MONITOR", kCaptionFont, {}},
      {ScreenId::QyConfig_V3, "cmdMonitorOFF", -1, "STOP", kCaptionFont, {}},
      // Made visible by the caption pass; captioned although hidden.
      {ScreenId::g2QyConfig_V2, "txtMeasFreq", -1, nullptr, kCaptionFont, true},
      {ScreenId::g2QyConfig_V4, "txtMeasFreq", -1, nullptr, kCaptionFont, true},
      {ScreenId::g2QyConfig_V5, "txtMeasFreq", -1, nullptr, kCaptionFont, true},
      {ScreenId::g2QyConfig_V5, "cmdReadOutTable", -1, "読み出し", kCaptionFont, false},
      // Fonts that differ.
      {ScreenId::g2QyConfig_V2, "unitMeasFreq", -1, "Hz", kCaptionFont, {}},
      {ScreenId::g2QyConfig_V4, "unitMeasFreq", -1, "Hz", "Arial", {}},
      {ScreenId::g2QyConfig_V5, "unitMeasFreq", -1, "Hz", "Arial", {}},
      {ScreenId::QyConfig_V2, "lbl_unit", 1, "UNIT", "Arial", false},
      {ScreenId::QyConfig_V3, "cmd_csvFileSave", -1, "csvﾌｧｲﾙに保存", "", {}},
      {ScreenId::g2QyConfig, "cmd_csvFileSave", -1, "csvﾌｧｲﾙに保存", kCaptionFont, {}},
  };
  ShellFixture f;
  f.Start();
  for (const auto& c : cases) {
    // Fetched as the common base type, because the rows mix frames, labels, text boxes and buttons
    // and need only the caption, font and visibility that all of them have.
    const Control& control = LoadedScreen(f, c.screen).Get<Control>(c.control, c.index);
    const std::string where = std::string(IdentityOf(c.screen).name) + " " + c.control;
    if (c.caption) {
      EXPECT_EQ(control.Caption(), c.caption) << where;
    }
    if (c.font) {
      EXPECT_EQ(control.FontName(), c.font) << where;
    }
    // Tests whether the optional holds a value, not the value itself. A row that expects false
    // therefore still reaches the comparison, as for cmdSet2 of QyConfig_V3.
    if (c.visible) {
      EXPECT_EQ(control.Visible(), *c.visible) << where;
    }
  }
}

// "0-7,10-15,18" as the list of indices it names.
std::vector<int> IndexList(const std::string& ranges) {
  // Stays empty for "", since getline then delivers no range at all. That is how a table row says
  // that a screen has no array of that name. The indices come out in the order written, so ranges
  // must be listed ascending to match a sorted index list.
  std::vector<int> indices;
  std::istringstream in(ranges);
  for (std::string range; std::getline(in, range, ',');) {
    const auto dash = range.find('-');
    // With no dash, substr(0, npos) takes the whole token, so "18" gives 18. With "10-15" it takes
    // the "10" before the dash. Negative numbers can't be written: a leading dash would leave an
    // empty string, on which stoi throws.
    const int first = std::stoi(range.substr(0, dash));
    // A lone number is a range of one: "18" gives first and last 18, and the loop adds it once.
    // For "0-1,3" the two tokens add 0 and 1, then 3.
    const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
    for (int i = first; i <= last; ++i) indices.push_back(i);
  }
  return indices;
}

// The comparison is exact both ways, so gaps count: "0-1,3-25" demands that element 2 does not
// exist, not merely that the others do. Code that walks such an array by a plain counter would hit
// the gap.
TEST(ScreensTest, ItemArraysHaveExactlyTheirIndices) {
  // The position in this list ties a name to its column in the table below. Adding or moving a
  // name means changing the size 7, the loop bound and every row together.
  const char* const arrays[] = {"lbl_Item", "Label", "Text", "Combo", "cbo_unit", "Frame", "lbl_unit"};
  const struct {
    ScreenId screen;
    // Write "" for an array the screen doesn't have. An entry left out at the end of a row would
    // be a null pointer, and IndexList can't build its string from that.
    const char* indices[7];  // in the order of `arrays`
  } cases[] = {
      {ScreenId::UnivConfig, {"0-34", "0-22", "0-23", "0-1", "", "0-11", "0-21"}},
      {ScreenId::QyConfig_V2, {"0-1,3-25", "0,2-22", "0-1,3-21", "0-3", "0-4", "0-2", "1-19"}},
      {ScreenId::g2QyConfig, {"0-22", "0-16", "0-17", "0-1", "", "0-5", "0-15"}},
      {ScreenId::g2UnivConfig, {"0-30", "0-24", "0-20", "0-6", "", "0-4,7", "0-18"}},
      {ScreenId::QyConfig_V3, {"0-26,28", "0-25", "0-25", "0-7", "", "0,4,5", "0-21"}},
      {ScreenId::g8QyConfig, {"0-7,10-15,18-26", "0-7,10-15,20-21,23", "0-22", "0-3", "", "0-4,7", "0-20"}},
      {ScreenId::g2QyConfig_V2,
       {"0-12,14-15,20-23", "0-7,9,11-17,20-21", "0-4,6,11-16,20-23", "0-5", "", "0-1,3,5", "2-4,11-16,20-23"}},
      {ScreenId::g2QyConfig_V3, {"0-25", "0-19", "0-18", "0-3", "0-1", "0-5", "0-14"}},
      {ScreenId::g2QyConfig_V4,
       {"0-20,22", "1-8,11-20", "0-1,5-8,10,12-18,22-23", "1-6", "", "0-1,3,5", "4-7,12-18,22-23"}},
      {ScreenId::g2QyConfig_V5,
       {"0-19,22", "1-8,11-19", "0-1,5-8,10,12-18,22-23", "1-5", "", "0-1,3,5", "4-7,12-18,22-23"}},
  };
  // The program is not started and no screen is loaded: the controls and their indices must be
  // there as soon as the screen object is.
  ShellFixture f;
  for (const auto& c : cases)
    for (int a = 0; a < 7; ++a)
      EXPECT_EQ(f.Screen(c.screen).Indices(arrays[a]), IndexList(c.indices[a]))
          << IdentityOf(c.screen).name << " " << arrays[a];
}

// Names that differ only in spelling are different controls.
TEST(ScreensTest, LookAlikeNamesBelongToTheirOwnScreens) {
  // Each row pairs a name the screen must have with a similar or related one it must not have.
  // Some differ only in the case of one letter, as Item03_monitorTimer and Item03_MonitorTimer, so
  // lookups must keep upper and lower case apart.
  const struct {
    ScreenId screen;
    const char* present;
    const char* absent;
  } cases[] = {
      {ScreenId::QyConfig, "Opt_Alarm", "optAlarm"},
      {ScreenId::QyConfig_V2, "optAlarm", "Opt_Alarm"},
      {ScreenId::g2QyConfig_V4, "Item03_monitorTimer", "Item03_MonitorTimer"},
      {ScreenId::g2QyConfig_V5, "Item03_monitorTimer", "Item03_MonitorTimer"},
      {ScreenId::g2QyConfig_V2, "Item24_monitorTimer", "Item03_MonitorTimer"},
      {ScreenId::QyConfig_V3, "Item04_MonitorTimer", "Item04_monitorTimer"},
      {ScreenId::g8QyConfig, "IO_lblShowOut1", "IO_lblShow"},
      {ScreenId::g2QyConfig_V5, "Lnr_OK", "cmdSet2"},
      {ScreenId::g2QyConfig_V4, "fraLnrChange", "Lnr_OK"},
      {ScreenId::g2QyConfig_V3, "Opt_DecrPress", "cmd_csvFileSave"},
      {ScreenId::g2UnivConfig, "cmbRange", "lblCheck"},
      {ScreenId::g8QyConfig, "lblCheck", "cmbRange"},
  };
  ShellFixture f;
  for (const auto& c : cases) {
    const ConfigScreen& screen = f.Screen(c.screen);
    // A name can belong to a single control or to an array, and these are looked up in different
    // ways. Either one is enough for presence, while absence needs both lookups to find nothing.
    const bool present = screen.Has(c.present) || !screen.Indices(c.present).empty();
    const bool absent = !screen.Has(c.absent) && screen.Indices(c.absent).empty();
    EXPECT_TRUE(present && absent) << IdentityOf(c.screen).name << ": " << c.present << " / " << c.absent;
  }
}

TEST(ScreensTest, ControlsSitOnTheirTabsAndFrames) {
  const struct {
    ScreenId screen;
    const char* control;
    int index;
    // The rows come in two forms. A frame is named with page -1, since a frame has no pages;
    // nullptr means the tab control, and then the page number is what the row checks.
    const char* container;  // a frame; nullptr: the tab control
    int container_index;
    int page;  // of the tab control; -1: anywhere inside the container, or on the window when none
  } cases[] = {
      {ScreenId::g8QyConfig, "flaMsg_CannotEnd", -1, nullptr, -1, 0},
      {ScreenId::g2QyConfig_V4, "flaMsg_CannotEnd", -1, nullptr, -1, 0},
      {ScreenId::g2QyConfig_V4, "txtLnrNewValue", -1, "fraLnrChange", -1, -1},
      {ScreenId::g2QyConfig_V5, "txtLnrNewValue", -1, nullptr, -1, 3},
      {ScreenId::g2QyConfig_V2, "Text", 6, "Frame", 1, -1},
      {ScreenId::g2QyConfig_V2, "cmdCloseInfo", -1, "fraDetailInfo", -1, -1},
      {ScreenId::g2QyConfig_V2, "Text", 13, "fraZeroSpan", -1, -1},
      {ScreenId::g2QyConfig_V2, "lbl_Item", 22, "Frame", 5, -1},
      {ScreenId::QyConfig_V3, "cmdMonitorON", -1, "Frame", 5, -1},
      {ScreenId::QyConfig_V3, "Combo", 6, nullptr, -1, 3},
      {ScreenId::g8QyConfig, "lbl_Item", 26, "Frame", 7, -1},
      {ScreenId::g8QyConfig, "txtCompY", -1, nullptr, -1, 5},
      {ScreenId::g2UnivConfig, "Combo", 5, nullptr, -1, 5},
      {ScreenId::UnivConfig, "Text", 13, "fraCJM", -1, -1},
      {ScreenId::g2QyConfig_V3, "Opt_DecrPress", 1, "Frame", 5, -1},
  };
  ShellFixture f;
  for (const auto& c : cases) {
    // Placement is read from screens that were not loaded, so it belongs to how the screens are
    // built and owes nothing to their load code.
    const ConfigScreen& screen = f.Screen(c.screen);
    const Control& container =
        c.container ? screen.Get<Control>(c.container, c.container_index) : static_cast<const Control&>(screen.Tabs());
    EXPECT_TRUE(IsInside(screen.Get<Control>(c.control, c.index), container, c.page))
        << IdentityOf(c.screen).name << " " << c.control << "(" << c.index << ")";
  }
  // The same message label sits on page 0 of the tab control on g8QyConfig and g2QyConfig_V4 but
  // has no container at all here. IsInside needs a container to compare with, so this case can't
  // be a table row.
  EXPECT_EQ(f.Screen(ScreenId::g2QyConfig_V2).Get<Control>("flaMsg_CannotEnd").Container(), nullptr) << "on the window";
}

TEST(ScreensTest, EveryScreenLoadsActivatesAndUnloadsWithoutAMessage) {
  for (const ScreenIdentity& identity : kScreens) {
    SCOPED_TRACE(identity.name);
    // A new program for each screen, because the exit button at the end of the pass ends the
    // program and closes the port.
    ShellFixture f;
    f.Start();
    ConfigScreen& screen = f.Screen(identity.id);
    // Show, not just a load: the checks below also need the screen to be the active form, with its
    // own line settings on the port.
    screen.Show();
    EXPECT_TRUE(screen.Loaded());
    EXPECT_EQ(f.app.forms().ActiveForm(), &screen);
    EXPECT_EQ(f.headless.port.Settings(), identity.line_settings);
    // Loading fills controls by code, and that must not count as an edit by the user.
    EXPECT_FALSE(screen.DataModified);
    bool ended = false;
    // The exit button ends the program by throwing ProgramEnd through UserClick. The flag tells
    // that apart from a click that simply returns, which would leave it false and fail the check
    // below.
    try {
      screen.Get<CommandButton>("cmdExit").UserClick();
    } catch (const ProgramEnd&) {
      ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(screen.Loaded());
    // Exit must take down the start screen too, not only the screen whose button was clicked.
    EXPECT_FALSE(f.StartScreen().Loaded());
    EXPECT_FALSE(f.headless.port.PortOpen());
    // Read last, so it covers the whole pass: neither the load, nor the activation, nor the exit
    // may have put up a message box.
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

TEST(ScreensTest, LoadDisablesTheStepButtonsAndFillsTheUnitNames) {
  // The step and reset buttons must be disabled after the load, while the matching Start buttons
  // stay enabled. Rows of both kinds are listed, so a load that disabled the whole group would
  // fail.
  const struct {
    ScreenId screen;
    const char* button;
    bool enabled;
  } buttons[] = {
      {ScreenId::g8QyConfig, "cmdOut1ZeroReset", false},    {ScreenId::g8QyConfig, "cmdOut2SpanM001", false},
      {ScreenId::g8QyConfig, "cmdOut2SpanStart", true},     {ScreenId::g2QyConfig_V2, "cmdOutZeroP01", false},
      {ScreenId::g2QyConfig_V2, "cmdOutSpanReset", false},  {ScreenId::g2QyConfig_V2, "cmdOutSpanStart", true},
      {ScreenId::g2QyConfig_V2, "cmdThresholdP1", false},   {ScreenId::g2QyConfig_V2, "cmdThresholdStart", true},
      {ScreenId::g2QyConfig_V4, "cmdThresholdM001", false}, {ScreenId::g2QyConfig_V5, "cmdThresholdP01", false},
      {ScreenId::g2QyConfig_V5, "cmdThresholdStart", true},
  };
  ShellFixture f;
  f.Start();
  for (const auto& b : buttons)
    EXPECT_EQ(LoadedScreen(f, b.screen).Get<CommandButton>(b.button).Enabled(), b.enabled)
        << IdentityOf(b.screen).name << " " << b.button;

  // The order matters as much as the names, as the table is compared position by position; "%"
  // stands in it twice, at 6 and at 8.
  EXPECT_EQ(LoadedScreen(f, ScreenId::g8QyConfig).UnitNameTable,
            (std::vector<std::string>{"deg C", "deg F", "K", "mA", "mV", "V", "%", "Ohm", "%"}));
  // Starts as 41 empty strings, positions 0 to 40, of which six are then named. Comparing the
  // whole vector also demands that the gaps, such as 3 to 35, stay empty.
  std::vector<std::string> frequency_units(41);
  frequency_units[0] = "mHz";
  frequency_units[1] = "Hz";
  frequency_units[2] = "kHz";
  frequency_units[36] = "mV";
  frequency_units[39] = "mA";
  frequency_units[40] = "V";
  EXPECT_EQ(LoadedScreen(f, ScreenId::g2QyConfig_V2).UnitNameTable, frequency_units);
  // This screen has no such table, and its load must leave it empty.
  EXPECT_TRUE(LoadedScreen(f, ScreenId::QyConfig_V3).UnitNameTable.empty());

  for (ScreenId id : {ScreenId::g2UnivConfig, ScreenId::g8QyConfig}) {
    const auto& grid = LoadedScreen(f, id).Get<Grid>("RTDFlexGrid");
    EXPECT_EQ(grid.ColWidth(0), 500);
    EXPECT_EQ(grid.ColWidth(1), 1350);
  }
}

// The same row number means different units on the two screens: row 0 is "Hz" on QyConfig_V2 but
// "mHz" on g2QyConfig_V3. Code that works with the row instead of the text must know which screen
// it serves.
TEST(ScreensTest, EachScreensFrequencyUnitListsOfferItsOwnOrder) {
  const struct {
    ScreenId screen;
    std::vector<int> indices;
    std::vector<std::string> units;
  } screens[] = {
      {ScreenId::QyConfig_V2, {0, 1, 2, 3, 4}, {"Hz", "kHz", "mHz"}},
      {ScreenId::g2QyConfig_V3, {0, 1}, {"mHz", "Hz", "kHz"}},
  };
  ShellFixture f;
  f.Start();
  for (const auto& s : screens) {
    ConfigScreen& screen = LoadedScreen(f, s.screen);
    EXPECT_EQ(screen.Indices("cbo_unit"), s.indices) << IdentityOf(s.screen).name;
    for (int index : s.indices) {
      const auto& list = screen.Get<ComboBox>("cbo_unit", index);
      std::vector<std::string> units;
      for (int row = 0; row < list.ListCount(); ++row) units.push_back(list.List(row));
      EXPECT_EQ(units, s.units) << IdentityOf(s.screen).name << " " << index;
    }
  }
}

TEST(ScreensTest, TheDetailFrameOpensAndClosesWithItsButtons) {
  ShellFixture f;
  f.Start();
  // Goes through the start screen's model list, as a user would. ASSERT is used for the steps the
  // later ones depend on, so a refused click stops the test where it happened.
  ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(ShellFixture::RowOf("KiroSecond")));
  ConfigScreen& screen = f.Screen(ScreenId::g2QyConfig_V2);
  auto& frame = screen.Get<Frame>("fraDetailInfo");
  auto& open = screen.Get<CommandButton>("cmdDetailInfo");
  EXPECT_FALSE(frame.Visible()) << "hidden by the load";
  // The user actions report whether a user could have done them, so the page is brought to the
  // front before its button is clicked.
  ASSERT_TRUE(screen.Tabs().UserChooseTab(1));
  ASSERT_TRUE(open.UserClick());
  EXPECT_TRUE(frame.Visible());
  EXPECT_FALSE(open.Visible());
  // A second click must be refused, not toggle the frame: UserClick returns false on the hidden
  // button. Closing the frame brings the button back, which the last check confirms.
  EXPECT_FALSE(open.UserClick()) << "the open button is hidden while the frame is open";
  ASSERT_TRUE(screen.Get<CommandButton>("cmdCloseInfo").UserClick());
  EXPECT_FALSE(frame.Visible());
  EXPECT_TRUE(open.Visible());
}

// The model choice decides the cold-junction tab by the model's flag and, on two screens, closes
// the cold-junction entry frame. On the compact first generation the second item build has the last
// word: only a flag "False" disables the tab there.
TEST(ScreensTest, ModelChoiceSetsTheColdJunctionTabAndFrame) {
  const struct {
    ScreenId screen;
    // The flags go by page from 0, so the fifth one is for page 4, the cold-junction tab. In
    // "True,True,True,True,False,True,True" only that page is off.
    const char* tab_flags;  // the definition's "$SSTab" line; nullptr: none
    bool tab_enabled;
    bool frame_visible;
  } cases[] = {
      {ScreenId::g2QyConfig, "True,True,True,True,True,True,True", true, false},
      {ScreenId::g2QyConfig, nullptr, true, false},
      {ScreenId::g2QyConfig, "True,True,True,True,False,True,True", false, false},
      {ScreenId::g2UnivConfig, "True,True,True,True,False,True,True,True", false, true},
      {ScreenId::g8QyConfig, nullptr, true, false},
      {ScreenId::g8QyConfig, "True,True,True,True,False,True,True,True", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    ShellFixture f;
    // The row serves three times: it picks the definition file to overwrite, the model chosen on
    // the start screen and the same model chosen again on the opened screen.
    const int row = ShellFixture::RowOf(std::string(IdentityOf(c.screen).family_tag));
    if (c.tab_flags) {
      const DefinitionProfile& profile = DefinitionProfileOf(c.screen);
      // Replaces the model's definition with one that has no item rows, only the tab flags. It is
      // written before the program starts, so every later read of the file finds the flags.
      WriteCp932File(f.folder.path() / profile.folder / test_support::FixtureModels()[row].def_file,
                     {"$Data", "$SSTab", c.tab_flags, "$End"});
    }
    f.Start();
    ASSERT_TRUE(f.StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(row));
    ConfigScreen& screen = f.Screen(c.screen);
    // Set to the opposite of the expected state, so the check can't pass on what the first choice
    // left behind. Where true is expected the tab is disabled here, and the second choice has to
    // enable it.
    screen.Tabs().SetTabEnabled(4, !c.tab_enabled);
    // Opened by hand so that a model choice that closes it can be seen. On g2UnivConfig the frame
    // must still be open afterwards, because the choice there leaves it alone.
    screen.Get<Frame>("fraCJM").SetVisible(true);
    ASSERT_TRUE(screen.Get<ListBox>("lst_TypeSelect").UserChoose(row));
    EXPECT_EQ(screen.Tabs().TabEnabled(4), c.tab_enabled);
    EXPECT_EQ(screen.Get<Frame>("fraCJM").Visible(), c.frame_visible);
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

}  // namespace screens_test
}  // namespace virdal

namespace virdal {
namespace screens_test {

TEST(ScreenWindowTest, EveryScreenHasItsDesignedClientArea) {
  test_support::ShellFixture f;
  f.Start();
  for (const auto& screen : kScreens) {
    const ConfigScreen& form = f.Screen(screen.id);
    // The width differs on one screen only: QyConfig_V2 is 15 units narrower than the others. The
    // height is the same on every screen.
    EXPECT_EQ(form.ClientWidth(), screen.id == ScreenId::QyConfig_V2 ? 8865 : 8880) << screen.name;
    EXPECT_EQ(form.ClientHeight(), 6345) << screen.name;
  }
}

}  // namespace screens_test
}  // namespace virdal
