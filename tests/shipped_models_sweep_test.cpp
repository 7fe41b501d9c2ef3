// Every model of the shipped model list, used as a user would with the device of its model as it
// leaves the factory on the line: the model choice and NEW; CHECK after NEW; UPLOAD, CHECK,
// DOWNLOAD, SAVE, OPEN and SAVE again; monitoring; the feature buttons the screen offers. After the
// model choice every control of a shown row can be reached and no design placeholder is in view;
// after the steps each option shown chosen has its code in the value image and each value box
// shows what the image holds; after DOWNLOAD the device holds what was sent; a file opened and
// saved again is the same file, and opens to the same screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/file_filters.h"
#include "devsim/check_report.h"
#include "devsim/served_model.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "items/item_colors.h"
#include "items/item_profile.h"
#include "items/option_events.h"
#include "monitor/monitor_profile.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/config_file_fixture.h"
#include "support/installed_program.h"
#include "support/item_screen_snapshot.h"
#include "support/reachable.h"
#include "support/shipped_models.h"
#include "support/scratch_folder.h"
#include "transfer/send_list.h"

namespace virdal {
namespace shipped_models_sweep_test {

using test_support::BoxOf;
using test_support::OpenFixture;
using test_support::Reachable;

// The text without blanks at either end.
std::string TrimmedBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number, or a pair of numbers, the device keeps in its own format: "0.000" for "0.00" sent.
bool SameNumbersInDeviceFormat(const std::string& held, const std::string& sent) {
  const auto same = [](const std::string& a, const std::string& b) {
    return IsNumeric(a) && IsNumeric(b) && LeadingNumber(a) == LeadingNumber(b);
  };
  if (SecondToken(sent).empty()) return same(held, sent);
  return same(FirstToken(held), FirstToken(sent)) && same(SecondToken(held), SecondToken(sent));
}

// A saved file as a second SAVE writes it after OPEN: OPEN reads each field trimmed of blanks, so a
// value of blanks only (the blank tag CHECK stores) comes back as nothing.
std::string AsReadBack(const std::string& saved) {
  std::string expected;
  bool in_data = false;
  for (std::size_t at = 0; at < saved.size();) {
    const std::size_t end = saved.find("\r\n", at);
    const std::string line = saved.substr(at, end - at);
    at = end == std::string::npos ? saved.size() : end + 2;
    if (line.starts_with('$')) in_data = line == "$Data";
    const std::size_t value = line.find(',', line.find(',') + 1) + 2;
    if (in_data && !line.starts_with('$') && TrimmedBlanks(line.substr(value, line.size() - value - 1)).empty()) continue;
    expected += line + (end == std::string::npos ? "" : "\r\n");
  }
  return expected;
}

// What a file opened after UPLOAD shows, or saves again, otherwise than the uploaded screen, as the
// program is meant to:
// - G8YT2, G8YR2: UPLOAD shows the input limits converted to the range unit as plain decimals
//   ("-200"), a build shows them with three decimals ("-200.000"), and SAVE joins the boxes;
// - G2YPA2, G2YPB2: the size of a table read while the linearization is off is saved, but OPEN puts
//   the size back only into a linearizer grid that is shown;
// - QAE: UPLOAD refreshes only the rows it reads, so the monitored values' unit labels keep the
//   unit of the model choice until the monitor starts; a build after OPEN shows the input unit;
// - G2YU: UPLOAD shows the cold-junction replies with their unit, while the image keeps their
//   numbers (the value box of a row with a unit stores its number), which OPEN shows.
struct KnownDifference {
  const char* model;
  const char* shown;
  const char* saved;
};
constexpr KnownDifference kKnownDifferences[] = {
    {"G8YT2.def", "Text(20) ", "\"1\",\"15\","},  {"G8YT2.def", "Text(21) ", nullptr},
    {"G8YR2.def", "Text(20) ", "\"1\",\"15\","},  {"G8YR2.def", "Text(21) ", nullptr},
    {"G2YPA2.def", nullptr, "$TableSize"},         {"G2YPA2.def", nullptr, "\"5\",\"0\","},
    {"G2YPB2.def", nullptr, "$TableSize"},         {"G2YPB2.def", nullptr, "\"5\",\"0\","},
    {"QAE.def", "lbl_unit(12) ", nullptr},         {"QAE.def", "lbl_unit(14) ", nullptr},
    {"QAE.def", "lbl_unit(15) ", nullptr},         {"G2YU.def", "Text(12) ", nullptr},
    {"G2YU.def", "Text(13) ", nullptr},
};

bool Known(const std::string& model, const std::string& text, const char* KnownDifference::*part) {
  for (const KnownDifference& known : kKnownDifferences)
    if (model == known.model && known.*part && text.starts_with(known.*part)) return true;
  return false;
}

// The file's lines but those of the model's known differences.
std::string WithoutKnownLines(const std::string& model, const std::string& saved) {
  std::string kept;
  for (std::size_t at = 0; at < saved.size();) {
    const std::size_t end = std::min(saved.find("\r\n", at), saved.size());
    const std::string line = saved.substr(at, end - at);
    at = end + 2;
    if (!Known(model, line, &KnownDifference::saved)) kept += line + "\r\n";
  }
  return kept;
}

// The entries of the snapshot that the other one lacks, but the model's known differences.
std::vector<std::string> Missing(const std::string& model, const std::vector<std::string>& from,
                                 const std::vector<std::string>& in) {
  std::vector<std::string> missing;
  for (const std::string& entry : from)
    if (std::find(in.begin(), in.end(), entry) == in.end() && !Known(model, entry, &KnownDifference::shown))
      missing.push_back(entry);
  return missing;
}

// How long the user lets the monitor run, in virtual milliseconds: several passes on every screen.
constexpr int kMonitorMs = 20'000;

// What CHECK stores for a tag left blank, which its box keeps showing as blank.
constexpr std::string_view kBlankTag = "          ";

constexpr int kIconMask = 0x70;
constexpr int kCriticalIcon = 16;
constexpr int kExclamationIcon = 48;

// A box that tells of a failure: a warning with nothing to answer but OK. A warning that asks (the
// CJM frame's) is a question.
bool IsFailureBox(const ShownBox& box) {
  const int icon = box.style & kIconMask;
  return (icon == kCriticalIcon || icon == kExclamationIcon) && (box.style & 0x7) == 0;
}

// The controls a definition row names, by array.
struct RowControl {
  const char* array;
  DefinitionColumn column;
};
constexpr RowControl kRowControls[] = {
    {"lbl_Item", DefinitionColumn::kItemLabelIndex}, {"Label", DefinitionColumn::kTitleIndex},
    {"Text", DefinitionColumn::kTextIndex},          {"Combo", DefinitionColumn::kComboIndex},
    {"Frame", DefinitionColumn::kFrameIndex},        {"lbl_unit", DefinitionColumn::kUnitLabelIndex},
};

// Rows whose controls the Parts keep out of view after a model choice: the cold-junction values
// inside their frame until the user opens it, the supply voltage until the input code is "B", and
// the second generation's blocks that its model rules show by the chosen input.
bool HiddenByDesign(const Control& control) {
  for (const Control* at = &control; at; at = at->Container())
    if (at->Name() == "fraCJM") return true;
  return false;
}
struct RuleHiddenRow {
  const char* model;
  const char* item;
};
constexpr RuleHiddenRow kRuleHiddenRows[] = {
    {"G2YPA.def", "10"},   {"G2YPB.def", "10"},   {"G2YPA2.def", "11"}, {"G2YPA2.def", "12"},
    {"G2YPA2.def", "13"},  {"G2YPA2.def", "32"},  {"G2YPB2.def", "11"}, {"G2YPB2.def", "12"},
    {"G2YPB2.def", "13"},  {"G2YPB2.def", "32"},
};

// The design captions that stand for a control no model has filled in.
struct Placeholder {
  const char* array;
  const char* caption;
};
constexpr Placeholder kPlaceholders[] = {{"lbl_Item", "Item"}, {"Label", "Label"}, {"lbl_unit", "UNIT"}};

struct Sweep {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;

