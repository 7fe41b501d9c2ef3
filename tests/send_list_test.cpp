// The send list of DOWNLOAD: which definition rows are listed in which slot, and what each slot
// holds, on every screen's rules; and the list of a shipped model filled by UPLOAD.

#include "transfer/send_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace send_list_test {

using test_support::DefinitionFile;
using test_support::InstalledProgramWithDevice;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::WriteCp932File;

// Group and item are plain numbers here, while the definition rows and the list use text keys: {1,
// 2} is the value of group "01", item "02". A key with a suffix is stored under its number, so the
// value of "14_0" is given as {1, 14}.
struct Stored {
  int group;
  int item;
  std::string value;
};

// A model of the screen with the test's definition and stored values.
struct SendListFixture : ItemFixture {
  // The values the progress bar took, in order, from the end of Start on.
  std::vector<double> bar;

  // Writes the definition, starts the program on a model that uses it, then puts the values into
  // the screen's image. The result is a screen as BuildSendList would find it, with no device
  // involved.
  ConfigScreen& Start(ScreenId id, const std::string& model, const std::vector<ItemLine>& rows,
                      const std::vector<std::string>& sections, const std::vector<Stored>& values) {
    const DefinitionProfile& profile = DefinitionProfileOf(id);
    const std::vector<std::string> definition = DefinitionFile(rows, sections, profile.layout);
    ConfigScreen* screen = nullptr;
    // Where each model has its own definition file, the test's rows go into the file of the given
    // model. Otherwise the screen has one fixed file for all its models, any model will do, and
    // the `model` argument is ignored; the universal screen's cases pass "" for it.
    if (profile.fixed_file.empty()) {
      screen = &StartOnModel(model, definition, id);
    } else {
      // Must be written before StartOn, so that the started program reads these rows.
      WriteCp932File(folder.path() / profile.folder / std::string(profile.fixed_file), definition);
      screen = &StartOn(FirstModelOf(id));
    }
    for (const Stored& stored : values) screen->Image.SetValue(stored.group, stored.item, stored.value);
    // Installed last, so the bar movements of starting and loading are not recorded and a test
    // sees only those of its own calls. The lambda keeps `this`, so the fixture must not be copied
    // or moved once started.
    app.forms().OnChanged = [this](Form&, Control* control) {
      // The notification can come without a control, hence the null check. The cast relies on the
      // name alone: a control called "ProgressBar" has to be one.
      if (control && control->Name() == "ProgressBar") bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
    return *screen;
  }
};

// Cells 0 to 6 of a slot (a six-column list reads "" in cell 6).
std::vector<std::string> CellsOf(const SendList& list, int slot) {
  std::vector<std::string> cells;
  for (int column = 0; column <= static_cast<int>(SendColumn::kKind); ++column)
    cells.push_back(list.Cell(slot, static_cast<SendColumn>(column)));
  return cells;
}

// The item key of every slot, "" for an empty slot.
std::vector<std::string> KeysBySlot(const SendList& list) {
  // Holds one entry for each slot, empty slots included, so comparing it with a full vector also
  // checks the number of slots and that the unexpected ones are empty.
  std::vector<std::string> keys;
  for (int slot = 0; slot < list.slots(); ++slot) keys.push_back(list.Cell(slot, SendColumn::kItemKey));
  return keys;
}

// One definition row or a few, the stored values they meet, and the seven cells expected in one
// slot. Only that slot is looked at.
struct SlotCase {
  const char* what;
  ScreenId screen;
  std::string model;
  std::vector<ItemLine> rows;
  std::vector<std::string> sections;
  std::vector<Stored> values;
  int slot;
  // Group, key, stored value, value to send, accepted echo, prefix or unit, kind.
  std::vector<std::string> cells;
};

// The two input types differ in two fields that the cases rely on. The seventh, Y or N, decides
// whether a row with condition "$I10" is sent. The eighth, "VOLTAGE" or empty, is the link that a
// row with "$I10_CNECTI11" needs. Under "$I23" the number before the comma is the code sent for
// the text after it.
const std::vector<std::string> kFirstSeriesTypes = {"$I10", "1,DC-1: mV,,,,N,Y,VOLTAGE,mV", "2,DC-2: mA,,,,N,N,,mA",
                                                    "$I23", "0,NO FILTER", "1,DIGITAL FILTER"};
// Tests that a tag of blanks is neither trimmed nor taken for an empty value. The first series and
// the frequency screen send all ten; on the fourth generation a tag of blanks goes out as a single
// one.
const std::string kTenBlanks = "          ";

TEST(SendListTest, EachScreenFilesARowByItsRules) {
  using Id = ScreenId;
  // Cell 2 keeps the stored text and cell 3 what will be sent: " 12.5 " is sent as "12.5". Cell 4,
  // the echo, is empty in every case, as nothing has been sent yet. A row that may not be sent
  // shows up in two ways: the first series lists it with an empty cell 3, the universal screen and
  // the second series leave the whole slot empty. For units, "12.3kHz" under "Hz" splits into
  // "12.3" and "kHz", but "50" is no longer than "Hz" and stays whole.
  const SlotCase kCases[] = {
      // First series: the reply prefix decides between the value and the option code.
      {"the blank tag is sent as it is", Id::QyConfig, "QN.def",
       {{.item = "02", .condition = "Y", .reply_prefix = "TG:", .send_slot = "0"}}, {}, {{1, 2, kTenBlanks}}, 0,
       {"01", "02", kTenBlanks, kTenBlanks, "", "TG:", ""}},
      {"a prefixed number is sent trimmed", Id::QyConfig, "QN.def",
       {{.item = "14", .condition = "Y", .reply_prefix = "IZ:", .send_slot = "3"}}, {}, {{1, 14, " 12.5 "}}, 3,
       {"01", "14", " 12.5 ", "12.5", "", "IZ:", ""}},
      {"an option sends its code", Id::QyConfig, "QN.def",
       {{.item = "23", .condition = "Y", .send_slot = "7"}}, kFirstSeriesTypes, {{1, 23, "DIGITAL FILTER"}}, 7,
       {"01", "23", "DIGITAL FILTER", "1", "", "", ""}},
      {"an option outside group 01 is not sent", Id::QyConfig, "QN.def",
       {{.group = "00", .item = "23", .condition = "Y", .send_slot = "7"}}, kFirstSeriesTypes,
       {{0, 23, "DIGITAL FILTER"}}, 7, {"00", "23", "DIGITAL FILTER", "", "", "", ""}},
      {"an empty value is listed unsent", Id::QyConfig, "QN.def",
       {{.item = "24", .condition = "Y", .reply_prefix = "TC:", .send_slot = "8"}}, {}, {}, 8,
       {"01", "24", "", "", "", "TC:", ""}},
      {"a settable input type sends its rows", Id::QyConfig, "QN.def",
       {{.item = "21", .condition = "$I10", .reply_prefix = "K1:", .send_slot = "4"}}, kFirstSeriesTypes,
       {{1, 10, "DC-1: mV"}, {1, 21, "5"}}, 4, {"01", "21", "5", "5", "", "K1:", ""}},
      {"an input type marked N does not", Id::QyConfig, "QN.def",
       {{.item = "21", .condition = "$I10", .reply_prefix = "K1:", .send_slot = "4"}}, kFirstSeriesTypes,
       {{1, 10, "DC-2: mA"}, {1, 21, "5"}}, 4, {"01", "21", "", "", "", "K1:", ""}},
      {"an input type in no row allows nothing", Id::QyConfig, "QN.def",
       {{.item = "21", .condition = "$I10", .reply_prefix = "K1:", .send_slot = "4"}}, kFirstSeriesTypes,
       {{1, 10, "Tc-9"}, {1, 21, "5"}}, 4, {"01", "21", "", "", "", "K1:", ""}},
      {"an input type with a range list sends the output", Id::QyConfig, "QN.def",
       {{.item = "22", .condition = "$I10_CNECTI11", .reply_prefix = "K2:", .send_slot = "5"}}, kFirstSeriesTypes,
       {{1, 10, "DC-1: mV"}, {1, 22, "1"}}, 5, {"01", "22", "1", "1", "", "K2:", ""}},
      {"an empty link does not", Id::QyConfig, "QN.def",
       {{.item = "22", .condition = "$I10_CNECTI11", .reply_prefix = "K2:", .send_slot = "5"}}, kFirstSeriesTypes,
       {{1, 10, "DC-2: mA"}, {1, 22, "1"}}, 5, {"01", "22", "", "", "", "K2:", ""}},
      {"another condition is never sent", Id::QyConfig_V3, "QDE2.def",
       {{.item = "22", .condition = "N", .reply_prefix = "AL:", .send_slot = "8"}}, {}, {{1, 22, "50"}}, 8,
       {"01", "22", "", "", "", "AL:", ""}},
      // Universal screen: only rows with a value and the condition "Y" are listed.
      {"a universal row with a value", Id::UnivConfig, "", {{.item = "26", .condition = "Y", .reply_prefix = "AL:",
       .send_slot = "30"}}, {}, {{1, 26, " 50 "}}, 30, {"01", "26", " 50 ", "50", "", "AL:", ""}},
      {"a universal row without a value", Id::UnivConfig, "", {{.item = "26", .condition = "Y", .reply_prefix = "AL:",
       .send_slot = "30"}}, {}, {}, 30, {"", "", "", "", "", "", ""}},
      // Second series: the kind decides; the compact first generation sends the row's unit.
      {"kind O", Id::g2QyConfig, "G2YT.def", {{.item = "21", .condition = "Y", .kind = "O", .send_slot = "10"}},
       {"$I21", "0,deg C,℃", "1,deg F,°F"}, {{1, 21, "deg F"}}, 10, {"01", "21", "deg F", "1", "", "", "O"}},
      {"kind N", Id::g2QyConfig, "G2YT.def", {{.item = "21", .condition = "Y", .kind = "N", .send_slot = "10"}},
       {"$I21", "0,deg C,℃", "1,deg F,°F"}, {{1, 21, "deg C"}}, 10, {"01", "21", "deg C", "0", "", "", "N"}},
      {"another kind sends the value as it is", Id::g2QyConfig, "G2YT.def",
       {{.item = "14", .unit = "$in", .condition = "Y", .send_slot = "5"}}, {}, {{1, 14, " 1.5 "}}, 5,
       {"01", "14", " 1.5 ", " 1.5 ", "", "$in", ""}},
      {"a literal unit", Id::g2UnivConfig, "G2YU.def", {{.item = "19", .unit = "%", .condition = "Y", .send_slot = "8"}},
       {}, {{1, 19, "0.5"}}, 8, {"01", "19", "0.5", "0.5", "", "%", ""}},
      {"a row without the condition is not listed", Id::g2QyConfig, "G2YT.def",
       {{.item = "14", .unit = "$in", .condition = "N", .send_slot = "5"}}, {}, {{1, 14, "1.5"}}, 5,
       {"", "", "", "", "", "", ""}},
      {"micro rows send no unit", Id::g8QyConfig, "G8YT2.def",
       {{.item = "14_0", .unit = "deg C", .condition = "Y", .send_slot = "2"}}, {}, {{1, 14, "0 100"}}, 2,
       {"01", "14_0", "0 100", "0 100", "", "", ""}},
      // Values with units: the unit is sent apart.
      {"a frequency in kHz", Id::QyConfig_V2, "QEKD.def", {{.item = "08", .unit = "Hz", .condition = "Y",
       .send_slot = "3"}}, {}, {{1, 8, "12.3kHz"}}, 3, {"01", "08", "12.3kHz", "12.3", "", "kHz", ""}},
      {"a frequency in Hz", Id::QyConfig_V2, "QEKD.def", {{.item = "08", .unit = "Hz", .condition = "Y",
       .send_slot = "3"}}, {}, {{1, 8, "50 Hz"}}, 3, {"01", "08", "50 Hz", "50", "", "Hz", ""}},
      {"a literal unit is cut off", Id::QyConfig_V2, "QEKD.def", {{.item = "09", .unit = "%", .condition = "Y",
       .send_slot = "4"}}, {}, {{1, 9, "12.5%"}}, 4, {"01", "09", "12.5%", "12.5", "", "%", ""}},
      {"a value shorter than its unit is sent whole", Id::QyConfig_V2, "QEKD.def",
       {{.item = "08", .unit = "Hz", .condition = "Y", .send_slot = "3"}}, {}, {{1, 8, "5"}}, 3,
       {"01", "08", "5", "5", "", "Hz", ""}},
      {"so is a value as long as its unit", Id::QyConfig_V2, "QEKD.def",
       {{.item = "08", .unit = "Hz", .condition = "Y", .send_slot = "3"}}, {}, {{1, 8, "50"}}, 3,
       {"01", "08", "50", "50", "", "Hz", ""}},
      {"the frequency screen's blank tag", Id::QyConfig_V2, "QEKD.def", {{.item = "02", .condition = "Y",
       .send_slot = "0"}}, {}, {{1, 2, kTenBlanks}}, 0, {"01", "02", kTenBlanks, kTenBlanks, "", "", ""}},
      {"the frequency screen's options", Id::QyConfig_V2, "QEKD.def",
       {{.item = "26", .condition = "Y", .kind = "O", .send_slot = "6"}}, {"$I26", "0,LOW", "1,HIGH"},
       {{1, 26, "HIGH"}}, 6, {"01", "26", "HIGH", "1", "", "", "O"}},
      {"a unit list beside a frequency", Id::g2QyConfig_V3, "G2YPA.def",
       {{.item = "18", .unit_list = "0", .unit = "Hz", .condition = "Y", .send_slot = "6"}}, {}, {{1, 18, "1.5kHz"}},
       6, {"01", "18", "1.5kHz", "1.5", "", "kHz", ""}},
      {"the input placeholder keeps the value whole", Id::g2QyConfig_V3, "G2YPA.def",
       {{.item = "18", .unit = "$in", .condition = "Y", .send_slot = "6"}}, {}, {{1, 18, "12.5"}}, 6,
       {"01", "18", "12.5", "12.5", "", "$in", ""}},
      {"a set-point below 6 V", Id::g2QyConfig_V3, "G2YPA.def",
       {{.item = "38", .unit = "V", .condition = "Y", .send_slot = "6"}}, {}, {{1, 38, "12.3V"}, {1, 40, "B"}}, 6,
       {"01", "38", "12.3V", "12.3", "", "V", ""}},
      // The fourth generation always sends its tag first.
      {"the empty tag is one blank", Id::g2QyConfig_V4, "G2YPA4.def", {{.item = "02", .reply_prefix = "TG:"}}, {},
       {}, 0, {"01", "02", "", " ", "", "", ""}},
      {"a tag of blanks only is the empty tag", Id::g2QyConfig_V4, "G2YPA4.def",
       {{.item = "02", .reply_prefix = "TG:"}}, {}, {{1, 2, "   "}}, 0, {"01", "02", "   ", " ", "", "", ""}},
      {"the tag takes slot 0 whatever its fields", Id::g2QyConfig_V5, "G2YPA5.def",
       {{.item = "02", .condition = "N", .kind = "O", .send_slot = "9"}}, {}, {{1, 2, "TAG"}}, 0,
       {"01", "02", "TAG", "TAG", "", "", "O"}},
  };
  for (const SlotCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new program for each case, as every case brings its own definition file and stored values.
    SendListFixture f;
    ConfigScreen& screen = f.Start(c.screen, c.model, c.rows, c.sections, c.values);
    // All seven cells are compared at once, so a case also fails when a cell that should stay
    // empty is filled.
    EXPECT_EQ(CellsOf(BuildSendList(screen), c.slot), c.cells);
  }
}

// Scaling needs both the option button 1 and input code "B". The first case has both and sends
// 12.3 as 2.5; each of the others changes one of the two and sends 12.3 as it is.
TEST(SendListTest, SetPointsOfInputCodeBAreScaledByTheSupplyOption) {
  const struct {
    int button;
    // Stored as item 40 of group 1, next to the set-points, and not taken from a control.
    std::string input_code;
    std::string sent;
  } kCases[] = {{1, "B", "2.5"}, {0, "B", "12.3"}, {1, "A", "12.3"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("Opt_DecrPress(" + std::to_string(c.button) + "), input code " + c.input_code);
    SendListFixture f;
    ConfigScreen& screen =
        f.Start(ScreenId::g2QyConfig_V3, "G2YPA.def",
                {{.item = "38", .unit = "V", .condition = "Y", .send_slot = "6"},
                 {.item = "39", .unit = "V", .condition = "Y", .send_slot = "7"},
                 {.item = "18", .unit = "V", .condition = "Y", .send_slot = "8"}},
                {}, {{1, 38, "12.3V"}, {1, 39, "12.3V"}, {1, 18, "12.3V"}, {1, 40, c.input_code}});
    // Chosen after the start and before the list is built, because BuildSendList looks at the
    // button at the moment it is called.
    screen.Get<OptionButton>("Opt_DecrPress", c.button).SetValue(true);
    const SendList list = BuildSendList(screen);
    EXPECT_EQ(list.Cell(6, SendColumn::kValueToSend), c.sent);
    EXPECT_EQ(list.Cell(7, SendColumn::kValueToSend), c.sent);
    // Item 18 has the same unit, condition and stored value as the two set-points, so only its
    // item number can keep it from being scaled.
    EXPECT_EQ(list.Cell(8, SendColumn::kValueToSend), "12.3") << "only the set-points";
    // Scaling changes the number only; the unit cut from "12.3V" is sent as it was.
    EXPECT_EQ(list.Cell(6, SendColumn::kUnit), "V");
  }
}

// Slot order, not row order; a row without a slot or with one outside the list is not listed; a
// later row in a taken slot overwrites the cells it sets. The bar runs from the screen's start to 20.
TEST(SendListTest, RowsAreListedBySlotAndTheBarShowsTheFiling) {
  SendListFixture f;
  // The rows are out of slot order on purpose, with item 02 last but in slot 0. Slots run from 0
  // to 20, so "21" is the first one past the end; "", "-1" and "21" must all be dropped, while
  // "1.4" is taken as slot 1.
  ConfigScreen& screen = f.Start(ScreenId::QyConfig, "QN.def",
                                 {{.item = "14", .condition = "Y", .reply_prefix = "IZ:", .send_slot = "2"},
                                  {.item = "15", .condition = "Y", .reply_prefix = "IS:", .send_slot = ""},
                                  {.item = "19", .condition = "Y", .reply_prefix = "FINZER", .send_slot = "21"},
                                  {.item = "20", .condition = "Y", .reply_prefix = "FINSPN", .send_slot = "-1"},
                                  {.item = "24", .condition = "Y", .reply_prefix = "TC:", .send_slot = "1.4"},
                                  {.item = "02", .condition = "Y", .reply_prefix = "TG:", .send_slot = "0"}},
                                 {}, {{1, 14, "1"}, {1, 15, "2"}, {1, 19, "3"}, {1, 20, "4"}, {1, 24, "5"}});
  const SendList list = BuildSendList(screen);
  std::vector<std::string> expected(21);
  // Three of the six rows are listed. Item 02 has no stored value and still takes its slot, since
  // this screen lists a row by its slot and not by its value.
  expected[0] = "02", expected[1] = "24", expected[2] = "14";
  EXPECT_EQ(KeysBySlot(list), expected);
  // With six columns there is no kind column, which is why CellsOf reads "" in cell 6 for this
  // screen.
  EXPECT_EQ(list.columns(), 6);
  // Two movements only: 15 when the filing begins and 20 when it is done, with no step for each
  // row.
  EXPECT_EQ(f.bar, (std::vector<double>{15, 20}));

  SendListFixture universal;
  ConfigScreen& univ = universal.Start(ScreenId::UnivConfig, "", {}, {}, {});
  const SendList univ_list = BuildSendList(univ);
  // The definition has no rows here, so the 37 slots come from the screen and not from what is
  // filed.
  EXPECT_EQ(univ_list.slots(), 37);
  EXPECT_EQ(universal.bar, (std::vector<double>{10, 20}));
}

// Item 14 files first and puts "1" into both value cells. Item 15 then takes the same slot but has
// no stored value, so it replaces only the key and the prefix. The slot ends as item 15 with the
// value of item 14, which is why two rows of a definition should not share a slot.
TEST(SendListTest, ALaterRowInATakenSlotOverwritesOnlyTheCellsItSets) {
  SendListFixture f;
  ConfigScreen& screen = f.Start(ScreenId::QyConfig, "QN.def",
                                 {{.item = "14", .condition = "Y", .reply_prefix = "IZ:", .send_slot = "3"},
                                  {.item = "15", .condition = "Y", .reply_prefix = "IS:", .send_slot = "3"}},
                                 {}, {{1, 14, "1"}});
  EXPECT_EQ(CellsOf(BuildSendList(screen), 3), (std::vector<std::string>{"01", "15", "1", "1", "", "IS:", ""}));
}

// A shipped first-generation model filled by UPLOAD from its device: every sent row in slot order,
// its options as device codes, the output by the input type's range list.
TEST(SendListTest, AnUploadedModelIsListedInSlotOrderWithTheOptionCodes) {
  InstalledProgramWithDevice program;
  // The values are set on the device and not in the screen's image, so they reach the list only
  // through the upload below.
  ConfigScreen& screen = program.ChooseWithDevice("QHW.def");
  auto& store = program.device->store();
  store.SetValue("01", "02", "TAG1");
  store.SetValue("01", "10", "DC-1: mV");
  store.SetValue("01", "11", "0-20mV");
  // The device gives the option as code and text together. In the list the row must come out as
  // the bare code "1".
  store.SetValue("01", "23", "1:DIGITAL FILTER");
  store.SetValue("01", "24", "1.5");
  // Both answers are queued before the click, because the boxes come up while the click is still
  // running: Yes for the first, OK for the last.
  program.headless.messages.Answer(MsgAnswer::kYes);
  program.headless.messages.Answer(MsgAnswer::kOk);
  test_support::OpenFixture::Click(screen, "cmdUpload");
  // Makes sure the upload ran to its end. Otherwise the comparison below would fail on a
  // half-filled image and point at the list instead of the transfer.
  ASSERT_EQ(program.headless.messages.Log().back().prompt, test_support::BoxOf(MsgUploadComplete).prompt);

  const SendList list = BuildSendList(screen);
  std::vector<std::pair<std::string, std::string>> sent;
  for (int slot = 0; slot < list.slots(); ++slot)
    sent.emplace_back(list.Cell(slot, SendColumn::kItemKey), list.Cell(slot, SendColumn::kValueToSend));
  // One pair for each slot from 0 on. "DC-1: mV" and "0-20mV" both appear as the code "1", the
  // second looked up in the range list that belongs to the first. The numeric "1.5" goes as it is,
  // and items the test didn't set on the device are expected as "0".
  std::vector<std::pair<std::string, std::string>> expected = {
      {"02", "TAG1"}, {"10", "1"}, {"11", "1"},  {"14", "0"},  {"15", "0"},  {"19", "0"},  {"20", "0"}, {"23", "1"},
      {"24", "1.5"},  {"25", "0"}, {"26", "0"},  {"27", "0"},  {"28", "0"},  {"29", "0"},  {"30", "0"},
  };
  // The 15 pairs fill slots 0 to 14. The resize adds six pairs of empty strings for slots 15 to
  // 20, so the check also demands that nothing is listed there.
  expected.resize(21);
  EXPECT_EQ(sent, expected);
}

}  // namespace send_list_test
}  // namespace virdal
