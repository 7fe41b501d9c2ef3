// What single families add to UPLOAD: the counters' replies, the micro screen's temperature
// ranges and unit labels, the pulse screen's unit labels, the setpoints of input code "B", the
// linearizer steps by model and the refresh of the third generation's lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/definition_lines.h"
#include "support/upload_fixture.h"
#include "transfer/after_upload_display.h"

namespace virdal {
namespace upload_family_steps_test {

using test_support::BoxOf;
using test_support::ConfigLines;
using test_support::DefinitionFile;
using test_support::ItemLine;
using test_support::UploadFixture;

// Starts the screen on a model named by its definition file. The helper exists because a model
// with no row in the list has to be added, under the id of the screen it belongs to, before
// StartOnModel is called with its name.
ConfigScreen& StartOnListedModel(UploadFixture& f, ScreenId id, const std::string& def_file,
                                 const std::vector<std::string>& definition) {
  // A negative row means the list lacks the model. One that is already listed keeps its row, so no
  // second entry is made for it.
  if (f.RowOfModel(def_file) < 0) f.AddFirstSeriesModel(def_file, id);
  return f.StartOnModel(id, definition, def_file);
}

// The counters' items as the device reports them: frequency and duty with their prefix and unit,
// the count direction as its code text.
std::vector<std::string> CounterModel(const std::string& def_file) {
  // The two counters number the same four quantities differently: frequency is item 06 on QDK2 and
  // 07 on the other, duty 07 or 08, the plain item 08 or 06, the direction 09 or 10.
  const bool qdk2 = def_file == "QDK2.def";
  // The direction item takes the key "$I09QDK2" for both models, even where its number is 10, so
  // both translate the code by the same two lines: U gives UP and D gives DOWN.
  return DefinitionFile({{.item = qdk2 ? "06" : "07", .upload = "Y", .shown = "N", .reply_prefix = "MF:"},
                         {.item = qdk2 ? "07" : "08", .upload = "Y", .shown = "N", .reply_prefix = "PD:"},
                         {.item = qdk2 ? "08" : "06", .upload = "Y", .shown = "N"},
                         {.item = qdk2 ? "09" : "10", .upload = "Y", .shown = "N", .key = "$I09QDK2"}},
                        {"$I09QDK2", "0,U,UP", "1,D,DOWN"});
}

// Each case lets the device answer, runs a whole UPLOAD and compares the value image, so what is
// tested is the stored text and not the raw reply. Only the items named in a case are compared.
TEST(UploadFamilyStepsTest, TheCountersRepliesLoseTheirUnitsAndNameTheirDirection) {
  // The value goes into the device's store and the stored text is what the image must hold. When
  // an answer is given, the value is ignored and the device sends that text as it stands.
  struct Reply {
    const char* item;
    const char* value;
    const char* stored;
    // The whole answer instead of the value with prefix and unit.
    const char* answer = nullptr;
  };
  struct Case {
    const char* def_file;
    std::vector<Reply> replies;
  };
  // The second case sends frequency and duty replies with no number in them, "DMF:z" and "DPD:",
  // and both must end as an empty value. In the third, the direction "X" matches neither code of
  // the list and is therefore kept unchanged.
  const Case cases[] = {
      {"QDK2.def", {{"06", "10000", "10000"}, {"07", "50", "50"}, {"08", "12X", "12X"}, {"09", "U", "UP"}}},
      {"QDK2.def", {{"06", "", "", "DMF:z"}, {"07", "", "", "DPD:"}, {"09", "D", "DOWN"}}},
      {"QDK2.def", {{"09", "X", "X"}}},
      {"QDZ3.def", {{"07", "2500", "2500"}, {"08", "25.5", "25.5"}, {"06", "12X", "12X"}, {"10", "D", "DOWN"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.def_file);
    UploadFixture f;
    ConfigScreen& screen = StartOnListedModel(f, ScreenId::QyConfig_V3, test.def_file, CounterModel(test.def_file));
    for (const Reply& reply : test.replies) {
      if (reply.answer)
        f.device->AnswerInstead(std::string("I") + reply.item, 0, reply.answer);
      else
        f.device->store().SetValue("01", reply.item, reply.value);
    }

    f.Upload(screen);

    // The completion message must come last before the values mean anything. As an ASSERT it ends
    // the whole test, so the cases after a failing one are not run.
    ASSERT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    for (const Reply& reply : test.replies)
      EXPECT_EQ(screen.Image.Value(1, std::stoi(reply.item)), reply.stored) << "item " << reply.item;
  }
}

// A micro temperature model: its code, the type items as "code unit-index", the scale and range
// pairs (the range rows with unit labels 18 and 19) and the temperature unit item.
std::vector<std::string> MicroModel() {
  // Row order matters here: the rows count from 0, which puts "15_Min" at 6 and "15_Max" at 7, and
  // a row inserted above them shifts kRangeMinRow. Both are halves of item 15, and only the first
  // is marked for upload. Item 21 is not marked either, so a read of it comes from the range step
  // and not from the item loop.
  return DefinitionFile(
      {{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
       {.item = "00", .upload = "Y", .shown = "N", .device_name = "Status 1"},
       {.item = "10", .upload = "Y", .shown = "N", .device_name = "Input Type"},
       {.item = "11", .upload = "Y", .shown = "N", .device_name = "Output1 Type"},
       {.item = "41", .upload = "Y", .shown = "N", .device_name = "Output2 Type"},
       {.item = "14_0", .upload = "Y", .shown = "N", .device_name = "Input Scale"},
       {.item = "15_Min", .upload = "Y", .shown = "N", .unit_label = "18", .device_name = "Input Range"},
       {.item = "15_Max", .upload = "N", .shown = "N", .unit_label = "19", .device_name = "Input Range"},
       {.item = "21", .upload = "N", .shown = "N", .device_name = "Temp Unit"}},
      {"$I10", "0,K,-200,1370", "1,J,-200,1200", "$I21", "0,deg C,deg C", "1,deg F,deg F", "2,K,K"});
}
// The row of "15_Min"; "15_Max" follows it.
constexpr int kRangeMinRow = 6;

TEST(UploadFamilyStepsTest, TheMicroTemperatureModelsKeepTheirRangesInDegreesCelsius) {
  struct Case {
    const char* unit;
    const char* type;
    const char* scale;
    const char* range;
    const char* range_reply = "125.6 225.6";
  };
  // With "deg F" and a type that is empty or not in the "$I10" list, each expected limit is the
  // device's number less 25.6: 32 and 212 give 6.4 and 186.4, 125.6 and 225.6 give 100 and 200.
  // With type "J" the range comes from the list line "1,J,-200,1200" and the device's own reply
  // for item 15 is not used.
  const Case cases[] = {
      {"deg F", "", "6.4 186.4", "100 200"},
      {"deg F", "Q", "6.4 186.4", "100 200"},
      {"deg C", "J", "32 212", "-200 1200"},
      // A refused range stays empty rather than becoming two numbers.
      {"deg F", "", "6.4 186.4", "", "ERROR"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.unit) + " " + test.type);
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(ScreenId::g8QyConfig, MicroModel(), "G8YT2.def");
    // The device reports type code 1 in every case. The differing results therefore follow from
    // the text in the type list box, set below, and not from this reply.
    f.device->store().SetValue("01", "10", "1 1");
    f.device->store().SetValue("01", "11", "0 3");
    f.device->store().SetValue("01", "41", "0 9");
    f.device->store().SetValue("01", "14", "32 212");
    f.device->store().SetValue("01", "15", test.range_reply);
    f.device->store().SetValue("01", "21", test.unit);
    // No row of the model is tied to this list box, so the text set here is still there when the
    // ranges are worked out.
    screen.Get<ComboBox>("Combo", 0).SetText(test.type);
    std::vector<std::string> calls;
    // The table read is replaced by one that succeeds, so that its outcome cannot stop the UPLOAD
    // before the completion message.
    screen.Upload.UploadUserTable = [] { return true; };
    // These steps are replaced by recorders that share one list, which makes the order between
    // different steps testable as well as their arguments.
    screen.Upload.FillCjmTexts = [&] { calls.push_back("FillCjmTexts"); };
    screen.Upload.SetItemUnitLabel = [&](int row) { calls.push_back("SetItemUnitLabel " + std::to_string(row)); };
    screen.Upload.SetupItemText = [&](int row) { calls.push_back("SetupItemText " + std::to_string(row)); };
    // The caption is read at the moment of the call, to show what the label held before the unit
    // was applied. Row 6 reads label 18 and row 7 label 19.
    screen.Upload.ApplyTemperatureUnit = [&](int row, const std::string& unit) {
      calls.push_back("ApplyTemperatureUnit " + std::to_string(row) + " " + unit + " from " +
                      screen.Get<Label>("lbl_unit", 18 + row - kRangeMinRow).Caption());
    };

    f.Upload(screen);

    EXPECT_EQ(f.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload), BoxOf(MsgUploadComplete)}));
    EXPECT_EQ(screen.Image.Value(1, 14), test.scale);
    EXPECT_EQ(screen.Image.Value(1, 15), test.range);
    const auto& heard = f.line.Transcript();
    // Two range rows give two reads, although item 21 itself is not marked for upload.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "I21"), 2) << "the unit is read for each range row";
    // The device reports its temperature type with the index of the unit it holds.
    const std::string unit = test.unit;
    // Each step handles both range rows before the next begins. The unit is applied last, and both
    // labels still say "deg C" at that point even when the device holds "deg F".
    EXPECT_EQ(calls,
              (std::vector<std::string>{"FillCjmTexts", "SetItemUnitLabel 6", "SetItemUnitLabel 7", "SetupItemText 6",
                                        "SetupItemText 7", "ApplyTemperatureUnit 6 " + unit + " from deg C",
                                        "ApplyTemperatureUnit 7 " + unit + " from deg C"}));
    // The captions follow the second number of each type item. The temperature input shows the
    // unit the device holds, index 3 gives "mA", and index 9 matches no unit and gives an empty
    // caption.
    for (int label : {2, 3}) EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), unit);
    for (int label : {0, 1, 4, 5}) EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), "mA");
    for (int label : {6, 7, 8, 9}) EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), "") << "no unit 9";
  }
}

