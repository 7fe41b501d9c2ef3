#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "devsim/family_device.h"
#include "devsim/item_write.h"
#include "devsim/model_items.h"
#include "devsim/prompt_personality.h"
#include "devsim/served_model.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "support/definition_lines.h"
#include "support/shell_fixture.h"
#include "support/device_fixture.h"
#include "support/scratch_folder.h"
#include "support/installed_program.h"

namespace devsim {
namespace sim_model_device_test {

using virdal::DefinitionLayout;
using virdal::ScreenId;
using virdal::test_support::DefinitionFile;
using virdal::test_support::ItemLine;
using virdal::test_support::ScratchFolder;
using Answers = std::vector<std::optional<std::string>>;

struct Conversation {
  const char* name;
  std::vector<std::string> commands;
  Answers answers;
};

// The screen settles both the folder and the column layout, so it has to fit the family later
// given to FamilyDevice: QyConfig goes with First, g8QyConfig with Zett. In the sections a line
// with a $ key opens a list, and the lines below it are that list's rows, code first.
void WriteDefinition(const ScratchFolder& folder, ScreenId screen, const std::string& def_file,
                     const std::vector<ItemLine>& items, const std::vector<std::string>& sections = {}) {
  virdal::test_support::WriteCp932File(folder.path() / virdal::DefinitionProfileOf(screen).folder / def_file,
                                       DefinitionFile(items, sections, virdal::DefinitionProfileOf(screen).layout));
}

// Gathers the answers of a whole conversation before comparing, so a failure shows the full
// exchange under its name. A mismatch does not stop the run; the later conversations still follow,
// on whatever state the device then has.
void ExpectConversations(Personality& device, const std::vector<Conversation>& conversations) {
  for (const auto& conversation : conversations) {
    Answers answers;
    for (const auto& command : conversation.commands) answers.push_back(device.Answer(command));
    EXPECT_EQ(answers, conversation.answers) << conversation.name;
  }
}

// A first-generation model: the ROM version, a tag, a prefixed scale, two option items (one with a
// default), a row not read by UPLOAD and a pseudo item of a read one.
void WriteFirstSeriesModel(const ScratchFolder& folder) {
  // The key ties an item to its list in the sections. Item 21 has default_option 1 and so starts
  // as deg F; item 10 has none and starts on its list's first row, Tc-1:  (PR).
  WriteDefinition(folder, ScreenId::QyConfig, "QT.def",
                  {{.group = "00", .item = "99", .upload = "Y"},
                   {.item = "02", .upload = "Y", .reply_prefix = "TG:"},
                   {.item = "14", .upload = "Y", .reply_prefix = "IZ:"},
                   {.item = "10", .upload = "Y", .key = "$I10"},
                   {.item = "21", .upload = "Y", .key = "$I21", .default_option = "1"},
                   {.item = "03_set", .upload = "N"},
                   {.item = "03_mon", .upload = "N", .read_only = "Y"},
                   {.item = "04", .upload = "N", .read_only = "Y"}},
                  {"$I10", "01,Tc-1:  (PR)", "02,Tc-2: K(CA)", "$I21", "0,deg C,deg C", "1,deg F,deg F"});
}

// An answer is D, the row's reply prefix and the stored value, which is 0 where a plain item was
// never set: item 14 gives DIZ:0. The linearizer items need no row in the file. Sixteen X and
// sixteen Y values fill items 60 to 91, so 91 is Y(16). Group 03 begins at point 51 and its
// hundred items hold fifty pairs, so item 99 is the Y of point 100, shown in two digits as 00.
TEST(ModelDeviceTest, AReplyCodeModelAnswersItsDefinitionsItemsWithTheirPrefixes) {
  ScratchFolder folder;
  WriteFirstSeriesModel(folder);
  auto device = FamilyDevice("First", {folder.path(), "QT.def"});
  device->store().SetValue("01", "04", "37.5");
  // The tag is a field of ten characters, so an unset tag is answered as ten blanks after its
  // prefix and not as an empty text.
  const std::string blank_tag(10, ' ');
  ExpectConversations(*device, {
                                   {"ROM text", {"G00", "I99"}, {"COK", "DSYSVER   1.00"}},
                                   {"empty tag", {"G01", "I02"}, {"COK", "DTG:" + blank_tag}},
                                   {"prefixed value", {"G01", "I14"}, {"COK", "DIZ:0"}},
                                   {"first option", {"I10"}, {"DTc-1:  (PR)"}},
                                   {"default option", {"I21"}, {"Ddeg F"}},
                                   {"row not read, value set by the test", {"I04"}, {"D37.5"}},
                                   {"pseudo item", {"I03_set"}, {"D0"}},
                                   {"mode item in monitor mode", {"I01"}, {"D0"}},
                                   {"an item the model lacks", {"I40"}, {"CNU"}},
                                   {"a group the model lacks", {"G04"}, {"CNG"}},
                                   {"16-point linearizer", {"G01", "I60", "I91"}, {"COK", "DX(01):  0", "DY(16):  0"}},
                                   {"100-point linearizer", {"G03", "I00", "I99"}, {"COK", "DX(51):  0", "DY(00):  0"}},
                                   {"written with its prefix", {"G01", "I14", "D12.5"}, {"COK", "DIZ:0", "DIZ:12.5"}},
                               });
}

// The write side of the reply-code device: an option takes its code and shows its text, a strict
// device takes configuration writes only in programming mode, and the echo faults a test gives.
TEST(ModelDeviceTest, AReplyCodeModelTakesWritesAsTheDeviceDoes) {
  ScratchFolder folder;
  WriteFirstSeriesModel(folder);
  auto device = FamilyDevice("First", {folder.path(), "QT.def"});
  ExpectConversations(*device, {
                                   {"an option's code", {"G01", "I10", "D02"}, {"COK", "DTc-1:  (PR)", "DTc-2: K(CA)"}},
                                   {"read as its text", {"I10"}, {"DTc-2: K(CA)"}},
                                   {"a code no option has", {"D07"}, {"CNG"}},
                                   {"the tag as a field of ten", {"I02", "DAB"}, {"DTG:          ", "DTG:AB        "}},
                               });
  // From here a D write gets CNG until item 01 holds 1. The mode item itself has to stay writable
  // outside the mode, or the device could not be brought into it. The refused D5 stores nothing:
  // item 14 still reads 0 afterwards.
  device->RequireProgrammingModeForWrites(true);
  ExpectConversations(*device, {
                                   {"outside programming mode", {"I14", "D5"}, {"DIZ:0", "CNG"}},
                                   {"the mode item", {"I01", "D1"}, {"D0", "D1"}},
                                   {"in programming mode", {"I14", "D5"}, {"DIZ:0", "DIZ:5"}},
                               });
  StoredItem& scale = *device->store().Find("01", "14");
  scale.echo_fault = NumberOff(0.05);
  ExpectConversations(*device, {{"a number off", {"D5"}, {"DIZ:5.05"}}});
  scale.echo_fault = OtherText("X");
  ExpectConversations(*device, {{"another text", {"D5"}, {"DIZ:X"}}});
  // The fault acts on the write, not on the read: I10 still gives the text stored earlier with its
  // blank, and only the echo of D02 loses the one after the colon.
  device->store().Find("01", "10")->echo_fault = BlankMissing();
  ExpectConversations(*device, {{"a blank missing", {"I10", "D02"}, {"DTc-2: K(CA)", "DTc-2:K(CA)"}},
                                {"and kept so", {"I10"}, {"DTc-2:K(CA)"}}});
}

// Item 11 of the first generation takes its options from the range lists: the sole list of a model
// with one, else the list the input type (item 10) names as it stands at the write.
TEST(ModelDeviceTest, TheRangeListItemAnswersTheTextsOfItsList) {
  ScratchFolder folder;
  // The title row names the columns of the range list, with an empty first cell above the codes. A
  // single column needs no input type to choose it, which is why this model can do without item
  // 10. D2 is refused because the body has rows 0 and 1 only.
  WriteDefinition(folder, ScreenId::QyConfig, "QL.def", {{.item = "11", .upload = "Y", .key = "$I11"}},
                  {"$I11", "$I11Title", ",LINEARIZER", "$I11Body", "0,OFF", "1,ON"});
  // The eighth cell of an input type's row names its column in the range list. Type 1 names
  // VOLTAGE, the second column after the code, so the default code 1 reads as 0-20mV; type 2 names
  // CURRENT, where the same code is 0-5mA. Type 4 leaves the cell empty and has no list.
  WriteDefinition(folder, ScreenId::QyConfig, "QR3.def",
                  {{.item = "10", .upload = "Y", .key = "$I10"},
                   {.item = "11", .upload = "Y", .key = "$I11", .default_option = "1"}},
                  {"$I10", "1,DC-1: mV,,,,N,Y,VOLTAGE,mV", "2,DC-2: mA,,,,N,Y,CURRENT,mA", "4,DC-3: 0-10V,,,,N,Y,,V",
                   "$I11", "$I11Title", ",CURRENT,VOLTAGE", "$I11Body", "0,0-1mA,0-10mV", "1,0-5mA,0-20mV"});
  ExpectConversations(*FamilyDevice("First", {folder.path(), "QL.def"}),
                      {{"one list", {"G01", "I11", "D1", "I11", "D2"}, {"COK", "DOFF", "DON", "DON", "CNG"}}});
  // Item 11 keeps the text of its last write, not the code. After the change to type 2 it still
  // reads 0-10mV, until D1 is looked up in the CURRENT column. Under type 4 there is no list to
  // check against, so D7 is stored as sent instead of being refused.
  ExpectConversations(*FamilyDevice("First", {folder.path(), "QR3.def"}),
                      {{"the default of the first type's list", {"G01", "I10", "I11"}, {"COK", "DDC-1: mV", "D0-20mV"}},
                       {"its list", {"D0"}, {"D0-10mV"}},
                       {"another type's list", {"I10", "D2", "I11", "D1"}, {"DDC-1: mV", "DDC-2: mA", "D0-10mV", "D0-5mA"}},
                       {"a type without a list", {"I10", "D4", "I11", "D7"}, {"DDC-2: mA", "DDC-3: 0-10V", "D0-5mA", "D7"}}});
}

// The measured items are those the model's definition only shows; an item that a row also sets
// (the simulated output, shown by another row) keeps what it stores.
TEST(ModelDeviceTest, ARunningModelsMeasuredItemsChangeFromReadToReadAndItsSettingsKeepTheirValues) {
  ScratchFolder folder;
  WriteFirstSeriesModel(folder);
  auto device = FamilyDevice("First", {folder.path(), "QT.def"});
  // The rows tell readings from settings. Item 04 has just a read-only row and so becomes a
  // reading; item 03 has the read-only row 03_mon but also 03_set, which keeps it a setting.
  AddLiveItemReadings(*device, ReadModelDefinition(ScreenId::QyConfig, folder.path(), "QT.def"));
  // The elements of a braced list are evaluated from left to right, so G01 selects the group
  // before the two reads of item 04. The readings have no fixed value to compare; the test asks
  // that two in a row differ.
  const std::vector<std::optional<std::string>> reads = {device->Answer("G01"), device->Answer("I04"),
                                                         device->Answer("I04")};
  EXPECT_EQ(reads[0], "COK");
  EXPECT_NE(reads[1], reads[2]);
  EXPECT_EQ(device->Answer("I21"), "Ddeg F") << "a setting keeps its value";
  device->store().SetValue("01", "03", "50");
  EXPECT_EQ(device->Answer("I03"), "D50");
  EXPECT_EQ(device->Answer("I03"), "D50") << "an item a row sets is no reading";
}

// A micro model with the special items of its family; 34 rows in layout A.
void WriteMicroModel(const ScratchFolder& folder) {
  // Rows whose item has a suffix share the item before the underscore. 15_Min and 15_Max both
  // stand for item 15, and the device takes the name of the first, Input Range, so Other Name must
  // not turn up in an answer.
  WriteDefinition(folder, ScreenId::g8QyConfig, "G8YT2.def",
                  {{.group = "00", .item = "99", .upload = "Y"},
                   {.item = "10", .upload = "Y", .device_name = "Input Type"},
                   {.item = "81", .upload = "Y", .device_name = "Slave Address"},
                   {.item = "90", .upload = "Y", .device_name = "Tag"},
                   {.item = "15_Min", .upload = "Y", .device_name = "Input Range"},
                   {.item = "15_Max", .upload = "N", .device_name = "Other Name"},
                   {.item = "14_0", .upload = "Y", .device_name = "Input Scale"}});
}

// The status and mode items have no row in the file; the device brings them itself. Both are item
// 01, and the group tells them apart: Status in group 00, the maintenance switch in group 01. An
// item the model lacks is answered with a lone D, an empty name, where a reply-code device sends
// CNU.
TEST(ModelDeviceTest, APromptModelNamesItsItemsAndGivesItsFamilysAnswers) {
  ScratchFolder folder;
  WriteMicroModel(folder);
  auto device = FamilyDevice("Zett", {folder.path(), "G8YT2.def"});
  // Both limits are held as one value with a blank between them, under the plain item 15, although
  // the conversation asks for it as 15_Min.
  device->store().SetValue("01", "15", "125.6 225.6");
  // After I90 a D with a number asks for a part of the tag instead of storing that number: D2
  // gives 1.00 and D5 gives A0.
  ExpectConversations(*device, {
                                   {"ROM named after the model", {"G00", "I99"}, {"D      enter item", "DG8YT2"}},
                                   {"status item", {"I01", "D"}, {"DStatus", "D0"}},
                                   {"mode item", {"G01", "I01", "D"}, {"D      enter item", "Dmaintenance sw", "D0"}},
                                   {"type as code and unit index", {"I10", "D"}, {"DInput Type", "D1 0"}},
                                   {"address with a four-character unit", {"I81", "D"}, {"DSlave Address", "D01 HEX"}},
                                   {"tag parts", {"I90", "D2", "D5"}, {"DTag", "D1.00", "DA0"}},
                                   {"pair read through its first row", {"I15_Min", "D"}, {"DInput Range", "D125.6 225.6"}},
                                   {"pseudo item of another item", {"I14_0"}, {"DInput Scale"}},
                                   {"an item the model lacks", {"I42"}, {"D"}},
                               });
}

TEST(ModelDeviceTest, ThePulseDevicesTagAndUnitItemsAndTheThirdGenerationsColumns) {
  ScratchFolder folder;
  WriteDefinition(folder, ScreenId::g2QyConfig_V2, "P2.def",
                  {{.item = "90_tag", .upload = "Y", .device_name = "Tag"},
                   {.item = "03", .upload = "Y", .device_name = "Freq Unit"},
                   {.item = "20", .upload = "Y", .device_name = "Output Type"}});
  auto second = FamilyDevice("KiroSecond", {folder.path(), "P2.def"});
  // This family has its status item at 01 and its mode item at 22, both in group 01, unlike the
  // micro models. Neither has a row in P2.def.
  ExpectConversations(*second, {
                                   {"tag parts", {"G01", "I90", "D2", "D5"}, {"D      enter item", "DTag", "D1.00", "DA0"}},
                                   {"unit index", {"I03", "D"}, {"DFreq Unit", "D1"}},
                                   {"type and unit index", {"I20", "D"}, {"DOutput Type", "D0 39"}},
                                   {"status item", {"I01", "D"}, {"DStatus", "D0"}},
                                   {"mode item", {"I22", "D"}, {"Dmaintenance sw", "D0"}},
                               });

  WriteDefinition(folder, ScreenId::g2QyConfig_V3, "P3.def",
                  {{.group = "00", .item = "99", .upload = "Y", .device_name = "ROM Version"},
                   {.item = "38", .upload = "Y", .reply_prefix = "SP1:", .device_name = "Setpoint 1"}});
  auto device = FamilyDevice("KiroThird", {folder.path(), "P3.def"});
  // The ROM item answers with the name from its row, where a micro model gives its model name
  // instead, and the version follows on D. The value of item 38 is put together from the prefix
  // SP1:, the stored 0 and the unit V.
  ExpectConversations(*device, {
                                   {"ROM keeps its published name", {"G00", "I99", "D"},
                                    {"D      enter item", "DROM Version", "DSYSVER   1.00"}},
                                   {"prefix, name and unit of the shifted layout", {"G01", "I38", "D"},
                                    {"D      enter item", "DSetpoint 1", "DSP1:0V"}},
                               });
}

// A prompt device answers a read with the item's reply prefix and echoes a write with the value
// alone, which is what the read-back compares.
TEST(ModelDeviceTest, APromptDeviceEchoesAWriteWithoutItsReplyPrefix) {
  ScratchFolder folder;
  WriteDefinition(folder, ScreenId::g8QyConfig, "G8YV2.def",
                  {{.item = "02", .upload = "Y", .reply_prefix = "TG:", .device_name = "Tag"}});
  // An unset tag is answered with a fixed sentence that carries no prefix. In the write DFT-101
  // the D is the command letter, so the stored tag is FT-101.
  ExpectConversations(*FamilyDevice("Zett", {folder.path(), "G8YV2.def"}),
                      {{"no tag yet", {"G01", "I02", "D"}, {"D      enter item", "DTag", "DTAG not entered!"}},
                       {"a tag written", {"DFT-101"}, {"DFT-101"}},
                       {"read with its prefix", {"D"}, {"DTG:FT-101"}}});
}

// The second generation keeps every option as its code, the third its input code; each micro model
// reports an input type of its own input with that input's unit.
TEST(ModelDeviceTest, OptionsKeptAsCodesAndTheMicroModelsOwnInputTypes) {
  ScratchFolder folder;
  WriteDefinition(folder, ScreenId::g2QyConfig_V2, "P2.def",
                  {{.item = "05", .upload = "Y", .key = "$I05", .default_option = "1", .device_name = "Input Type"}},
                  {"$I05", "0,0-100Hz", "1,0-1kHz", "2,0-10kHz"});
  // The default option is answered as 1 and not as its text 0-1kHz, and a written code comes back
  // unchanged both in the echo and in the next read.
  ExpectConversations(*FamilyDevice("KiroSecond", {folder.path(), "P2.def"}),
                      {{"the default's code", {"G01", "I05", "D"}, {"D      enter item", "DInput Type", "D1"}},
                       {"a code written", {"D2", "D"}, {"D2", "D2"}}});

  WriteDefinition(folder, ScreenId::g2QyConfig_V3, "P3.def",
                  {{.item = "40", .upload = "Y", .key = "$I40", .default_option = "1", .device_name = "Input Code"},
                   {.item = "35", .upload = "Y", .key = "$I35", .device_name = "Output Type"}},
                  {"$I40", "0,A", "1,B", "$I35", "0,4-20mA", "1,0-10V"});
  // Both items have option lists, yet item 40 gives its default as the code 1, not as the text B.
  // Item 35 has no default and starts on the first row, given as its text 4-20mA.
  ExpectConversations(*FamilyDevice("KiroThird", {folder.path(), "P3.def"}),
                      {{"input code", {"G01", "I40", "D"}, {"D      enter item", "DInput Code", "D1"}},
                       {"other options as their text", {"I35", "D"}, {"DOutput Type", "D4-20mA"}}});

  // The four files hold the same single row, so the file name alone makes the difference: G8YV2
  // starts with type 0 and unit index 3, G8YT2 with type 1 and unit index 0. The first entry has
  // to spell out std::pair, because the element type of the list cannot be deduced from bare
  // braces.
  for (const auto& [model, type] : {std::pair{"G8YV2", "0 3"}, {"G8YM2", "0 6"}, {"G8YT2", "1 0"}, {"G8YR2", "0 0"}}) {
    WriteDefinition(folder, ScreenId::g8QyConfig, std::string(model) + ".def",
                    {{.item = "10", .upload = "Y", .device_name = "Input Type"}});
    ExpectConversations(*FamilyDevice("Zett", {folder.path(), std::string(model) + ".def"}),
                        {{model, {"G01", "I10", "D"}, {"D      enter item", "DInput Type", std::string("D") + type}}});
  }
}

// A micro device answers its input range from the input type it holds, as the type's limits; a
// type it does not know leaves the range as it was.
TEST(ModelDeviceTest, AMicroDevicesInputRangeFollowsItsInputType) {
  ScratchFolder folder;
  // In a type's row the third and fourth cells are the limits and the last is the unit. Type 0
  // gives the range 4 20 and unit index 3 for mA; writing type 2 turns this into 0 10 and index 5
  // for V, with no write to item 15.
  WriteDefinition(folder, ScreenId::g8QyConfig, "G8YV2.def",
                  {{.item = "10", .upload = "Y", .key = "$I10", .device_name = "Input Type"},
                   {.item = "15", .upload = "Y", .device_name = "Input Range"}},
                  {"$I10", "0,DC 4-20mA,4,20,0.01,mA", "1,DC 0-20mA,0,20,0.01,mA", "2,DC 0-10V,0,10,0.01,V"});
  // An unknown type gets no error reply. D7 is answered with the type still held, 2 5, so it takes
  // a comparison of the echo with the code sent to see that nothing was written.
  ExpectConversations(*FamilyDevice("Zett", {folder.path(), "G8YV2.def"}),
                      {{"as it leaves the factory", {"G01", "I10", "D", "I15", "D"},
                        {"D      enter item", "DInput Type", "D0 3", "DInput Range", "D4 20"}},
                       {"another type written", {"I10", "D2", "I15", "D"}, {"DInput Type", "D2 5", "DInput Range", "D0 10"}},
                       {"a type it does not know", {"I10", "D7", "I15", "D"}, {"DInput Type", "D2 5", "DInput Range", "D0 10"}}});
}

// The shipped micro models: a type written as its row alone is held, echoed and read back with the
// index of its unit, the temperature types with that of the temperature unit the device holds.
TEST(ModelDeviceTest, AMicroDevicesTypesKeepTheirUnitIndexAfterAWrite) {
  struct Case {
    const char* model;
    std::vector<std::string> commands;
    Answers answers;
  };
  // On G8YT2 type 3 reads as 3 0, but as 3 1 once item 21 has been set to deg F. The G8YR2 case
  // reads the type before writing one: after the change to K, type 0 already gives 0 2, so the
  // index follows the unit without a new type being written.
  const Case cases[] = {
      {"G8YV2.def", {"G01", "I10", "D2", "D"}, {"D      enter item", "DInput Type", "D2 5", "D2 5"}},
      {"G8YV2.def", {"G01", "I10", "D6", "D"}, {"D      enter item", "DInput Type", "D6 4", "D6 4"}},
      {"G8YV2.def", {"G01", "I11", "D1", "D"}, {"D      enter item", "DOutput1 Type", "D1 5", "D1 5"}},
      {"G8YV2.def", {"G01", "I41", "D1", "D"}, {"D      enter item", "DOutput2 Type", "D1 3", "D1 3"}},
      {"G8YM2.def", {"G01", "I10", "D2", "D"}, {"D      enter item", "DInput Type", "D2 6", "D2 6"}},
      {"G8YT2.def", {"G01", "I10", "D3", "D"}, {"D      enter item", "DInput Type", "D3 0", "D3 0"}},
      {"G8YT2.def",
       {"G01", "I21", "D1", "I10", "D3", "D"},
       {"D      enter item", "DTemp Unit", "Ddeg F", "DInput Type", "D3 1", "D3 1"}},
      {"G8YR2.def",
       {"G01", "I21", "D2", "I10", "D", "D4"},
       {"D      enter item", "DTemp Unit", "DK", "DInput Type", "D0 2", "D4 2"}},
  };
  for (const Case& test : cases) {
    // Each case gets a device of its own, so a unit or type written in one cannot reach the next.
    // The definitions come from the installed folder, not from a scratch file.
    auto served = std::make_unique<ServedDevice>(ServedModel{"Zett", test.model}, virdal::test_support::kInstalledFolder);
    // Item 01 of group 01 is the mode item; at 1 the device is in programming mode before the case
    // sends its first write.
    served->device().store().SetValue("01", "01", "1");
    ExpectConversations(served->device(), {{test.model, test.commands, test.answers}});
  }
}

// The refusal is an exception from FamilyDevice itself, so a caller gets no half-built device.
// Bad.def does exist, but it holds a section key and not one item row.
TEST(ModelDeviceTest, ADefinitionTheProgramWouldNotReadIsRefused) {
  ScratchFolder folder;
  WriteDefinition(folder, ScreenId::QyConfig, "Bad.def", {}, {"$I99"});
  EXPECT_THROW(FamilyDevice("First", {folder.path(), "Missing.def"}), std::runtime_error);
  EXPECT_THROW(FamilyDevice("First", {folder.path(), "Bad.def"}), std::runtime_error);
  EXPECT_THROW(FamilyDevice("first", {folder.path(), "Bad.def"}), std::runtime_error);
}

// What the devices of the checked and converted families answer: the compact first generation
// names its model at group 01 item 00, a micro device holds its model code there and its range unit
// at item 21, the universal compact device its input type, the counters give unit and code texts.
TEST(ModelDeviceTest, DevicesTellTheirModelKindUnitsAndCounterTexts) {
  ScratchFolder folder;
  // The file has no item 00. The device adds it and tells the model in the item's name, the file's
  // name with -AB-R behind it; the value that follows is a plain 0.
  WriteDefinition(folder, ScreenId::g2QyConfig, "G2YT2.def", {{.item = "10", .upload = "Y", .device_name = "Type"}});
  ExpectConversations(*FamilyDevice("Kiro", {folder.path(), "G2YT2.def"}),
                      {{"model named", {"G01", "I00", "D"}, {"D      enter item", "DG2YT2-AB-R", "D0"}}});

  // Here the model code is the value of item 00, not its name. The row of item 21 gives no key,
  // yet the item reads deg C, the first text of the list $I21 that bears its number.
  WriteDefinition(folder, ScreenId::g8QyConfig, "G8YR2.def", {{.item = "21", .device_name = "Temp Unit"}},
                  {"$I21", "0,deg C,deg C", "1,deg F,deg F"});
  ExpectConversations(*FamilyDevice("Zett", {folder.path(), "G8YR2.def"}),
                      {{"model code", {"G01", "I00", "D"}, {"D      enter item", "DStatus 1", "D2"}},
                       {"range unit", {"I21", "D"}, {"DTemp Unit", "Ddeg C"}}});

  WriteDefinition(folder, ScreenId::g2UnivConfig, "G2YU.def", {{.item = "00", .device_name = "Input Kind"}},
                  {"$I00", "0,DC,$I10DC", "1,Thermocouple,$I10TC"});
  ExpectConversations(*FamilyDevice("KiroUniv", {folder.path(), "G2YU.def"}),
                      {{"input type", {"G01", "I00", "D"}, {"D      enter item", "DInput Kind", "DDC"}}});

  // The counters' frequency, duty and direction items.
  const struct {
    // The two counters have the same three items one number apart: direction is item 09 on QDK2
    // and item 10 on QDZ3. Both rows name the key $I09QDK2, so the list is found by the key and
    // not by the item's number.
    const char* model;
    std::string frequency, duty, direction;
  } counters[] = {{"QDK2.def", "06", "07", "09"}, {"QDZ3.def", "07", "08", "10"}};
  for (const auto& counter : counters) {
    WriteDefinition(folder, ScreenId::QyConfig_V3, counter.model,
                    {{.item = counter.frequency, .reply_prefix = "MF:"},
                     {.item = counter.duty, .reply_prefix = "PD:"},
                     {.item = counter.direction, .key = "$I09QDK2"}},
                    {"$I09QDK2", "0,U,UP", "1,D,DOWN"});
    // Each answer starts with the D of the reply, so DU is the option text U and DD the text D.
    // Unlike a First device, which echoes an option as its text, this one echoes the code.
    ExpectConversations(*FamilyDevice("Third", {folder.path(), counter.model}),
                        {{"frequency", {"G01", "I" + counter.frequency}, {"COK", "DMF:0Hz"}},
                         {"duty", {"I" + counter.duty}, {"DPD:0%"}},
                         {"direction", {"I" + counter.direction}, {"DU"}},
                         {"direction written, echoed as its code", {"D1"}, {"D1"}},
                         {"and read as its text", {"I" + counter.direction}, {"DD"}}});
  }
}

// The program's own prompt routines reach the model device's items once the model's names are
// published, and its mode writer switches it.
TEST(ModelDeviceTest, TheProgramsPromptRoutinesReachTheModelDevice) {
  ScratchFolder folder;
  WriteMicroModel(folder);
  virdal::test_support::ProgramFixture<PromptPersonality> f;
  auto device = FamilyDevice("Zett", {folder.path(), "G8YT2.def"});
  device->AttachTo(f.device);
  // The definition is read by an Application of its own, because G8YT2.def lies in the scratch
  // folder. That reader is gone when the lambda returns; the data it filled is all that is kept,
  // and f.app gets just the item names from it.
  virdal::DefinitionData definition = [&] {
    virdal::Application reader_app(f.headless.platform, folder.path());
    virdal::DefinitionData data(virdal::DefinitionProfileOf(ScreenId::g8QyConfig));
    virdal::ReadDefinitionFile(reader_app, "G8YT2.def", data);
    return data;
  }();
  virdal::PublishItemNames(definition, f.app.device_item_names());
  virdal::PromptDialect dialect(f.app.link(), f.app.device_item_names());
  // The routines hand back the text without the leading D: the device's D1 0 arrives as 1 0. Item
  // 99 of group 00 is read by name, since that is where a micro model tells its model.
  EXPECT_EQ(dialect.PromptReadItemRetry(3, "01", "10"), "1 0");
  EXPECT_EQ(dialect.PromptWriteItemRetry(3, "01", "90", "2"), "1.00");
  EXPECT_EQ(dialect.PromptReadItemNameRetry(3, "00", "99"), "G8YT2");
  // The mode is then asked of the model device itself, so the test does not rest on the writer's
  // own report of success.
  EXPECT_TRUE(virdal::ModeWriter(f.app, ScreenId::g8QyConfig).EnterProgrammingMode());
  EXPECT_EQ(device->Mode(), "1");
}

}  // namespace sim_model_device_test
}  // namespace devsim