  Sweep() {
    for (int n = 0; n < 10'000; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  }

  ConfigScreen& s() { return *screen; }
  const std::vector<ShownBox>& Log() const { return program.headless.messages.Log(); }

  // The user clicks the button, first choosing the tab page it stands on as a user would.
  void Click(const std::string& button) {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    auto& control = s().Get<CommandButton>(button);
    test_support::ChooseTabOf(control);
    control.UserClick();
  }

  void ExpectNoFailure() const {
    for (const ShownBox& box : Log()) EXPECT_FALSE(IsFailureBox(box)) << box.title << ": " << box.prompt;
  }

  int Field(int row, DefinitionColumn column) const {
    return ControlIndexAt(screen->Definition.Data, row, ColumnIndex(screen->Definition.Profile.layout, column));
  }
  bool RowShown(int row) const {
    return screen->Definition.Data.Cell(row, ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kShown)) ==
           "Y";
  }
  std::string RowName(int row) const {
    return screen->Definition.Data.Cell(row, 0) + "," + screen->Definition.Data.Cell(row, 1);
  }

  bool RuleHidden(int row) const {
    for (const RuleHiddenRow& hidden : kRuleHiddenRows)
      if (screen->DefFileName == hidden.model && screen->Definition.Data.Cell(row, 1) == hidden.item) return true;
    return false;
  }

  // After a model choice: every control of a shown row can be reached, and no design placeholder
  // is in view.
  void ExpectEveryShownRowReachable() const {
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row) {
      if (!RowShown(row) || RuleHidden(row)) continue;
      for (const RowControl& named : kRowControls) {
        const int index = Field(row, named.column);
        if (index < 0) continue;
        const Control* control = screen->Find<Control>(named.array, index);
        if (control && HiddenByDesign(*control)) continue;
        EXPECT_TRUE(control && Reachable(*control)) << RowName(row) << ": " << named.array << "(" << index << ")";
      }
    }
  }