// A unit index that is unknown, not a number or absent must give an empty caption, not an error or
// a leftover one.
TEST(UploadFamilyStepsTest, ThePulseScreenNamesItsUnitsByTheReadIndices) {
  struct Case {
    const char* frequency_unit;
    const char* output_type;
    const char* frequency_label;
    const char* output_label;
  };
  // The output unit is taken from the second number of the reply: "0 39" gives mA and "3 40" gives
  // V, whatever the first number is. "0 41" has an unknown index and "0" has no second number, so
  // both leave the caption empty.
  const Case cases[] = {
      {"1", "0 39", "Hz", "mA"},
      {"2", "3 40", "kHz", "V"},
      {"x", "0 41", "", ""},
      {"3", "0", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.frequency_unit) + " / " + test.output_type);
    UploadFixture f;
    ConfigScreen& screen =
        f.StartOnModel(ScreenId::g2QyConfig_V2,
                       DefinitionFile({{.item = "03", .upload = "Y", .shown = "N", .device_name = "Freq Unit"},
                                       {.item = "20", .upload = "Y", .shown = "N", .device_name = "Output Type"}},
                                      {"$SSTab", "True,True,True,False,True,True"}));
    f.device->store().SetValue("01", "03", test.frequency_unit);
    f.device->store().SetValue("01", "20", test.output_type);
    // The table read is made to succeed without touching the line, leaving the labels as the only
    // subject.
    screen.Upload.ReadLinearizerTable = [] { return true; };

    f.Upload(screen);

    // Each unit is shown at two labels, and both must be set together.
    for (int label : {11, 12}) EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), test.frequency_label);
    for (int label : {15, 16}) EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), test.output_label);
  }
}

