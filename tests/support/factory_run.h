#pragma once

// The installed program on a shipped model against its simulated device, for tests that type into
// its boxes and cells as a user does and read what the device hears.

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/shipped_models.h"

namespace virdal::test_support {

// How a text comes into a box: typed key by key, or put in whole, as an input method commits its
// composition and as a paste does.
struct Entry {
  const char* way;
  void (*enter)(TextBox& box, const std::string& text);
};
inline const Entry kEntries[] = {
    {"typed", [](TextBox& box, const std::string& text) { box.UserType(text); }},
    {"committed or pasted", [](TextBox& box, const std::string& text) { box.SetText(text, Cause::User); }},
};

// What the device hears of a DOWNLOAD that CHECK stopped, by the family: its identity asked where
// the family asks it first, and monitor mode written.
inline const std::vector<std::string> kIdentityThenMonitor = {"G00", "I99", "D", "G01", "I01", "D0"};
inline const std::vector<std::string> kRomThenMonitor = {"G00", "I99", "G01", "I10", "G01", "I01", "D0"};
inline const std::vector<std::string> kRomOnlyThenMonitor = {"G00", "I99", "G01", "I01", "D0"};
inline const std::vector<std::string> kMonitorOnly = {"G01", "I01", "D0"};
inline const std::vector<std::string> kIdentityAndModeThenMode = {"G00", "I01", "D", "G01", "I00", "D", "G01", "I01", "D0"};
// The second compact generation asks its status and writes monitor mode to its mode item, 22.
inline const std::vector<std::string> kStatusThenMonitor = {"G01", "I01", "D", "G01", "I22", "D0"};
// The compact first generation reads the device's EEPROM in programming mode before CHECK.
inline const std::vector<std::string> kEepromThenMonitor = {"G00", "I99", "G01", "I01", "D1", "G01", "I00",
                                                            "G99", "I10", "DS004D-1", "D", "G01", "I10", "D",
                                                            "G01", "I11", "D",   "G01", "I01", "D0"};

// The last box shown; none when nothing was shown.
inline ShownBox Last(const std::vector<ShownBox>& shown) { return shown.empty() ? ShownBox{} : shown.back(); }

// The installed program on a shipped model, its device as it leaves the factory on the line,
// UPLOAD done (or, where asked, not yet); every question answered so that the step goes on.
struct FactoryRun : ServedProgram {
  ConfigScreen* screen = nullptr;

  // The model chosen on a freshly started program, nothing uploaded yet.
  struct BeforeUpload {};
  FactoryRun(const std::string& model, BeforeUpload) {
    for (int n = 0; n < 1000; ++n) headless.messages.AnswerWith(AnswerSoTheStepGoesOn);
    screen = &Start(model);
  }
  explicit FactoryRun(const std::string& model, const std::map<std::string, std::string>& device_holds = {})
      : FactoryRun(model, BeforeUpload{}) {
    for (const auto& [item, value] : device_holds) store().SetValue("01", item, value);
    EXPECT_EQ(Last(Press("cmdUpload")), BoxOf(MsgUploadComplete)) << model;
  }

  // The boxes the button showed; the device's transcript starts with its press.
  std::vector<ShownBox> Press(const std::string& button) {
    headless.messages.ClearLog();
    line.ClearTranscript();
    auto& control = screen->Get<CommandButton>(button);
    ChooseTabOf(control);
    control.UserClick();
    return headless.messages.Log();
  }

  TextBox& Box(const std::string& item) const {
    return screen->Get<TextBox>("Text", FindItemTextIndex(screen->Definition.Data, "01", item));
  }
  void Enter(TextBox& box, const std::string& text, const Entry& entry) {
    ChooseTabOf(box);
    entry.enter(box, text);
  }

  // A cell typed as the user types it: a click opens the screen's editor, MODIFY or OK stores it.
  void EnterCell(Grid& grid, int row, int col, const std::string& text, const Entry& entry) {
    ChooseTabOf(grid);
    ASSERT_TRUE(grid.UserClickCell(row, col));
    entry.enter(screen->Get<TextBox>("txtLnrNewValue"), text);
    auto* modify = screen->Find<CommandButton>("cmdLnrChangeOK");
    ASSERT_TRUE(
        (modify && Reachable(*modify) ? *modify : screen->Get<CommandButton>("Lnr_OK")).UserClick());
  }

  std::map<std::pair<std::string, std::string>, std::string> Held() const { return served->device().store().Values(); }

  // The data commands that wrote a value after the selection of the device item (a read sends "D"
  // alone); the micro screen selects a range by its first end's key ("I14_0").
  std::vector<std::string> WritesTo(const std::string& item_key) const {
    const std::string select = "I" + item_key.substr(0, 2);
    std::vector<std::string> writes;
    const std::vector<std::string>& heard = line.Transcript();
    for (std::size_t at = 0; at + 1 < heard.size(); ++at)
      if ((heard[at] == select || heard[at].starts_with(select + "_")) && heard[at + 1].size() > 1 &&
          heard[at + 1].starts_with('D'))
        writes.push_back(heard[at + 1]);
    return writes;
  }
  // Every data command that wrote a value.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    std::ranges::copy_if(line.Transcript(), std::back_inserter(writes),
                         [](const std::string& heard) { return heard.size() > 1 && heard.starts_with('D'); });
    return writes;
  }
};

inline bool Inverted(const TextBox& box) { return box.BackColor() == ItemColors::kInvalidBack; }

// The linearization turned on, which opens the table to the user.
inline void LinearizationOn(FactoryRun& run) {
  OptionButton& on = run.screen->Get<OptionButton>("Opt_Lnr", 1);
  ChooseTabOf(on);
  on.UserClick();
}

// The points (0, 0) and (100, 100) typed into the first two rows of a table's grid.
inline void TypeTwoPoints(FactoryRun& run, const std::string& grid) {
  for (int point : {1, 2})
    for (int col : {1, 2})
      run.EnterCell(run.screen->Get<Grid>(grid), point, col, point == 1 ? "0" : "100", kEntries[0]);
}

// The third generation's 16-point table turned on, with those two points.
inline void SixteenPointTableOn(FactoryRun& run) {
  OptionButton& on = run.screen->Get<OptionButton>("Opt_Table", 1);
  ChooseTabOf(on);
  on.UserClick();
  TypeTwoPoints(run, "LnrFlexGrid");
}

// The user table that the input type the list offers last chooses, in its grid (the thermocouple
// table's "TCFlexGrid", the RTD table's "RTDFlexGrid"), with the points typed, their count as its
// size, and its step and base.
inline void FillUserTable(FactoryRun& run, const std::string& grid_name, const std::vector<std::string>& points,
                          const std::string& step = "1", const std::string& base = "0") {
  ComboBox& types = run.screen->Get<ComboBox>("Combo", 0);
  ChooseTabOf(types);
  types.UserChoose(types.ListCount() - 1);
  Grid& grid = run.screen->Get<Grid>(grid_name);
  for (std::size_t at = 0; at < points.size(); ++at)
    run.EnterCell(grid, static_cast<int>(at) + 1, 1, points[at], kEntries[0]);
  const std::string size = std::to_string(points.size());
  for (const auto& [field, text] : {std::pair{"txtSize", size}, {"txtStep", step}, {"txtBase", base}})
    run.screen->Get<TextBox>(field).UserType(text);
}

// The user thermocouple table chosen by the input type, with the points typed and its fields.
inline void FillUserThermocoupleTable(FactoryRun& run, const std::vector<std::string>& points) {
  FillUserTable(run, "TCFlexGrid", points);
}

}  // namespace virdal::test_support