  void ExpectNoPlaceholderInView() const {
    for (const Placeholder& placeholder : kPlaceholders)
      for (int index : screen->Indices(placeholder.array)) {
        const auto* label = screen->Find<Label>(placeholder.array, index);
        if (label && Reachable(*label)) {
          EXPECT_NE(label->Caption(), placeholder.caption) << placeholder.array << "(" << index << ")";
        }
      }
  }

  // Each option group of the item screen whose choice is in view holds the chosen option's code in
  // the value image, as a click on it would store it.
  void ExpectChosenOptionsStored() {
    if (!HasItemProfile(screen->id())) return;
    for (const OptionGroupProfile& group : ItemProfileOf(screen->id()).option_groups) {
      for (int index : screen->Indices(std::string(group.buttons))) {
        const auto* button = screen->Find<OptionButton>(std::string(group.buttons), index);
        if (!button || !button->Value() || !Reachable(*button)) continue;
        const ConfigImage held = screen->Image;
        StoreOptionValue(*screen, group, index);
        EXPECT_EQ(test_support::ImageValues(screen->Image), test_support::ImageValues(held))
            << group.buttons << "(" << index << ") is shown chosen";
        screen->Image = held;
      }
    }
  }

  // Each value box of a shown row on a screen that shows values as stored holds the row's value.
  void ExpectValueBoxesShowTheImage() const {
    if (!HasItemProfile(screen->id()) || ItemProfileOf(screen->id()).value_text != ValueText::kAsStored) return;
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row) {
      const int index = Field(row, DefinitionColumn::kTextIndex);
      // A live value shares its item with the row that sets it, whose value the image holds.
      if (index < 0 || !RowShown(row) || screen->Definition.Data.Cell(row, 1).ends_with("_mon")) continue;
      const auto* box = screen->Find<TextBox>("Text", index);
      if (!box || !Reachable(*box)) continue;
      const ItemAddress address = ItemAddressOf(screen->Definition.Data, row);
      const std::string& held = screen->Image.Value(address.group, address.item);
      if (box->Text().empty() && held == kBlankTag) continue;
      EXPECT_EQ(box->Text(), held) << RowName(row) << ": Text(" << index << ")";
    }
  }

  // A text of the option the code names in the row's option section: the device answers an option
  // item with one of its texts.
  bool IsTextOfOption(const std::string& group, const std::string& item, const std::string& code,
                      const std::string& text) const {
    const int row = FindItemRow(screen->Definition.Data, group, item);
    if (row < 0 || row >= screen->Definition.Data.rows()) return false;
    const std::string& key =
        screen->Definition.Data.Cell(row, ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kOptionKey));
    if (key.empty()) return false;
    const TextTable& options = screen->Definition.Option(key);
    for (int option = 0; option < options.rows(); ++option) {
      if (options.Cell(option, 0) != code) continue;
      for (int field = 1; field < options.fields(); ++field)
        if (!text.empty() && options.Cell(option, field) == text) return true;
    }
    return false;
  }