// The scaling is called directly, with no UPLOAD before it, so the image and the controls are set
// by hand. It applies only when the code in item 40 is exactly "B" and voltage button 1 is chosen.
TEST(UploadFamilyStepsTest, SetpointsOfInputCodeBAreShownTimesFiveFromSixVolts) {
  struct Case {
    const char* input_code;
    int voltage_button;
    const char* setpoint;
    const char* shown;
  };
  // 1.2 times 5 is shown as "6.00", and 0.125 times 5 is 0.625, rounded to "0.63". Text that is no
  // number counts as 0. The code "B " with a trailing blank does not match, so its setpoint keeps
  // its text.
  const Case cases[] = {
      {"B", 1, "1.2", "6.00"}, {"B", 1, "0.125", "0.63"}, {"B", 1, "abc", "0.00"},
      {"B", 0, "1.2", "1.2"},  {"A", 1, "1.2", "1.2"},    {"B ", 1, "1.2", "1.2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.input_code) + " " + std::to_string(test.voltage_button) + " " + test.setpoint);
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(
        ScreenId::g2QyConfig_V3,
        DefinitionFile({{.item = "38", .text_box = "8"}, {.item = "39", .text_box = "9"}}, {}, DefinitionLayout::B));
    screen.Image.SetValue(1, 40, test.input_code);
    screen.Get<OptionButton>("Opt_DecrPress", test.voltage_button).SetValue(true);
    screen.Get<TextBox>("Text", 8).SetText(test.setpoint);
    screen.Get<TextBox>("Text", 9).SetText("0.4");

    ScaleSetpointsForInputB(screen);

    EXPECT_EQ(screen.Get<TextBox>("Text", 8).Text(), test.shown);
    // An unchanged first setpoint is taken as the sign that no scaling took place, and the second
    // must then be unchanged too; otherwise 0.4 becomes "2.00". A new case must not use a scaled
    // setpoint that comes out as the same text, such as "0.00".
    EXPECT_EQ(screen.Get<TextBox>("Text", 9).Text(), std::string(test.shown) == test.setpoint ? "0.4" : "2.00");
  }
}

// The linearizer step by model: which read runs, what the grid shows and the table tab afterwards
// (tab 3 of the third compact generation, tab 4 of the third generation).
TEST(UploadFamilyStepsTest, TheLinearizerIsReadOnlyForTheModelsThatHaveOne) {
  struct Case {
    ScreenId screen;
    const char* def_file;
    bool off_chosen;
    std::vector<std::string> reads;
    const char* cell;
    int tab;
    bool tab_enabled;
  };
  // Models with a linearizer show three outcomes: switched on, it is read; switched off, it is not
  // read, the grid cell is cleared and the tab disabled. For K3H and Q3H the step does nothing, so
  // cell and tab stay as they were.
  const Case cases[] = {
      {ScreenId::g2QyConfig_V3, "G2YPA.def", false, {"ReadLinearizerPoints"}, "x", 3, true},
      {ScreenId::g2QyConfig_V3, "G2YPA.def", true, {}, "", 3, false},
      {ScreenId::g2QyConfig_V3, "K3H.def", false, {}, "x", 3, true},
      {ScreenId::QyConfig_V3, "QKD2.def", false, {"ReadLinearizer16"}, "1.5", 4, true},
      {ScreenId::QyConfig_V3, "QKD2.def", true, {}, "", 4, false},
      {ScreenId::QyConfig_V3, "Q3H.def", false, {}, "x", 4, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.def_file) + (test.off_chosen ? " off" : " on"));
    UploadFixture f;
    // The generation decides the definition layout, the number of tab flags and the name of the
    // option buttons. All tab flags are True, so a tab found disabled afterwards was disabled by
    // the linearizer step.
    const bool third_generation = test.screen == ScreenId::QyConfig_V3;
    const DefinitionLayout layout = third_generation ? DefinitionLayout::A : DefinitionLayout::B;
    ConfigScreen& screen = StartOnListedModel(
        f, test.screen, test.def_file,
        DefinitionFile(
            {{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM Version"},
             {.item = "20", .upload = "Y", .shown = "N", .device_name = "Span"}},
            {"$SSTab", third_generation ? "True,True,True,True,True,True,True" : "True,True,True,True,True,True"},
            layout));
    // Button 0 means off and button 1 means on, under either name.
    screen.Get<OptionButton>(third_generation ? "Opt_Table" : "Opt_Lnr", test.off_chosen ? 0 : 1).SetValue(true);
    // The mark tells the outcomes apart: "x" means the grid was left alone, an empty cell that it
    // was cleared, and another value that it was filled again.
    screen.Get<Grid>("LnrFlexGrid").SetTextMatrix(1, 1, "x");
    std::vector<std::string> reads;
    screen.Upload.ReadLinearizerPoints = [&] {
      reads.push_back("ReadLinearizerPoints");
      return true;
    };
    // This read leaves its value in the image only. That the grid then shows "1.5" proves that it
    // is filled from the image after the read. The other replacement stores nothing, and its case
    // keeps the "x".
    screen.Upload.ReadLinearizer16 = [&] {
      reads.push_back("ReadLinearizer16");
      screen.Image.SetValue(1, 60, "1.5");
      return true;
    };

    f.Upload(screen);

    EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(reads, test.reads);
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(1, 1), test.cell);
    EXPECT_EQ(screen.Tabs().TabEnabled(test.tab), test.tab_enabled);
  }
}

