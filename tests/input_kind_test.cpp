// The universal compact screen's UPLOAD takes the items the device's input kind lacks off the
// screen as soon as it has read the kind.

#include "transfer/input_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "files/definition_lookups.h"
#include "support/definition_lines.h"
#include "support/upload_fixture.h"
#include "transfer/definition_field.h"

namespace virdal {
namespace input_kind_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::UploadFixture;

// The kind-specific items and the controls they name, and an output item read after them.
std::vector<std::string> UniversalModel() {
  return DefinitionFile(
      {{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
       {.item = "00", .upload = "Y", .shown = "N", .device_name = "Input Kind"},
       {.item = "07",
        .number_label = "25",
        .upload = "N",
        .title_label = "13",
        .text_box = "17",
        .unit_label = "15",
        .device_name = "Input Value"},
       {.item = "21", .number_label = "10", .upload = "Y", .frame = "1", .condition = "Y", .device_name = "Temp Unit"},
       {.item = "23", .number_label = "11", .upload = "Y", .frame = "2", .condition = "Y", .device_name = "CJC SW"},
       {.item = "24", .number_label = "19", .upload = "Y", .frame = "4", .condition = "Y", .device_name = "Burnout"},
       {.item = "25", .number_label = "12", .upload = "Y", .frame = "3", .condition = "Y", .device_name = "Linearize"},
       {.item = "41", .upload = "Y", .condition = "Y", .device_name = "Output2 Type"}},
      {"$I00", "0,DC,$I10DC", "1,Thermocouple,$I10TC", "2,RTD,$I10RTD", "3,Potentiometer,$I10PM", "$SSTab",
       "True,True,True,True,True,True,True,True"});
}

// Item 07's value box, unit label, number label and title label.
const std::vector<std::pair<std::string, int>> kInputValueControls = {
    {"Text", 17}, {"lbl_unit", 15}, {"lbl_Item", 25}, {"Label", 13}};
// The frames of items 21, 23, 24 and 25.
const std::map<std::string, int> kFrames = {{"21", 1}, {"23", 2}, {"24", 4}, {"25", 3}};
constexpr int kBurnoutNumberLabel = 19;

// The model chosen, every kind-specific control shown, the user table taken as read.
ConfigScreen& StartUniversal(UploadFixture& f) {
  ConfigScreen& screen = f.StartOnModel(ScreenId::g2UnivConfig, UniversalModel());
  for (const auto& [item, frame] : kFrames) screen.Get<Frame>("Frame", frame).SetVisible(true);
  for (const auto& [array, index] : kInputValueControls) screen.Get<Control>(array, index).SetVisible(true);
  screen.Get<Control>("lbl_Item", kBurnoutNumberLabel).SetVisible(true);
  screen.Upload.UploadUserTable = [] { return true; };
  return screen;
}

const std::string& Field(const ConfigScreen& screen, const std::string& item, DefinitionColumn column) {
  const int row = FindItemRow(screen.Definition.Data, "01", item);
  return DefinitionField(screen.Definition, row, column);
}

bool Heard(const UploadFixture& f, const std::string& command) {
  const auto& heard = f.line.Transcript();
  return std::find(heard.begin(), heard.end(), command) != heard.end();
}

TEST(InputKindTest, EachKindTakesItsMissingItemsOffTheScreen) {
  struct Case {
    const char* kind;
    std::vector<std::string> removed;
    bool burnout_number_hidden;
    bool input_value_hidden;
    bool table_tab;
  };
  const Case cases[] = {
      {"DC", {"21", "23", "24"}, true, true, true}, {"Thermocouple", {"25"}, false, false, false},
      {"RTD", {"23", "25"}, false, true, false},    {"Potentiometer", {"21", "23"}, false, true, true},
      {"Strain gauge", {}, false, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    UploadFixture f;
    ConfigScreen& screen = StartUniversal(f);
    f.device->store().SetValue("01", "00", test.kind);
    ASSERT_TRUE(screen.Tabs().TabEnabled(3));

    f.Upload(screen);

    EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    for (const auto& [item, frame] : kFrames) {
      SCOPED_TRACE("item " + item);
      const bool removed = std::ranges::count(test.removed, item) > 0;
      const std::string flag = removed ? "N" : "Y";
      EXPECT_EQ(Field(screen, item, DefinitionColumn::kUpload), flag);
      EXPECT_EQ(Field(screen, item, DefinitionColumn::kShown), flag);
      EXPECT_EQ(Field(screen, item, DefinitionColumn::kDownloadCondition), flag);
      EXPECT_EQ(screen.Get<Frame>("Frame", frame).Visible(), !removed);
      EXPECT_EQ(Heard(f, "I" + item), !removed);
    }
    EXPECT_EQ(screen.Get<Control>("lbl_Item", kBurnoutNumberLabel).Visible(), !test.burnout_number_hidden);
    EXPECT_EQ(Field(screen, "07", DefinitionColumn::kShown), test.input_value_hidden ? "N" : "Y");
    for (const auto& [array, index] : kInputValueControls)
      EXPECT_EQ(screen.Get<Control>(array, index).Visible(), !test.input_value_hidden) << array;
    EXPECT_EQ(screen.Definition.TabFlags.Cell(0, 3), test.table_tab ? "True" : "False");
    EXPECT_TRUE(screen.Tabs().TabEnabled(3)) << "the tab restore reads the linearization option, not the flag";
    EXPECT_TRUE(Heard(f, "I41"));
  }
}

// The flags hold until the definition file is read again: a DC device uploaded after a
// thermocouple device loses items 21, 23 and 24 as well, and none of the four is read or sent.
TEST(InputKindTest, AnotherKindUploadedLaterKeepsTheItemsTheFirstRemoved) {
  UploadFixture f;
  ConfigScreen& screen = StartUniversal(f);
  f.device->store().SetValue("01", "00", "Thermocouple");
  f.Upload(screen);
  f.device->store().SetValue("01", "00", "DC");
  screen.DataModified = false;
  f.line.ClearTranscript();
  f.headless.messages.ClearLog();

  f.Upload(screen);

  EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  for (const char* item : {"21", "23", "24", "25"}) {
    EXPECT_FALSE(Heard(f, std::string("I") + item)) << item;
    EXPECT_EQ(Field(screen, item, DefinitionColumn::kDownloadCondition), "N") << item;
  }
  EXPECT_TRUE(Heard(f, "I41"));
}

// A later item that gets no reply fails the UPLOAD: the rows, frames, tabs and image are those of
// the freshly loaded model again, so DOWNLOAD still sends items 21, 23 and 24.
TEST(InputKindTest, AFailureAfterTheKindPutsTheRowsControlsAndImageBack) {
  UploadFixture f;
  ConfigScreen& screen = StartUniversal(f);
  screen.Image.SetValue(1, 21, "deg C");
  f.device->store().SetValue("01", "00", "RTD");
  f.line.InjectFault("I41", 0, devsim::Silence());

  f.Upload(screen);

  EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadError));
  ASSERT_TRUE(Heard(f, "I24"));
  for (const auto& [item, frame] : kFrames) {
    EXPECT_EQ(Field(screen, item, DefinitionColumn::kDownloadCondition), "Y") << item;
    EXPECT_EQ(Field(screen, item, DefinitionColumn::kUpload), "Y") << item;
    EXPECT_TRUE(screen.Get<Frame>("Frame", frame).Visible()) << item;
  }
  for (const auto& [array, index] : kInputValueControls) EXPECT_TRUE(screen.Get<Control>(array, index).Visible());
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_EQ(screen.Image.Value(1, 0), "");
  EXPECT_TRUE(screen.Tabs().TabEnabled(3));
}

// Items the definition lacks are passed over; the others are taken off all the same.
TEST(InputKindTest, ItemsTheDefinitionLacksArePassedOver) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::g2UnivConfig,
      DefinitionFile({{.item = "00", .upload = "Y", .shown = "N", .device_name = "Input Kind"},
                      {.item = "23", .upload = "Y", .frame = "2", .condition = "Y", .device_name = "CJC SW"}},
                     {"$I00", "0,DC,$I10DC"}));
  screen.Upload.UploadUserTable = [] { return true; };
  f.device->store().SetValue("01", "00", "DC");

  f.Upload(screen);

  EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  EXPECT_EQ(Field(screen, "23", DefinitionColumn::kDownloadCondition), "N");
  EXPECT_FALSE(Heard(f, "I23"));
}

TEST(InputKindTest, TheKindIsFoundByTheTypeTextOnly) {
  UploadFixture f;
  ConfigScreen& screen = StartUniversal(f);
  EXPECT_EQ(InputKindOf(screen, "RTD"), "$I10RTD");
  EXPECT_EQ(InputKindOf(screen, "rtd"), "");
  EXPECT_EQ(InputKindOf(screen, ""), "");
}

}  // namespace input_kind_test
}  // namespace virdal