  static bool IsMicroType(const std::string& item) { return item == "10" || item == "11" || item == "41"; }

  // The device holds every listed item DOWNLOAD sends: as sent, or, for an option sent as its
  // code, as a text of that option.
  void ExpectDeviceHoldsWhatIsSent() {
    const SendList list = BuildSendList(*screen);
    for (int slot = 0; slot < list.slots(); ++slot) {
      const std::string& sent = list.Cell(slot, SendColumn::kValueToSend);
      if (sent.empty() || sent == "NEEDLESS") continue;
      const std::string group = list.Cell(slot, SendColumn::kGroup);
      const std::string item = list.Cell(slot, SendColumn::kItemKey);
      if (!program.store().Has(group, item)) continue;
      const std::string held = program.store().Value(group, item);
      if (held == TrimmedBlanks(list.Cell(slot, SendColumn::kStoredValue))) continue;
      if (IsTextOfOption(group, item, sent, held)) continue;
      // The version before the tag is the device's own: it keeps the tag.
      if (item == "90_tag" && held == SecondToken(sent)) continue;
      // A micro type is held as the row sent and the index of the unit it measures in.
      if (screen->id() == ScreenId::g8QyConfig && IsMicroType(item) && FirstToken(held) == sent) continue;
      if (SameNumbersInDeviceFormat(held, sent)) continue;
      EXPECT_EQ(held, sent) << group << "," << item;
    }
  }

  // Some value box of a shown row is empty, unlocked and in view.
  void ExpectABlankBoxInView() const {
    for (int index : screen->Indices("Text")) {
      const auto* box = screen->Find<TextBox>("Text", index);
      if (box && box->Text().empty() && !box->Locked() && box->Enabled() && Reachable(*box)) return;
    }
    ADD_FAILURE() << "CHECK named a blank box, but none is in view";
  }

  // CHECK painted some value box inverted, and every one it painted is in view.
  void ExpectInvertedBoxesInView() const {
    int inverted = 0;
    for (int index : screen->Indices("Text")) {
      const auto* box = screen->Find<TextBox>("Text", index);
      if (!box || box->BackColor() != ItemColors::kInvalidBack) continue;
      ++inverted;
      EXPECT_TRUE(Reachable(*box)) << "Text(" << index << ") is inverted out of view";
    }
    EXPECT_GT(inverted, 0) << "CHECK found invalid data, but painted no box";
  }

  void ExpectLastBox(const ShownBox& expected) const {
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), expected) << Shown() << devsim::ItemsMarkedInvalid(*screen);
  }
  std::string Shown() const {
    std::string text;
    for (const ShownBox& box : Log()) text += "[" + box.title + "] " + box.prompt + "\n";
    return text;
  }

  void Save(const std::filesystem::path& file) {
    program.headless.files.Choose(file.string());
    Click("cmdSave");
    ExpectLastBox(BoxOf(MsgSaveComplete));
  }
  void Open(const std::filesystem::path& file) {
    program.headless.files.Choose(file.string());
    Click("cmdOpen");
    ExpectNoFailure();
  }

  test_support::ScratchFolder folder;
};

class ShippedModelSweepTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedModelSweepTest, TheChosenModelsScreenIsCompleteAndShowsWhatItStores) {
  Sweep sweep;
  {
    SCOPED_TRACE("model choice");
    sweep.screen = &sweep.program.Start(GetParam());
    sweep.ExpectEveryShownRowReachable();
    sweep.ExpectNoPlaceholderInView();
    sweep.ExpectChosenOptionsStored();
  }
  {
    SCOPED_TRACE("NEW");
    sweep.Click("cmdNew");
    sweep.ExpectNoFailure();
    sweep.ExpectChosenOptionsStored();
    sweep.ExpectValueBoxesShowTheImage();
  }
}