// The linearizer read is not replaced here, so the real one runs against the device. The model
// lists only item 20, which means that items 60 onwards are read by the linearizer step and not by
// the item loop.
TEST(UploadFamilyStepsTest, ALinearizerNotReadLeavesOutTheCompletionMessage) {
  UploadFixture f;
  ConfigScreen& screen = StartOnListedModel(
      f, ScreenId::QyConfig_V3, "QWX2.def",
      DefinitionFile({{.item = "20", .upload = "Y", .shown = "N"}}, {"$SSTab", "True,True,True,True,True,True,True"}));
  screen.Get<OptionButton>("Opt_Table", 1).SetValue(true);
  f.device->store().SetValue("01", "60", "1.5");
  // One refused item is enough to make the read count as failed, yet the values before and after
  // it are still stored.
  f.device->AnswerInstead("I61", 0, "CNG");
  f.Upload(screen);
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload)}));
  EXPECT_EQ(screen.Image.Value(1, 60), "1.5");
  EXPECT_EQ(screen.Image.Value(1, 61), "") << "a refused item is no value";
  EXPECT_EQ(screen.Image.Value(1, 62), "0") << "the read goes on";
}

// The third generation's lists run their click handlers 0 to 7 in order as the last step of UPLOAD
// (after its completion message) and after OPEN.
TEST(UploadFamilyStepsTest, TheThirdGenerationsListsAreClickedAgainAfterUploadAndOpen) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig_V3, DefinitionFile({}));
  std::vector<int> clicked;
  std::vector<ShownBox> boxes_before_clicks;
  for (int combo = 0; combo < 8; ++combo)
    screen.Get<ComboBox>("Combo", combo).OnClick = [&, combo](Cause) {
      // The log is copied at the first click only, when the list of clicks is still empty. It must
      // already hold the completion message, which proves that the clicks come after it.
      if (clicked.empty()) boxes_before_clicks = f.headless.messages.Log();
      clicked.push_back(combo);
    };
  f.Upload(screen);
  EXPECT_EQ(clicked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(boxes_before_clicks,
            (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload), BoxOf(MsgUploadComplete)}));

  // Cleared so that the second comparison sees only the clicks made by OPEN.
  clicked.clear();
  screen.DataModified = false;
  const std::string path = f.DataPath("q3h.cfg");
  // The file carries no item values, so the clicks cannot depend on a list having received one.
  test_support::WriteCp932File(path, ConfigLines("Q3H.def", {}, "", {""}));
  f.ClickOpen(screen, path);
  EXPECT_EQ(clicked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// OPEN shows a file's list values in the lists and the value image.
TEST(UploadFamilyStepsTest, OpenShowsTheListValuesOfTheFile) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::QyConfig_V3,
      DefinitionFile({{.item = "08", .combo = "0", .key = "$I08"}, {.item = "27", .combo = "7", .key = "$I27"}},
                     {"$I08", "0,CONTACT", "1,VOLTAGE PULSE", "$I27", "0,NORMAL", "1,REVERSE"}));
  const std::string path = f.DataPath("q3h.cfg");
  test_support::WriteCp932File(
      path, ConfigLines("Q3H.def", {"\"1\",\"8\",\"VOLTAGE PULSE\"", "\"1\",\"27\",\"REVERSE\""}, "", {""}));
  f.ClickOpen(screen, path);
  EXPECT_EQ(screen.Get<ComboBox>("Combo", 0).Text(), "VOLTAGE PULSE");
  EXPECT_EQ(screen.Get<ComboBox>("Combo", 7).Text(), "REVERSE");
  // The image keeps the same text as the list, not the code 1 that the definition gives for it.
  EXPECT_EQ(screen.Image.Value(1, 8), "VOLTAGE PULSE");
  EXPECT_EQ(screen.Image.Value(1, 27), "REVERSE");
}

}  // namespace upload_family_steps_test
}  // namespace virdal