// CHECK after NEW passes, or shows the user the blank or invalid boxes to fill in.
TEST_P(ShippedModelSweepTest, CheckAfterNewPassesOrNamesABlankBoxInView) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start(GetParam());
  sweep.Click("cmdNew");
  sweep.Click("cmdCheck");
  ASSERT_FALSE(sweep.Log().empty());
  if (sweep.Log().back() == test_support::kBlankTextBoxBox) {
    sweep.ExpectABlankBoxInView();
  } else if (sweep.Log().back() == test_support::kInvalidDataBox) {
    sweep.ExpectInvertedBoxesInView();
  } else {
    sweep.ExpectLastBox(test_support::kCheckCompleteBox);
  }
  sweep.ExpectValueBoxesShowTheImage();
}

// What the device holds is uploaded, checked, sent back and saved, with no box typed (a box out of
// view, such as the universal input's cold-junction values, is no blank the user must fill); the
// saved file opens to the same screen and saves the same bytes.
TEST_P(ShippedModelSweepTest, WhatTheScreenShowsIsWhatIsCheckedSentUploadedAndSaved) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start(GetParam());
  {
    SCOPED_TRACE("UPLOAD");
    sweep.Click("cmdUpload");
    sweep.ExpectLastBox(BoxOf(MsgUploadComplete));
    sweep.ExpectChosenOptionsStored();
    sweep.ExpectValueBoxesShowTheImage();
  }
  {
    SCOPED_TRACE("CHECK");
    sweep.Click("cmdCheck");
    sweep.ExpectLastBox(test_support::kCheckCompleteBox);
    sweep.ExpectValueBoxesShowTheImage();
  }
  {
    SCOPED_TRACE("DOWNLOAD");
    sweep.Click("cmdDownload");
    sweep.ExpectLastBox(BoxOf(MsgDownloadComplete));
    sweep.ExpectDeviceHoldsWhatIsSent();
    sweep.ExpectValueBoxesShowTheImage();
  }
  {
    SCOPED_TRACE("SAVE, OPEN, SAVE");
    sweep.Save(sweep.folder / "first.cfg");
    const std::vector<std::string> shown = test_support::ItemScreenSnapshot(sweep.s());
    sweep.Open(sweep.folder / "first.cfg");
    const std::vector<std::string> reopened = test_support::ItemScreenSnapshot(sweep.s());
    EXPECT_EQ(Missing(GetParam(), shown, reopened), std::vector<std::string>{}) << "shown before SAVE, not after OPEN";
    EXPECT_EQ(Missing(GetParam(), reopened, shown), std::vector<std::string>{}) << "shown after OPEN, not before SAVE";
    sweep.ExpectChosenOptionsStored();
    sweep.ExpectValueBoxesShowTheImage();
    sweep.Save(sweep.folder / "second.cfg");
    EXPECT_EQ(WithoutKnownLines(GetParam(), test_support::FileBytes(sweep.folder / "second.cfg")),
              WithoutKnownLines(GetParam(), AsReadBack(test_support::FileBytes(sweep.folder / "first.cfg"))));
  }
}

// The values of the image but the monitored items', which monitoring writes as it shows them.
std::vector<std::tuple<int, int, std::string>> ConfigurationValues(const ConfigScreen& screen) {
  std::vector<std::tuple<int, int, std::string>> values = test_support::ImageValues(screen.Image);
  std::erase_if(values, [&](const auto& value) {
    for (const MonitorPassItem& item : MonitorProfileOf(screen.id()).pass)
      if (std::get<0>(value) == 1 && std::get<1>(value) == std::stoi(std::string(item.code))) return true;
    return false;
  });
  return values;
}

// Monitoring after UPLOAD: ON runs until the user clicks OFF, shows a reading in the box of every
// monitored item in view, and leaves the configuration as it was.
TEST_P(ShippedModelSweepTest, MonitoringShowsEveryMonitoredValueInView) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start(GetParam());
  sweep.Click("cmdUpload");
  auto& on = sweep.s().Get<CommandButton>("cmdMonitorON");
  if (!Reachable(on) || !on.Enabled()) GTEST_SKIP() << "the model's screen offers no monitoring";
  const auto configuration = ConfigurationValues(sweep.s());
  auto& runtime = sweep.program.headless.runtime;
  runtime.At(runtime.Now() + kMonitorMs, [&sweep] { sweep.s().Get<CommandButton>("cmdMonitorOFF").UserClick(); });
  sweep.Click("cmdMonitorON");

  sweep.ExpectNoFailure();
  EXPECT_FALSE(sweep.program.app.globals().CommBusy);
  int in_view = 0;
  for (const MonitorPassItem& item : MonitorProfileOf(sweep.s().id()).pass) {
    if (!item.models.empty() && std::ranges::find(item.models, GetParam()) == item.models.end()) continue;
    const int row = FindItemRow(sweep.s().Definition.Data, "01", item.code);
    const int index = row < 0 ? -1 : sweep.Field(row, DefinitionColumn::kTextIndex);
    const auto* box = index < 0 || !sweep.RowShown(row) ? nullptr : sweep.s().Find<TextBox>("Text", index);
    if (box && Reachable(*box)) {
      ++in_view;
      EXPECT_FALSE(box->Text().empty()) << "item " << item.code;
    }
  }
  EXPECT_GT(in_view, 0) << "no monitored value in view";
  EXPECT_EQ(ConfigurationValues(sweep.s()), configuration);
}

// The user's value for the output simulation, typed into the box of the model's set row.
void TypeSimulatedOutput(Sweep& sweep) {
  for (int row = 0; row < sweep.s().Definition.Profile.data_rows; ++row) {
    const std::string& key = sweep.s().Definition.Data.Cell(row, 1);
    if ((key != "03_set" && key != "24_set") || !sweep.RowShown(row)) continue;
    const int index = sweep.Field(row, DefinitionColumn::kTextIndex);
    auto* box = index < 0 ? nullptr : sweep.s().Find<TextBox>("Text", index);
    if (!box || !Reachable(*box) || box->Locked()) continue;
    test_support::ChooseTabOf(*box);
    box->UserType("50");
  }
}

// The user turns the linearization on, where the model offers it, so that its table can be used.
void ChooseLinearization(Sweep& sweep) {
  auto* on = sweep.s().Find<OptionButton>("Opt_Lnr", 1);
  if (!on || !Reachable(*on)) return;
  test_support::ChooseTabOf(*on);
  on->UserClick();
}

// The two points of a straight table the user enters before WRITE IN, where the table read out
// from a device as it leaves the factory is empty, and the table's size where it has a size box.
void EnterStraightTable(Sweep& sweep) {
  auto* grid = sweep.s().Find<Grid>("LnrFlexGrid");
  if (!grid || !grid->TextMatrix(1, 1).empty()) return;
  for (int point : {1, 2})
    for (int column : {1, 2}) grid->SetTextMatrix(point, column, point == 1 ? "0.00" : "100.00");
  if (auto* size = sweep.s().Find<TextBox>("txtSize"); size && Reachable(*size)) size->SetText("2");
}

// A feature of the model's screen the user tries after UPLOAD: what is done first, the button,
// whether the device stays held for the feature afterwards (the simulated output until OFF, where
// the screen offers OFF; a counter's preset on the same button ends at once), and whether the step
// ends that hold (its button is left to the user while the hold locks the tabs).
struct FeatureStep {
  const char* name;
  void (*before)(Sweep&);
  const char* button;
  bool holds = false;
  bool ends_hold = false;
};
const FeatureStep kFeatureSteps[] = {
    {"output simulation", TypeSimulatedOutput, "cmdSet", true},
    {"output simulation off", nullptr, "cmdStatusMonOFF", false, true},
    {"Modbus READ OUT", nullptr, "cmdReadOutModbus"},
    {"Modbus WRITE IN", nullptr, "cmdWriteInModbus"},
    {"table READ OUT", ChooseLinearization, "cmdReadOutTable"},
    {"table WRITE IN", EnterStraightTable, "cmdWriteInTable"},
    {"CJM", nullptr, "cmdChangeCJM"},
    {"CJM closed", nullptr, "cmdCancelCJM"},
};

// Each feature the model's screen offers completes without a failure and leaves every value box
// showing what the image holds.
TEST_P(ShippedModelSweepTest, EachFeatureInViewCompletesAndShowsWhatItStores) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start(GetParam());
  sweep.Click("cmdUpload");
  const auto offered = [&sweep](const char* name) {
    const auto* button = sweep.s().Find<CommandButton>(name);
    return button && Reachable(*button) && button->Enabled();
  };
  const bool offers_off = offered("cmdStatusMonOFF");
  for (const FeatureStep& step : kFeatureSteps) {
    SCOPED_TRACE(step.name);
    if (step.before) step.before(sweep);
    if (!(step.ends_hold ? offers_off : offered(step.button))) continue;
    sweep.Click(step.button);
    sweep.ExpectNoFailure();
    EXPECT_EQ(sweep.program.app.globals().CommBusy, step.holds && offers_off);
    sweep.ExpectValueBoxesShowTheImage();
  }
}

// An adjustment of the model's screen the user tries after UPLOAD: its button; for a START/STOP
// loop the step the user presses once the loop runs; the device item the adjustment acts on, and
// either the line it makes the device hear after the selection of that item or, for a step the
// loop computes from the device's value, the change of that value. A one-shot command has no step.
struct AdjustmentStep {
  const char* name;
  const char* button;
  const char* step = nullptr;
  const char* item = nullptr;
  const char* heard = nullptr;
  double change = 0;
};
// The threshold's item by screen: the frequency screen keeps it in item 30.
constexpr const char* kThresholdItem = "threshold";
const AdjustmentStep kAdjustmentSteps[] = {
    {"threshold", "cmdThresholdStart", "cmdThresholdP001", kThresholdItem, nullptr, 0.01},
    {"output zero trim", "cmdOutZeroStart", "cmdOutZeroP001", "29", "DZ1"},
    {"output span trim", "cmdOutSpanStart", "cmdOutSpanM001", "29", "DS-1"},
    {"output 1 zero", "cmdOut1ZeroStart", "cmdOut1ZeroP001", "19", nullptr, 0.01},
    {"output 1 span", "cmdOut1SpanStart", "cmdOut1SpanM001", "20", nullptr, -0.01},
    {"output 2 zero", "cmdOut2ZeroStart", "cmdOut2ZeroP001", "44", nullptr, 0.01},
    {"output 2 span", "cmdOut2SpanStart", "cmdOut2SpanM001", "45", nullptr, -0.01},
    {"zero capture", "Command_I12", nullptr, "12", "D"},
    {"span capture", "Command_I13", nullptr, "13", "D"},
    {"compensation READ OUT", "cmdReadOutComp", nullptr, "27", "DD"},
    {"line resistance set", "cmdLineSet", nullptr, "27", "DZ"},
    {"line resistance reset", "cmdLineReset", nullptr, "27", "DR"},
    {"0% position", "cmd0Per", nullptr, "27", "DZ"},
    {"100% position", "cmd100Per", nullptr, "27", "DS"},
    {"calibration reset", "cmdCalReset", nullptr, "27", "DR"},
};

// The device item the adjustment acts on, on this screen.
std::string AdjustedItem(const ConfigScreen& screen, const AdjustmentStep& adjustment) {
  if (std::string_view(adjustment.item) != kThresholdItem) return adjustment.item;
  return screen.id() == ScreenId::g2QyConfig_V2 ? "30" : "09";
}

// The lines that followed a selection of the item.
std::vector<std::string> LinesAfterSelecting(const std::vector<std::string>& heard, const std::string& item) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at + 1 < heard.size(); ++at)
    if (heard[at] == "I" + item) lines.push_back(heard[at + 1]);
  return lines;
}

// The number the device holds for the item, without the text its answers put before it.
double HeldNumber(Sweep& sweep, const std::string& item) {
  return LeadingNumber(StripNonNumericLeft(sweep.program.store().Value("01", item)));
}

// How long the user lets a loop run before the step, and after it before STOP, in virtual ms.
constexpr int kBeforeStepMs = 3'000;
constexpr int kBeforeStopMs = 5'000;

// START of the loop, the step once it shows STOP with its steps on, STOP after some passes.
void RunLoopOnce(Sweep& sweep, const AdjustmentStep& adjustment) {
  auto& runtime = sweep.program.headless.runtime;
  auto& start = sweep.s().Get<CommandButton>(adjustment.button);
  auto& step = sweep.s().Get<CommandButton>(adjustment.step);
  bool running = false;
  const auto stepping = runtime.At(runtime.Now() + kBeforeStepMs, [&] {
    running = start.Caption() == "STOP" && step.Enabled();
    step.UserClick();
  });
  const auto stopping = runtime.At(runtime.Now() + kBeforeStepMs + kBeforeStopMs, [&] { start.UserClick(); });
  sweep.Click(adjustment.button);
  // A loop that ended by itself leaves the user's later clicks undone.
  runtime.Cancel(stepping);
  runtime.Cancel(stopping);
  EXPECT_TRUE(running) << "the loop ran with its steps on";
  EXPECT_EQ(start.Caption(), "START");
  EXPECT_FALSE(step.Enabled());
}

// Each adjustment the model's screen offers runs against the device: a loop starts, takes one step
// and stops; a command completes and shows the device's answer; no failure is shown, the device is
// back in monitor mode and every value box shows what the image holds.
TEST_P(ShippedModelSweepTest, EachAdjustmentInViewRunsAgainstTheDevice) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start(GetParam());
  sweep.Click("cmdUpload");
  int offered = 0;
  for (const AdjustmentStep& adjustment : kAdjustmentSteps) {
    SCOPED_TRACE(adjustment.name);
    const auto* button = sweep.s().Find<CommandButton>(adjustment.button);
    if (!button || !Reachable(*button) || !button->Enabled()) continue;
    ++offered;
    const std::string item = AdjustedItem(sweep.s(), adjustment);
    const double before = HeldNumber(sweep, item);
    if (adjustment.step) RunLoopOnce(sweep, adjustment);
    else sweep.Click(adjustment.button);
    sweep.ExpectNoFailure();
    EXPECT_FALSE(sweep.program.app.globals().CommBusy);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(sweep.program.served->device().Mode(), "0") << "the device is back in monitor mode";
    if (adjustment.heard) {
      const auto lines = LinesAfterSelecting(sweep.program.line.Transcript(), item);
      EXPECT_NE(std::ranges::find(lines, adjustment.heard), lines.end()) << "item " << item << " heard no " << adjustment.heard;
    } else {
      EXPECT_NEAR(HeldNumber(sweep, item) - before, adjustment.change, 1e-9) << "item " << item;
    }
    sweep.ExpectValueBoxesShowTheImage();
  }
  if (offered == 0) GTEST_SKIP() << "the model's screen offers no adjustment";
}

// After an UPLOAD that found the linearization off and no user table, the universal compact
// screen's table tab holds no table; once the user turns the linearization on, WRITE IN writes the
// linearizer's points to the linearizer's item.
TEST(ShippedModelSweepTest, TheLinearizationTurnedOnAfterUploadMakesTheTableTabHoldTheLinearizer) {
  Sweep sweep;
  sweep.screen = &sweep.program.Start("G2YU.def");
  sweep.Click("cmdUpload");
  ChooseLinearization(sweep);
  EnterStraightTable(sweep);

  sweep.Click("cmdWriteInTable");

  EXPECT_EQ(sweep.Log(), std::vector<ShownBox>{BoxOf(MsgTableWritten)});
  const auto& heard = sweep.program.line.Transcript();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "I62"), heard.end());
  EXPECT_EQ(std::find(heard.begin(), heard.end(), "I61"), heard.end());
  EXPECT_EQ(sweep.s().ActiveTable, ActiveTableKind::kLinearizer);
}

// The pulse models without a linearization option keep the linearizer tab their definition turns
// off through UPLOAD, CHECK and DOWNLOAD.
TEST(ShippedModelSweepTest, AModelWithoutLinearizationKeepsItsLinearizerTabOffThroughTheTransfers) {
  for (const char* model : {"G2YPB.def", "G2YPB2.def"}) {
    SCOPED_TRACE(model);
    Sweep sweep;
    sweep.screen = &sweep.program.Start(model);
    for (const char* button : {"cmdUpload", "cmdCheck", "cmdDownload"}) {
      sweep.Click(button);
      EXPECT_FALSE(sweep.s().Tabs().TabEnabled(3)) << button;
    }
    EXPECT_EQ(sweep.s().Definition.TabFlags.Cell(0, 3), "False");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedModel, ShippedModelSweepTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace shipped_models_sweep_test
}  // namespace virdal
